// Language files in modules/i18n/: one group of texts per screen, read anew
// on every call.
#include "store/settingsstore.h"

#include "store/inivalue.h"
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
        const QVariant raw = file.value(typeStr + QStringLiteral("/total"));
        const std::optional<qint64> given = toInteger(raw);
        int total = 0;
        if (raw.isValid() && !given) {
            qDebug() << "Language file" << langCode << "group" << typeStr << "has total"
                     << raw.toString().left(40) << "- not a number, read as 0";
        } else if (given && (*given < 0 || *given > kMaxLangStrings)) {
            total = *given < 0 ? 0 : kMaxLangStrings;
            qDebug() << "Language file" << langCode << "group" << typeStr << "has total" << *given
                     << "- read as" << total;
        } else if (given) {
            total = int(*given);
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
