/*
 * Checks a user-given name before it becomes a file's base name. reasonToRefuse gives a phrase for
 * the first rule broken, or an empty string, and isSafeBaseName turns that into yes or no and logs
 * any refusal.
 */
#include "store/safename.h"

#include <QDebug>

namespace {

QString reasonToRefuse(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("it is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("it names a folder");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("it holds a path separator");
#ifdef Q_OS_WIN
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("it holds a path or drive separator");
#endif
    for (const QChar c : name) {
        // Category Cc covers NUL, tab, newline, DEL and the C1 range.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("it holds a control character");
    }
    // The file is the name plus ".bin"; a safe write also makes
    // "<name>.bin.XXXXXX" and "<name>.bin.lock" beside it.
    if (name.toUtf8().size() > kMaxBaseNameBytes)
        return QStringLiteral("it is too long for a file name");
    return {};
}

} // namespace

bool isSafeBaseName(const QString &name, const char *what)
{
    const QString reason = reasonToRefuse(name);
    if (reason.isEmpty())
        return true;
    // Percent-encoded, keeping spaces, so a control character in the name shows as %XX rather than
    // breaking the log line.
    qDebug().noquote() << what << QStringLiteral("name") << name.toUtf8().toPercentEncoding(" ")
                       << "refused:" << reason;
    return false;
}
