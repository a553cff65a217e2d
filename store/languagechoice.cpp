#include "store/languagechoice.h"

QString languageForLocale(const QLocale &locale)
{
    // Every Chinese locale (mainland, Taiwan, Hong Kong, Singapore) reads the
    // simplified texts better than English; the program ships no traditional
    // ones.
    if (locale.language() == QLocale::Chinese)
        return QStringLiteral("ChineseSimplified");
    return QStringLiteral("English");
}
