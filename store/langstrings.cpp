// Language files in modules/i18n/: one group of texts per screen, read anew
// on every call.
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/safename.h"
#include "store/storefiles.h"

#include "store/languagechoice.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

// Reads texts 0 .. total-1 of group typeStr in language file langCode, where total is the group's
// total key. An unsafe name or a missing or oversized file gives an empty list. Example: a total
// of 5 gives five texts, and any index the file lacks reads as an empty text.
QStringList SettingsStore::getLangStrings(const QString &typeStr, const QString &langCode)
{
    QStringList texts;
    if (!isSafeBaseName(langCode, "Language")) {
        // refused; the texts stay empty
    } else if (!QFile::exists(langPath(langCode))) {
        qDebug() << "Language file" << langPath(langCode) << "is missing";
    } else if (!isReadableWithinBound(langPath(langCode), kMaxSettingsFileBytes)) {
        // refused and said; the texts stay empty
    } else {
        // INI files are read as UTF-8, which the language files are written in.
        QSettings file(langPath(langCode), QSettings::IniFormat);
        const QVariant raw = file.value(typeStr + QStringLiteral("/total"));
        const std::optional<qint64> given = toInteger(raw);
        int total = 0;
        // A total that is present but not a whole number leaves total at 0. An absent total also
        // gives 0, but without a message.
        if (raw.isValid() && !given) {
            qDebug() << "Language file" << langCode << "group" << typeStr << "has total"
                     << raw.toString().left(40) << "- not a number, read as 0";
        } else if (given && (*given < 0 || *given > kMaxLangStrings)) {
            // Example: a total of -3 reads as 0, and one above kMaxLangStrings reads as
            // kMaxLangStrings, which also caps the memory reserved below.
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
        // The signal fires only when at least one text was replaced, so a missing or empty group
        // leaves listeners untouched.
        if (n > 0)
            emit dpiSwitchTextsChanged(m_dpiSwitchTexts);
    }
    return texts;
}

QList<SettingsStore::Language> SettingsStore::languages() const
{
    QList<Language> out;
    const QDir dir(m_root + QStringLiteral("/modules/i18n"));
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        // completeBaseName keeps everything before the last dot, so "en.old.ini" gives the code
        // "en.old", which isSafeBaseName then judges.
        const QString code = file.completeBaseName();
        if (!isSafeBaseName(code, "Language") ||
            !isReadableWithinBound(file.filePath(), kMaxSettingsFileBytes))
            continue;
        QSettings ini(file.filePath(), QSettings::IniFormat);
        const QString name = ini.value(QStringLiteral("language/name")).toString().trimmed();
        // A file without language/name is listed under its code, and a longer name is cut to 64
        // characters.
        out.append({code, name.isEmpty() ? code : name.left(64)});
    }
    return out;
}

QString SettingsStore::interfaceLanguage() const
{
    const QString configured =
        getGlobalData(QStringLiteral("common/language")).toString().trimmed();
    if (!configured.isEmpty())
        return configured;
    // An empty or blank configured language falls back to the choice for the system locale.
    return languageForLocale(QLocale::system());
}
