#include "store/safename.h"

#include <QDebug>

namespace {

// File systems limit a name to 255 bytes; leave room for the extension.
constexpr int kMaxNameBytes = 200;

QString reasonToRefuse(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("it is empty");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("it holds a path separator");
    if (name.contains(QLatin1String("..")) || name == QLatin1String("."))
        return QStringLiteral("it holds \"..\" or is \".\"");
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char(':')))
        return QStringLiteral("it holds a drive separator");
#endif
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("it holds a control character");
    }
    if (name.toUtf8().size() > kMaxNameBytes)
        return QStringLiteral("it is too long for a file name");
    return {};
}

} // namespace

bool isSafeBaseName(const QString &name, const char *what)
{
    const QString reason = reasonToRefuse(name);
    if (reason.isEmpty())
        return true;
    qDebug().noquote() << what << QStringLiteral("name") << name.toUtf8().toPercentEncoding(" ")
                       << "refused:" << reason;
    return false;
}
