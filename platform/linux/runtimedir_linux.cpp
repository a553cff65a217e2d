#include "platform/runtimedir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A real folder (not a link to one) of this user that nobody else may enter.
bool isPrivateDir(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

bool makePrivateDir(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateDir(path);
}

QString privateRuntimeDir()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateDir(xdg))
        return QDir::cleanPath(xdg);
    // The name in the shared temporary folder is known to everybody: it is
    // used only when it is a folder of this user that nobody else can enter.
    const QString inTemp =
        QDir::tempPath() + QStringLiteral("/q718-config-") + QString::number(::getuid());
    if (makePrivateDir(inTemp))
        return inTemp;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache)) {
        const QString inCache = cache + QStringLiteral("/q718-config");
        if (makePrivateDir(inCache))
            return inCache;
    }
    return {};
}
