// The name file: ordered lists of macro, gun preset and profile names, each
// written and read as a whole.
#include "store/settingsstore.h"

#include "store/inivalue.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QSettings>

namespace {

// The name file holds four lists, each stored by one write of at most
// kMaxValueBytes. A larger file was not written by the program, and reading
// it on every call would freeze the window (a 4 MB list took 19 s).
constexpr qint64 kMaxNameFileBytes = 4 * SettingsStore::kMaxValueBytes + 4096;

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

QVariant SettingsStore::updateNameList(const QVariant &type, const QStringList &nameList)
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
    // The interface stores its lists again whenever it shows them; the same
    // list again is no change, and rewriting the file for it would wake
    // every reader of it for nothing.
    if (isReadableWithinBound(nameListPath(), kMaxNameFileBytes) &&
        file.value(key).toStringList() == names && file.contains(key) == !names.isEmpty())
        return true;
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
    if (key.isEmpty() || !isReadableWithinBound(nameListPath(), kMaxNameFileBytes))
        return {};
    QSettings file(nameListPath(), QSettings::IniFormat);
    return toTextList(file.value(key, 0));
}
