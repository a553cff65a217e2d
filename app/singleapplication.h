#pragma once

#include <QApplication>
#include <QString>

class QLocalServer;
class QLockFile;

// The GUI application object that lets only one instance run per user and
// per executable: the identity comes from the executable's full path and the
// user (the numeric user id on Unix), so two copies of the program in
// different folders are different instances. A second start hands a text
// message to the first one.
//
// The first instance holds a lock file and listens on a local socket, both in
// a folder only the user can reach: $XDG_RUNTIME_DIR, or a private folder of
// the program's own when that is not set. A socket there that belongs to
// someone else is never connected to.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int &argc, char **argv);
    ~SingleApplication() override;

    // True when another instance with the same identity runs. The first call
    // in the first instance takes the identity and starts listening.
    bool isRunning();
    // Hands the text to the running instance; false when it could not be
    // delivered within timeoutMs.
    bool sendMessage(const QString &message, int timeoutMs);

    // Full path of the local socket, derived from the identity; empty when
    // no private folder could be had (the program then runs unguarded).
    QString serverName() const { return m_serverName; }

    // The private folder the lock file and the socket live in, or an empty
    // text when none is usable.
    static QString privateRuntimeDir();
    // Whether path is a local socket owned by the user with this id. A path
    // that is anything else (missing, a plain file, a link) is not.
    static bool isOwnedSocket(const QString &path, uint userId);

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void acceptConnection();

    QString m_serverName;
    QLockFile *m_lock = nullptr;
    QLocalServer *m_server = nullptr;
    bool m_checked = false;
    bool m_running = false;
};
