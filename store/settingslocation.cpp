#include "store/settingslocation.h"

#include "store/storefiles.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Whether the program can create files in dir, found out by creating one.
// Mode bits alone would not tell: root may write whatever they say, an
// access control list or a read-only mount may forbid what they allow. The
// probe answers exactly what the store needs, which is to create a
// temporary file beside the file it writes and rename it.
bool canCreateFilesIn(const QString &dir)
{
    QTemporaryFile probe(dir + QStringLiteral("/.q718-write-probe-XXXXXX"));
    return probe.open(); // removed again when probe goes
}

// Creates path and any missing folder above it, each readable by its owner
// only (the settings hold the user's key assignments and recorded keys).
// On failure, why says which folder could not be made.
bool makePrivateFolders(const QString &path, QString *why)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink()) {
        *why = path + QStringLiteral(" exists and is not a folder");
        return false;
    }
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath() || !makePrivateFolders(parent, why))
        return false;
    if (!QDir().mkdir(path, kOwnerOnlyFolder) && !QFileInfo(path).isDir()) {
        *why = QStringLiteral("cannot create ") + path +
               (QFileInfo(parent).isWritable()
                    ? QString()
                    : QStringLiteral(" (no permission to write in ") + parent + QLatin1Char(')'));
        return false;
    }
    return true;
}

// Copies source to a target that does not exist yet, through a temporary
// file beside it. The rename does not replace a file: when one appeared at
// target meanwhile (another start of the program copying the same file),
// that one is kept.
bool copyNewFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug() << "Settings: cannot read" << source << "-" << in.errorString();
        return false;
    }
    // The name matches what the store clears away as a stale temporary if
    // this process dies before the rename.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open() || !out.setPermissions(kOwnerOnlyFile)) {
        qDebug() << "Settings: cannot write a copy of" << source << "in"
                 << QFileInfo(target).absolutePath() << "-" << out.errorString();
        return false;
    }
    constexpr qint64 kChunk = 64 * 1024;
    bool copied = true;
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    copied = copied && in.error() == QFileDevice::NoError && out.flush();
#ifdef Q_OS_UNIX
    copied = copied && ::fsync(out.handle()) == 0;
#endif
    if (!copied) {
        qDebug() << "Settings: copying" << source << "to" << target << "failed -"
                 << (in.error() != QFileDevice::NoError ? in.errorString() : out.errorString());
        return false; // the temporary file goes with out
    }
    out.close();
    if (!QFile::rename(out.fileName(), target)) {
        if (QFileInfo::exists(target))
            return true;
        qDebug() << "Settings: cannot rename the copy of" << source << "to" << target;
        return false;
    }
    out.setAutoRemove(false); // it is the target now
    return true;
}

} // namespace

QString userSettingsRoot(const QString &xdgConfigHome, const QString &home)
{
    QString config;
    if (QDir::isAbsolutePath(xdgConfigHome))
        config = xdgConfigHome;
    else if (QDir::isAbsolutePath(home))
        config = home + QStringLiteral("/.config");
    else
        return {};
    return QDir::cleanPath(config + QStringLiteral("/q718-config"));
}

SettingsLocation chooseSettingsLocation(const QString &programDir, const QString &userRoot)
{
    const QString dir = QDir(programDir).absolutePath();
    const QString beside = dir + QStringLiteral("/modules");
    if (QFileInfo(beside).isDir()) {
        // The store writes in modules/setting, modules/gun and creates
        // modules/macro; a folder where neither modules/ nor its settings
        // folder takes a new file is read-only for this program.
        const QString setting = beside + QStringLiteral("/setting");
        if (canCreateFilesIn(beside) && (!QFileInfo(setting).isDir() || canCreateFilesIn(setting)))
            return {dir, QString()};
        return {userRoot, beside};
    }
    // An installed program: its data belongs to the package manager, which
    // replaces it at the next upgrade and reports any change to it as damage,
    // so it is never written, whatever the permissions say (root could write
    // there). This also keeps the decision independent of who runs it.
    const QString shipped = QDir::cleanPath(dir + QStringLiteral("/../share/q718-config/modules"));
    if (QFileInfo(shipped).isDir())
        return {userRoot, shipped};
    return {dir, QString()};
}

QStringList copyMissingFiles(const QString &shippedModules, const QString &userModules)
{
    QStringList failed;
    const QDir from(shippedModules);
    QDirIterator it(shippedModules, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = from.relativeFilePath(source);
        const QString target = userModules + QLatin1Char('/') + relative;
        const QFileInfo there(target);
        if (there.exists() || there.isSymLink())
            continue;
        // A linked folder in the user's copy could lead anywhere; the store
        // does not write through one either.
        if (hasLinkBelow(userModules, target)) {
            qDebug() << "Settings: not copying" << relative << "to" << target
                     << "- a symbolic link lies on the way";
            failed << relative;
            continue;
        }
        QString why;
        if (!makePrivateFolders(there.absolutePath(), &why)) {
            qDebug().noquote() << "Settings: cannot copy" << relative << "-" << why;
            failed << relative;
            continue;
        }
        if (!isRegularFile(source) || !copyNewFile(source, target))
            failed << relative;
    }
    return failed;
}

QString prepareSettingsRoot(const QString &programDir, const QString &userRoot)
{
    const SettingsLocation where = chooseSettingsLocation(programDir, userRoot);
    if (where.shipped.isEmpty()) {
        if (!QFileInfo(where.root + QStringLiteral("/modules")).isDir())
            qDebug().noquote() << "Settings: there is no modules/ folder beside the program in"
                               << where.root << "nor a shipped one in"
                               << QDir::cleanPath(where.root +
                                                  QStringLiteral("/../share/q718-config/modules"))
                               << "- the program runs without its settings";
        return where.root;
    }

    // The folder holding the shipped modules/, used as it is when there is
    // no per-user copy: reading works, each write fails and says so.
    const QString readOnly = QFileInfo(where.shipped).absolutePath();
    if (where.root.isEmpty()) {
        qDebug().noquote() << "Settings: neither XDG_CONFIG_HOME nor HOME names a folder for the "
                              "per-user copy of the settings; using the shipped ones in"
                           << where.shipped << "read-only, so changes cannot be saved";
        return readOnly;
    }
    const QString userModules = where.root + QStringLiteral("/modules");
    const bool firstStart = !QFileInfo(userModules).isDir();
    QString why;
    if (!makePrivateFolders(userModules, &why)) {
        qDebug().noquote() << "Settings: cannot create the per-user settings folder" << userModules
                           << "-" << why << "- using the shipped settings in" << where.shipped
                           << "read-only, so changes cannot be saved";
        return readOnly;
    }
    const QStringList failed = copyMissingFiles(where.shipped, userModules);
    if (firstStart)
        qDebug().noquote() << "Settings: made the per-user copy" << userModules << "of"
                           << where.shipped;
    if (!failed.isEmpty())
        qDebug().noquote() << "Settings:" << failed.size() << "shipped file(s) missing from"
                           << userModules
                           << "could not be copied:" << failed.join(QStringLiteral(", "))
                           << "- they are tried again at the next start";
    return where.root;
}

QString prepareSettingsRoot(const QString &programDir)
{
#ifdef Q_OS_UNIX
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        // As the C library and GLib do when HOME is unset.
        if (const passwd *pw = ::getpwuid(::getuid()))
            home = QFile::decodeName(pw->pw_dir);
    }
    return prepareSettingsRoot(programDir,
                               userSettingsRoot(qEnvironmentVariable("XDG_CONFIG_HOME"), home));
#else
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return prepareSettingsRoot(
        programDir, config.isEmpty() ? QString() : config + QStringLiteral("/q718-config"));
#endif
}
