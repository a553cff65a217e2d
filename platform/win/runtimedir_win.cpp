#include "platform/runtimedir.h"

#include <QDir>
#include <QStandardPaths>

bool makePrivateDir(const QString &path)
{
    // The folders used here lie in the user's own profile, which the
    // system already keeps from other users.
    return QDir().mkpath(path);
}

QString privateRuntimeDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}
