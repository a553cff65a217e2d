#include "app/singleapplication.h"

#include "platform/runtimedir.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A message is its UTF-8 bytes behind a 32-bit length; the receiver answers
// one byte once it has the whole text, so the sender knows it arrived.
constexpr char kAck = 'A';

#ifdef Q_OS_UNIX
uint currentUserId()
{
    return static_cast<uint>(::getuid());
}
#endif

QByteArray identity()
{
    QByteArray id = QCoreApplication::applicationFilePath().toUtf8() + '\n';
#ifdef Q_OS_UNIX
    // The numeric id: $USER may be unset or set to anything.
    id += QByteArray::number(currentUserId());
#else
    id += qEnvironmentVariable("USERNAME").toUtf8();
#endif
    return id;
}

} // namespace

QString SingleApplication::privateRuntimeDir()
{
    // Shared with the per-device locks, which live in the same folder.
    return ::privateRuntimeDir();
}

bool SingleApplication::isOwnedSocket(const QString &path, uint userId)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISSOCK(st.st_mode) && st.st_uid == userId;
#else
    Q_UNUSED(userId);
    return !path.isEmpty();
#endif
}

SingleApplication::SingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    const QString dir = privateRuntimeDir();
    if (dir.isEmpty()) {
        qDebug() << "Single instance: no private folder for the instance socket; running without "
                    "the single-instance check";
        return;
    }
    const QByteArray hash = QCryptographicHash::hash(identity(), QCryptographicHash::Sha1).toHex();
#ifdef Q_OS_UNIX
    m_serverName = dir + QStringLiteral("/q718-config-") + QString::fromLatin1(hash.left(20));
#else
    m_serverName = QStringLiteral("q718-config-") + QString::fromLatin1(hash.left(20));
#endif
}

SingleApplication::~SingleApplication()
{
    if (m_server)
        m_server->close();
    delete m_server;
    delete m_lock;
}

bool SingleApplication::isRunning()
{
    if (m_checked)
        return m_running;
    m_checked = true;
    if (m_serverName.isEmpty())
        return false;

#ifdef Q_OS_UNIX
    const QString lockPath = m_serverName + QStringLiteral(".lock");
#else
    const QString lockPath =
        privateRuntimeDir() + QLatin1Char('/') + m_serverName + QStringLiteral(".lock");
#endif
    m_lock = new QLockFile(lockPath);
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_running = m_lock->error() == QLockFile::LockFailedError;
        if (!m_running)
            qDebug() << "Single instance: cannot create the lock file, running anyway";
        return m_running;
    }
    // Private like every file the program makes: QLockFile creates it with
    // the umask's permissions, which usually let every user read it.
    QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

#ifdef Q_OS_UNIX
    // What is left at the socket's name belongs to an instance of this user
    // that crashed, and would block listen(). Anything else is left alone.
    if (QFileInfo::exists(m_serverName) || QFileInfo(m_serverName).isSymLink()) {
        if (!isOwnedSocket(m_serverName, currentUserId())) {
            qDebug() << "Single instance:" << m_serverName
                     << "is not a socket of this user; not listening";
            return false;
        }
    }
#endif
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        qDebug() << "Single instance: cannot listen:" << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::acceptConnection);
    return false;
}

void SingleApplication::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (socket->property("done").toBool())
                return;
            QDataStream in(socket);
            in.startTransaction();
            QByteArray text;
            in >> text;
            if (!in.commitTransaction())
                return; // wait for the rest
            socket->setProperty("done", true);
            socket->write(&kAck, 1);
            socket->flush();
            Q_EMIT messageReceived(QString::fromUtf8(text));
        });
    }
}

bool SingleApplication::sendMessage(const QString &message, int timeoutMs)
{
#ifdef Q_OS_UNIX
    if (!isOwnedSocket(m_serverName, currentUserId())) {
        qDebug() << "Single instance:" << m_serverName
                 << "is not a socket of this user; the message is not sent";
        return false;
    }
#endif
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << message.toUtf8();
    }
    socket.write(payload);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    const bool delivered = socket.read(1) == QByteArray(1, kAck);
    socket.disconnectFromServer();
    return delivered;
}
