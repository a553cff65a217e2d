// Macro files, one per macro in modules/macro/, and the profile references
// to them (mouseMacroKey/n names the macro that macro button n plays).
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/safename.h"
#include "store/settingslock.h"
#include "store/storefiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace {

// First number of a key function record that plays a macro.
constexpr int kMacroKind = 4;
// Every macro file has this group.
const QString kConfigGroup = QStringLiteral("config");

// The number of actions config/total gives, within 0 .. kMaxMacroActions;
// a value outside is said on the debug channel and bounded.
int macroTotal(const QSettings &file, const QString &macroName, int maxActions)
{
    const QVariant raw = file.value(QStringLiteral("config/total"));
    if (!raw.isValid())
        return 0;
    const std::optional<qint64> total = toInteger(raw);
    if (!total) {
        qDebug() << "Macro" << macroName << "has config/total" << raw.toString().left(40)
                 << "- not a number, read as 0";
        return 0;
    }
    if (*total < 0 || *total > maxActions) {
        const int bounded = *total < 0 ? 0 : maxActions;
        qDebug() << "Macro" << macroName << "has config/total" << *total << "- read as" << bounded;
        return bounded;
    }
    return int(*total);
}

// Whether a macro of that file exists. A file of no bytes is no macro: it
// is what a writer killed while making one used to leave, and its name must
// stay free for a new macro.
bool macroExists(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return true; // never written through, so never made anew either
    return info.exists() && !(info.isFile() && info.size() == 0);
}

} // namespace

QVariant SettingsStore::createMacroIni(const QVariant &name, const QVariant &macroIndex)
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return false;
    const QString path = macroPath(macroName);
    if (macroExists(path)) {
        // Creating it anew would hide its actions; the interface takes the
        // false as "no new macro was made".
        qDebug() << "Macro" << macroName << "exists and is left as it is";
        return false;
    }
    if (!mayWriteTo(path))
        return false;
    // Made whole beside its place and then renamed into it, so a writer
    // killed at any moment leaves either no macro or a whole one. The
    // temporary name is one the start clears away when it is left behind.
    QDir().mkpath(macroDir());
    QTemporaryFile whole(path + QStringLiteral(".XXXXXX"));
    if (!whole.open()) {
        reportWriteFailure(QStringLiteral("Macro %1 could not be created in %2: %3")
                               .arg(macroName, macroDir(), whole.errorString()));
        return false;
    }
    whole.close();
    {
        QSettings file(whole.fileName(), QSettings::IniFormat);
        file.setValue(QStringLiteral("config/index"), macroIndex.toUInt());
        file.setValue(QStringLiteral("config/total"), 0);
        file.setValue(QStringLiteral("config/repeat"), 1);
        file.setValue(QStringLiteral("config/did"), -1);
        if (!commit(file))
            return false;
    }
    // An empty file left by an older writer gives way; a real macro that
    // appeared meanwhile does not (the rename never replaces a file).
    const QFileInfo there(path);
    if (there.exists() && !macroExists(path))
        QFile::remove(path);
    if (!QFile::rename(whole.fileName(), path)) {
        reportWriteFailure(QStringLiteral("Macro %1 could not be created: %2 could not be put in "
                                          "place (a macro of that name may have appeared)")
                               .arg(macroName, path));
        return false;
    }
    whole.setAutoRemove(false); // it is the macro now
    return true;
}

QVariant SettingsStore::saveMacroIni(const QVariant &name, const QStringList &macros,
                                     const QVariant &repeat)
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return false;
    const QString path = macroPath(macroName);
    if (!macroExists(path))
        return false;
    if (!mayWriteTo(path))
        return false;
    qint64 bytes = 0;
    for (const QString &action : macros)
        bytes += action.size() + 12;
    if (macros.size() > kMaxMacroActions || bytes > kMaxSettingsFileBytes) {
        reportWriteFailure(QStringLiteral("Macro %1 refused: %2 actions in %3 bytes, more than "
                                          "the %4 actions a macro file may hold")
                               .arg(macroName)
                               .arg(macros.size())
                               .arg(bytes)
                               .arg(kMaxMacroActions));
        return false;
    }
    QSettings file(path, QSettings::IniFormat);
    file.remove(QStringLiteral("macro"));
    file.setValue(QStringLiteral("config/total"), macros.size());
    const QVariant storedRepeat = toStorable(repeat);
    if (isNullValue(storedRepeat))
        file.remove(QStringLiteral("config/repeat"));
    else
        file.setValue(QStringLiteral("config/repeat"), storedRepeat);
    for (int i = 0; i < macros.size(); ++i)
        file.setValue(QStringLiteral("macro/") + QString::number(i), macros.at(i));
    return commit(file);
}

QStringList SettingsStore::loadMacroIni(const QVariant &name) const
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return {};
    const QString path = macroPath(macroName);
    if (!macroExists(path) || !isReadableWithinBound(path, kMaxSettingsFileBytes))
        return {};
    QSettings file(path, QSettings::IniFormat);
    const int total = macroTotal(file, macroName, kMaxMacroActions);
    QStringList out;
    out.reserve(total + 1);
    for (int i = 0; i < total; ++i)
        out.append(file.value(QStringLiteral("macro/") + QString::number(i), QStringLiteral("0"))
                       .toString());
    out.append(file.value(QStringLiteral("config/repeat"), QStringLiteral("0")).toString());
    return out;
}

QVariant SettingsStore::deleteMacroIni(const QVariant &name)
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return false;
    const QString path = macroPath(macroName);
    if (!QFile::exists(path))
        return false;
    if (!mayWriteTo(path))
        return false;
    return QFile::remove(path);
}

QVariant SettingsStore::modifyMacroNameUpdateProfile(const QVariant &oldname,
                                                     const QVariant &newname)
{
    const QString from = oldname.toString();
    const QString to = newname.toString();
    if (!isSafeBaseName(from, "Macro") || !isSafeBaseName(to, "Macro"))
        return false;
    if (!macroExists(macroPath(from)))
        return false;
    if (!mayWriteTo(macroPath(from)) || !mayWriteTo(macroPath(to)))
        return false;
    // Move the file first: when the move fails (a macro of the new name
    // exists, the name is too long for the file system), the profiles must
    // keep naming a macro that has a file.
    if (!QFile::rename(macroPath(from), macroPath(to))) {
        reportWriteFailure(QStringLiteral("Macro %1 could not be renamed to %2 - a macro of that "
                                          "name may exist; profiles unchanged")
                               .arg(from, to));
        return false;
    }
    for (int p = 0; p < kInterfaceProfileCount; ++p) {
        QSettings &settings = profile(p);
        if (!mayWriteTo(settings.fileName()))
            continue;
        settings.beginGroup(QStringLiteral("mouseMacroKey"));
        bool changed = false;
        const QStringList keys = settings.childKeys();
        for (const QString &k : keys) {
            if (settings.value(k).toString() == from) {
                settings.setValue(k, to);
                changed = true;
            }
        }
        settings.endGroup();
        if (changed)
            commit(settings);
    }
    return true;
}

void SettingsStore::deleteMacroUpdateProfile(const QVariant &macroName)
{
    const QString name = macroName.toString();
    for (int p = 0; p < kInterfaceProfileCount; ++p) {
        QSettings &settings = profile(p);
        if (!mayWriteTo(settings.fileName()))
            continue;
        bool changed = false;
        for (int k = 0; k < kKeyCount; ++k) {
            const QString recordKey = QStringLiteral("mouseKeyMatrix/") + QString::number(k);
            const QVariantList record = toTextList(settings.value(recordKey));
            // Buttons without a complete record hold no macro.
            if (record.size() < 3 || record.at(0).toString().toInt() != kMacroKind)
                continue;
            const QString bound =
                settings.value(QStringLiteral("mouseMacroKey/") + record.at(2).toString())
                    .toString();
            if (bound != name)
                continue;
            const QVariantList factory = toTextList(m_defaultProfile->value(recordKey));
            if (factory.size() < 4) {
                qDebug() << "Factory profile has no complete record" << recordKey << "- button" << k
                         << "of profile" << p << "left as it is";
                continue;
            }
            settings.setValue(recordKey, toStorable(factory));
            changed = true;
        }
        if (changed)
            commit(settings);
    }
}

bool SettingsStore::isMacroName(const QVariant &name)
{
    return isSafeBaseName(name.toString(), "Macro");
}

bool SettingsStore::hasMacroFile(const QVariant &macroFileName) const
{
    const QString name = macroFileName.toString();
    if (!isSafeBaseName(name, "Macro"))
        return false;
    if (!macroExists(macroPath(name))) {
        qDebug() << "Macro" << name << "has no file; nothing to export";
        return false;
    }
    return true;
}

bool SettingsStore::loadMacroFile(const QVariant &macroFileName, const QString &chosen)
{
    const QString name = macroFileName.toString();
    if (!isSafeBaseName(name, "Macro"))
        return false;
    if (chosen.isEmpty())
        return false;
    const QString target = macroPath(name);
    if (macroExists(target)) {
        qDebug() << "Macro" << name << "exists; the import leaves it unchanged";
        return true;
    }
    if (!isMacroFile(chosen)) {
        reportWriteFailure(QStringLiteral("Import of %1 refused: it is not a macro (a settings "
                                          "file of at most %2 bytes with its [config] group, "
                                          "and its [macro] group when it has actions)")
                               .arg(chosen)
                               .arg(kMaxSettingsFileBytes));
        return false;
    }
    if (!mayWriteTo(target))
        return false;
    const SettingsFileLock lock(target);
    if (!lock.isLocked() || !replaceFileWithCopy(chosen, target)) {
        reportWriteFailure(QStringLiteral("Import of %1 as macro %2 failed").arg(chosen, name));
        return false;
    }
    return true;
}

bool SettingsStore::isMacroFile(const QString &path) const
{
    return isAcceptableIni(path, kMaxSettingsFileBytes, [](const QSettings &file) {
        if (!file.childGroups().contains(kConfigGroup))
            return false;
        const std::optional<qint64> total = toInteger(file.value(QStringLiteral("config/total")));
        if (!total || *total < 0 || *total > kMaxMacroActions)
            return false;
        return *total == 0 || file.childGroups().contains(QStringLiteral("macro"));
    });
}

void SettingsStore::saveMacroFile(const QVariant &macroFileName, const QString &chosen)
{
    if (!hasMacroFile(macroFileName))
        return;
    const QString name = macroFileName.toString();
    const QString source = macroPath(name);
    if (chosen.isEmpty())
        return;
    if (!isExportTarget(chosen)) {
        reportWriteFailure(exportRefusal(QStringLiteral("macro %1").arg(name), chosen));
        return;
    }
    if (!replaceFileWithCopy(source, chosen))
        reportWriteFailure(QStringLiteral("Export of macro %1 to %2 failed").arg(name, chosen));
}
