// The name file: ordered lists of macro, gun preset and profile names, each
// written and read as a whole.
#include "store/settingsstore.h"

#include "store/inivalue.h"

#include <QDebug>
#include <QSettings>

namespace {

// The key of each list type; empty for a type that has none.
QString nameListKey(const QVariant &type)
{
    bool ok = false;
    const uint t = type.toUInt(&ok);
    if (!ok)
        return {};
    switch (t) {
    case 0:
        return QStringLiteral("macro/macroName");
    case 1:
        return QStringLiteral("gun/gunName");
    case 2:
        return QStringLiteral("profile/profileName");
    case 3:
        return QStringLiteral("gun/selectGun");
    default:
        return {};
    }
}

} // namespace

QVariant SettingsStore::updataNameList(const QVariant &type, const QStringList &nameList)
{
    const QString key = nameListKey(type);
    if (key.isEmpty()) {
        qDebug() << "Name list type" << type << "is unknown; nothing stored";
        return true;
    }
    QStringList names = nameList;
    if (names.size() == 1)
        names.append(kNameListSentinel);

    QSettings file(nameListPath(), QSettings::IniFormat);
    if (names.isEmpty()) {
        if (mayWriteTo(file.fileName())) {
            file.remove(key);
            commit(file);
        }
    } else {
        storeValue(file, key, names);
    }
    return true;
}

QVariantList SettingsStore::getNameList(const QVariant &type) const
{
    const QString key = nameListKey(type);
    if (key.isEmpty())
        return {};
    QSettings file(nameListPath(), QSettings::IniFormat);
    return toTextList(file.value(key, 0));
}
