#pragma once

#include <QLocale>
#include <QString>

// The language file the interface speaks when the configuration names none:
// "ChineseSimplified" for a Chinese desktop locale, "English" for any other,
// the two languages the program ships.
QString languageForLocale(const QLocale &locale);
