#pragma once

#include "device/hidthread.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <memory>

class AutoProfile;
class DeviceChangeNotifier;
class Notifier;
class FocusSource;
class QAction;
class TrayQuickActions;
class Ui_Controller;
class myQQuickView;

// The program's only top-level window and the owner of everything that
// touches the device. It is hidden most of the time: the tray icon keeps the
// program reachable, and the window is shown again (tray double click, a
// click on Linux, second start) only while a device is connected. It decides when the device is
// looked for: at start-up, and 2048 ms after the attached devices change
// while nothing is being listened to.
class Widget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 2048;
    static constexpr int kBalloonMs = 10000;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Hid_Thread &hid() { return m_hid; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    const QTimer &pollTimer() const { return m_pollTimer; }
    bool isConnected() const { return m_connected; }
    // The QML view (the bridge object).
    myQQuickView *view() const;

    // Replaces the platform's device-change notifier (tests use a fake).
    void setDeviceChangeNotifier(DeviceChangeNotifier *notifier);

    // The profile that follows the focused application; its focus source and
    // clock are the session's unless a test gives its own.
    AutoProfile *autoProfile() const { return m_autoProfile; }
    void setFocusSource(std::unique_ptr<FocusSource> source, Clock *clock);
    TrayQuickActions *trayQuickActions() const { return m_quickActions; }

    // Starts the interface once a device has connected: QML initUI() now
    // (queued), QML run() when the posted UserEvent arrives.
    void startUI();

Q_SIGNALS:
    // A tray balloon was shown with this title and text.
    void balloonShown(const QString &title, const QString &text);

public Q_SLOTS:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    void receiveMessage(QString message);

protected:
    bool event(QEvent *e) override;
    void customEvent(QEvent *e) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif

private Q_SLOTS:
    void onProfileChosenByHand(int number);

private:
    void onDevicesChanged();
    QObject *interfaceRoot() const;
    // Words the tray menu in the language given (its "tray" texts).
    void retranslateTray(const QString &langCode);
    void postRestore();
    // Shows the window in its normal state, raised and active.
    void restoreWindow();
    void connectDevice(int index);
    void disconnectDevice();
    void setViewEnabled(bool enabled);
    void showBalloon(const QString &title, const QString &text,
                     QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information);
    // Says so when the check found a mouse that this user may not open.
    void reportAccessDenied();

    QTimer m_pollTimer;
    Ui_Controller *m_controller = nullptr;
    Hid_Thread m_hid;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_autostartAction = nullptr;
    TrayQuickActions *m_quickActions = nullptr;
    AutoProfile *m_autoProfile = nullptr;
    Notifier *m_notices = nullptr;
    DeviceChangeNotifier *m_notifier = nullptr;
    bool m_connected = false;
    // Command path of the device the connect sequence ran for; empty when
    // none is connected or the connection was lost.
    QString m_connectedPath;
};
