#pragma once

#include <QApplication>
#include <QString>

class QLocalServer;
class QLockFile;

// The GUI application object that lets only one instance run per user and
// per executable: the identity comes from the executable's full path and the
// user name, so two copies of the program in different folders are different
// instances. A second start hands a text message to the first one.
//
// The first instance holds a lock file and listens on a local socket that
// only the same user may connect to.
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

    // Name of the local socket, derived from the identity.
    QString serverName() const { return m_serverName; }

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
