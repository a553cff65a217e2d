// Language files in modules/i18n/: one group of texts per screen, read anew
// on every call.
#include "store/settingsstore.h"

#include "store/safename.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

QStringList SettingsStore::getLangStrings(const QString &typeStr, const QString &langCode)
{
    QStringList texts;
    if (!isSafeBaseName(langCode, "Language")) {
        // refused; the texts stay empty
    } else if (!QFile::exists(langPath(langCode))) {
        qDebug() << "Language file" << langPath(langCode) << "is missing";
    } else {
        // INI files are read as UTF-8, which the language files are written in.
        QSettings file(langPath(langCode), QSettings::IniFormat);
        int total = file.value(typeStr + QStringLiteral("/total"), 0).toInt();
        if (total < 0 || total > kMaxLangStrings) {
            qDebug() << "Language file" << langCode << "group" << typeStr << "has total" << total
                     << "- read as" << qBound(0, total, kMaxLangStrings);
            total = qBound(0, total, kMaxLangStrings);
        }
        texts.reserve(total);
        for (int i = 0; i < total; ++i)
            texts.append(file.value(typeStr + QLatin1Char('/') + QString::number(i)).toString());
    }

    if (typeStr == QLatin1String("other")) {
        // Only as many texts as the group gives replace the DPI-switch texts.
        const int n = qMin(texts.size(), int(m_dpiSwitchTexts.size()));
        for (int k = 0; k < n; ++k)
            m_dpiSwitchTexts[k] = texts.at(k);
        if (n > 0)
            emit dpiSwitchTextsChanged(m_dpiSwitchTexts);
    }
    return texts;
}
