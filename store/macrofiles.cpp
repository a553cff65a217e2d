// Macro files, one per macro in modules/macro/, and the profile references
// to them (mouseMacroKey/n names the macro that macro button n plays).
#include "store/settingsstore.h"

#include "store/filereplace.h"
#include "store/inivalue.h"
#include "store/safename.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const QString kMacroFilter = QStringLiteral("Macro(*.mc)");
// First number of a key function record that plays a macro.
constexpr int kMacroKind = 4;

} // namespace

QVariant SettingsStore::createMacroIni(const QVariant &name, const QVariant &macroIndex)
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return false;
    QDir().mkpath(macroDir());
    QSettings file(macroPath(macroName), QSettings::IniFormat);
    file.setValue(QStringLiteral("config/index"), macroIndex.toUInt());
    file.setValue(QStringLiteral("config/total"), 0);
    file.setValue(QStringLiteral("config/repeat"), 1);
    file.setValue(QStringLiteral("config/did"), -1);
    writeAndSync(file);
    return file.status() == QSettings::NoError;
}

QVariant SettingsStore::saveMacroIni(const QVariant &name, const QStringList &macros,
                                     const QVariant &repeat)
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return false;
    const QString path = macroPath(macroName);
    if (!QFile::exists(path))
        return false;
    QSettings file(path, QSettings::IniFormat);
    file.remove(QStringLiteral("macro"));
    file.setValue(QStringLiteral("config/total"), macros.size());
    file.setValue(QStringLiteral("config/repeat"), toStorable(repeat));
    for (int i = 0; i < macros.size(); ++i)
        file.setValue(QStringLiteral("macro/") + QString::number(i), macros.at(i));
    writeAndSync(file);
    return file.status() == QSettings::NoError;
}

QStringList SettingsStore::loadMacroIni(const QVariant &name) const
{
    const QString macroName = name.toString();
    if (!isSafeBaseName(macroName, "Macro"))
        return {};
    const QString path = macroPath(macroName);
    if (!QFile::exists(path))
        return {};
    QSettings file(path, QSettings::IniFormat);
    int total = file.value(QStringLiteral("config/total"), 0).toInt();
    if (total < 0 || total > kMaxMacroActions) {
        qDebug() << "Macro" << macroName << "has config/total" << total << "- read as"
                 << qBound(0, total, kMaxMacroActions);
        total = qBound(0, total, kMaxMacroActions);
    }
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
    return QFile::remove(path);
}

QVariant SettingsStore::modifyMacroNameUpdateProfile(const QVariant &oldname,
                                                     const QVariant &newname)
{
    const QString from = oldname.toString();
    const QString to = newname.toString();
    if (!isSafeBaseName(from, "Macro") || !isSafeBaseName(to, "Macro"))
        return false;
    if (!QFile::exists(macroPath(from)))
        return false;
    // Move the file first: when the move fails (a macro of the new name
    // exists), the profiles must keep naming a macro that has a file.
    if (!QFile::rename(macroPath(from), macroPath(to))) {
        qDebug() << "Macro" << from << "could not be renamed to" << to
                 << "- a macro of that name may exist; profiles unchanged";
        return false;
    }
    for (int p = 0; p < kInterfaceProfileCount; ++p) {
        QSettings &settings = profile(p);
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
            writeAndSync(settings);
    }
    return true;
}

void SettingsStore::deleteMacroUpdateProfile(const QVariant &macroName)
{
    const QString name = macroName.toString();
    for (int p = 0; p < kInterfaceProfileCount; ++p) {
        QSettings &settings = profile(p);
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
            writeAndSync(settings);
    }
}

bool SettingsStore::loadMacroFile(const QVariant &macroFileName)
{
    const QString name = macroFileName.toString();
    if (!isSafeBaseName(name, "Macro"))
        return false;
    const QString chosen = askFile(FileDialogMode::Open, kMacroFilter);
    if (chosen.isEmpty())
        return false;
    const QString target = macroPath(name);
    if (QFile::exists(target)) {
        qDebug() << "Macro" << name << "exists; the import leaves it unchanged";
        return true;
    }
    return replaceFileWithCopy(chosen, target);
}

void SettingsStore::saveMacroFile(const QVariant &macroFileName)
{
    const QString name = macroFileName.toString();
    if (!isSafeBaseName(name, "Macro"))
        return;
    const QString source = macroPath(name);
    if (!QFile::exists(source)) {
        qDebug() << "Macro" << name << "has no file; nothing to export";
        return;
    }
    const QString chosen = askFile(FileDialogMode::Save, kMacroFilter);
    if (chosen.isEmpty())
        return;
    if (!replaceFileWithCopy(source, chosen))
        qDebug() << "Export of macro" << name << "to" << chosen << "failed";
}
