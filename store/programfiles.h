#pragma once

#include <QString>

// The application configuration (model, device table, languages, the
// current profile) of the program folder root, the folder that holds
// modules/. The one place its name is spelled.
inline QString appConfigPath(const QString &root)
{
    return root + QStringLiteral("/modules/setting/apConfig.bin");
}
