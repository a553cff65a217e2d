#include "app/singleapplication.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

// A message is its UTF-8 bytes behind a 32-bit length; the receiver answers
// one byte once it has the whole text, so the sender knows it arrived.
constexpr char kAck = 'A';

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    const QByteArray identity =
        QCoreApplication::applicationFilePath().toUtf8() + '\n' + userName().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
    m_serverName = QStringLiteral("q718-config-") + QString::fromLatin1(hash.left(20));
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

    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_lock = new QLockFile(dir + QLatin1Char('/') + m_serverName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_running = m_lock->error() == QLockFile::LockFailedError;
        if (!m_running)
            qDebug() << "Single instance: cannot create the lock file, running anyway";
        return m_running;
    }

    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind by a crashed instance would block listen().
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
