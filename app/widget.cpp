#include "app/widget.h"

#include "app/accessdenied.h"
#include "app/autoprofile.h"
#include "app/interfacecalls.h"
#include "app/notifier.h"
#include "app/trayquickactions.h"
#include "app/uicontroller.h"
#include "app/userevent.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/connectsequence.h"
#include "platform/autostart.h"
#include "platform/devicechangenotifier.h"
#include "platform/focussource.h"
#include "platform/pointersettings.h"
#include "store/programfiles.h"
#include "store/settingsstore.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QSignalBlocker>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const char kTrayMenuStyle[] =
    "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
    "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
    "QMenu::item:enabled { color: rgb(225, 225, 225); } "
    "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
    "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, 255, "
    "40); } "
    "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
    "QMenu::indicator { width: 13px; height: 13px; } "
    "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";

// Posted to the window to show it again; posting (not sending) keeps the
// order of events the same as with the native restore message.
const QEvent::Type kRestoreEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

Widget::Widget(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    // The window controller builds the QML view inside this window; the view
    // gets the device object before anything can call into the interface.
    m_controller = new Ui_Controller;
    m_controller->setupWindow(this, &m_hid);
    m_controller->quickView()->setHid(&m_hid);

    m_pollTimer.setInterval(kPollIntervalMs);
    m_pollTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the check is due 2048 ms after
    // the last change, not before.
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, &Widget::checkDevice);

    m_trayIcon = new QSystemTrayIcon(this);
    // Notices of a profile switch or a DPI stage: the desktop's notification
    // service, else the tray's balloon.
    m_notices = new Notifier(
        [this](const QString &title, const QString &text) { showBalloon(title, text); }, this);
    m_quitAction = new QAction(QStringLiteral("Quit (&Q)"), this);
    connect(m_quitAction, &QAction::triggered, this, &Widget::exitSYS);
    // Beside the quit entry: whether the program starts with the desktop.
    auto *autostartAction = new QAction(QStringLiteral("Start with the desktop"), this);
    m_autostartAction = autostartAction;
    autostartAction->setCheckable(true);
    autostartAction->setChecked(isAutostartEnabled());
    connect(autostartAction, &QAction::toggled, this, [autostartAction](bool on) {
        if (!setAutostartEnabled(on, QCoreApplication::applicationFilePath())) {
            const QSignalBlocker block(autostartAction);
            autostartAction->setChecked(!on);
        }
    });
    auto *menu = new QMenu(this);
    menu->addAction(autostartAction);
    menu->addSeparator();
    menu->addAction(m_quitAction);
    menu->setStyleSheet(QLatin1String(kTrayMenuStyle));
    // Above those: the profiles, the DPI stages and the automatic profile,
    // chosen without opening the window.
    TrayQuickActions::Hooks quick;
    quick.state = [this] { return callInterface(interfaceRoot(), "trayState").toMap(); };
    quick.chooseProfile = [this](int number) {
        QObject *root = interfaceRoot();
        callInterface(root, "requestProfileChange", {number});
        // With unsaved edits the window asks first: it must be seen.
        if (root && root->property("pendingProfileNo").toInt() >= 0)
            restoreWindow();
    };
    quick.chooseStage = [this](int index) {
        callInterface(interfaceRoot(), "chooseDpiStage", {index});
    };
    quick.autoEnabled = [this] { return m_autoProfile && m_autoProfile->isEnabled(); };
    quick.setAutoEnabled = [this](bool on) {
        if (m_autoProfile)
            m_autoProfile->setEnabled(on);
    };
    m_quickActions = new TrayQuickActions(menu, autostartAction, quick, this);
    m_trayIcon->setContextMenu(menu);
    m_trayIcon->setToolTip(QStringLiteral("TALVERN KESSRA MOUSE Q718"));
    m_trayIcon->setIcon(QIcon(QStringLiteral("./modules/img/logo.ico")));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    m_trayIcon->setVisible(true);
    // The menu speaks the interface's language, and follows the user's
    // choice of another.
    retranslateTray(view()->getLanguage());
    connect(view(), &myQQuickView::languageChanged, this, &Widget::retranslateTray);

    // The listener talks to the GUI through these; they arrive queued, in
    // the order the listener emitted them. A DPI button press shows its
    // stage on the interface and in a balloon worded in the interface's
    // language.
    connect(&m_hid, &Hid_Thread::dpiStageReported, this, [this](int stage) {
        myQQuickView *v = view();
        if (!v)
            return;
        v->setCurrentDPI(stage);
        m_notices->show(QStringLiteral("Info"), v->dpiSwitchText(stage) + QLatin1Char(' '));
    });
    connect(&m_hid, &Hid_Thread::deviceRemoved, this, [this] {
        setViewEnabled(false);
        if (m_autoProfile)
            m_autoProfile->setMousePresent(false);
        // The connection is broken even if the device comes back at the same
        // path: the next check must run the whole connect sequence again.
        m_connectedPath.clear();
    });

    setDeviceChangeNotifier(DeviceChangeNotifier::create(this));

    // Settings files found damaged at start were restored from their
    // factory copies: the user must learn that those settings are gone.
    // Shown from the event loop, once the tray icon is up.
    const QStringList repairs = view()->settingsStore()->repairs();
    if (!repairs.isEmpty())
        QTimer::singleShot(0, this, [this, repairs] {
            showBalloon(QStringLiteral("Settings restored"), repairs.join(QLatin1Char('\n')),
                        QSystemTrayIcon::Warning);
        });

    if (QObject *root = interfaceRoot())
        connect(root, SIGNAL(profileChosenByHand(int)), this, SLOT(onProfileChosenByHand(int)));
    setFocusSource(makeFocusSource(), RealClock::instance());
}

QObject *Widget::interfaceRoot() const
{
    myQQuickView *v = view();
    return v ? v->rootObject() : nullptr;
}

void Widget::setFocusSource(std::unique_ptr<FocusSource> source, Clock *clock)
{
    delete m_autoProfile;
    AutoProfile::Hooks hooks =
        autoProfileHooks([this] { return interfaceRoot(); },
                         [this] { return m_connected && view() && view()->isEnabled(); });
    // Each automatic switch says which profile is in use now.
    hooks.switchTo = [this, switchTo = hooks.switchTo](int number) {
        switchTo(number);
        const QVariantList profiles =
            callInterface(interfaceRoot(), "trayState").toMap().value("profiles").toList();
        for (const QVariant &p : profiles) {
            if (p.toMap().value(QStringLiteral("number")).toInt() == number)
                m_notices->show(QStringLiteral("Info"), p.toMap().value("name").toString());
        }
    };
    // The rules live beside the application configuration in use.
    const QString rules =
        QFileInfo(view()->settingsStore()->apConfigPath()).dir().filePath("autoProfile.bin");
    m_autoProfile = new AutoProfile(rules, clock, std::move(source), hooks, this);
    m_autoProfile->setMousePresent(m_connected);
    // The rules screen works on it.
    view()->rootContext()->setContextProperty(QStringLiteral("autoProfile"), m_autoProfile);
}

void Widget::onProfileChosenByHand(int number)
{
    if (m_autoProfile)
        m_autoProfile->chosenByHand(number);
    const QVariantList profiles =
        callInterface(interfaceRoot(), "trayState").toMap().value("profiles").toList();
    for (const QVariant &p : profiles) {
        if (p.toMap().value(QStringLiteral("number")).toInt() == number)
            m_notices->show(QStringLiteral("Info"), p.toMap().value("name").toString());
    }
}

Widget::~Widget()
{
    m_hid.stopReportListener();
    m_controller->deleteLater();
}

myQQuickView *Widget::view() const
{
    return m_controller->quickView();
}

void Widget::setDeviceChangeNotifier(DeviceChangeNotifier *notifier)
{
    if (m_notifier && m_notifier->parent() == this)
        delete m_notifier;
    m_notifier = notifier;
    if (m_notifier)
        connect(m_notifier, &DeviceChangeNotifier::devicesChanged, this, &Widget::onDevicesChanged);
}

void Widget::retranslateTray(const QString &langCode)
{
    // Texts the language file does not give keep the ones already shown.
    const QStringList texts = view()->getLangStrings(QStringLiteral("tray"), langCode);
    if (!texts.value(0).isEmpty())
        m_autostartAction->setText(texts.at(0));
    if (!texts.value(1).isEmpty())
        m_quitAction->setText(texts.at(1));
    m_quickActions->setTexts(texts.value(2), texts.value(3), texts.value(4));
}

void Widget::onDevicesChanged()
{
    // While the listener runs it notices the removal itself; a restart of
    // the single-shot timer folds a burst of changes into one check.
    if (!m_hid.isListening())
        m_pollTimer.start();
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    bool restores = reason == QSystemTrayIcon::DoubleClick;
#ifdef Q_OS_LINUX
    // Desktops with StatusNotifierItem trays (KDE, GNOME with AppIndicator)
    // report every click as Trigger and never as DoubleClick.
    restores = restores || reason == QSystemTrayIcon::Trigger;
#endif
    if (restores && m_connected)
        postRestore();
}

void Widget::receiveMessage(QString message)
{
    Q_UNUSED(message);
    if (m_connected)
        postRestore();
}

void Widget::postRestore()
{
#ifdef Q_OS_WIN
    PostMessageW(reinterpret_cast<HWND>(winId()), WM_SYSCOMMAND, SC_RESTORE, 0);
#else
    QCoreApplication::postEvent(this, new QEvent(kRestoreEvent));
#endif
}

void Widget::restoreWindow()
{
    // A window minimised from its title bar must come back too, not only a
    // hidden one, and in front of the others.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    setVisible(true);
    raise();
    activateWindow();
}

bool Widget::event(QEvent *e)
{
    if (e->type() == kRestoreEvent) {
        restoreWindow();
        return true;
    }
    return QWidget::event(e);
}

#ifdef Q_OS_WIN
bool Widget::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message == WM_SYSCOMMAND && msg->wParam == SC_RESTORE)
        restoreWindow();
    else if (msg->message == WM_DEVICECHANGE)
        onDevicesChanged();
    return *result != 0;
}
#endif

void Widget::exitSYS()
{
    m_hid.stopReportListener();
    QCoreApplication::exit(0);
}

void Widget::startUI()
{
    if (myQQuickView *v = view())
        v->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::kRunCode));
}

void Widget::customEvent(QEvent *e)
{
    if (e->type() != UserEvent::kType)
        return;
    if (static_cast<UserEvent *>(e)->code() != UserEvent::kRunCode)
        return;
    if (myQQuickView *v = view())
        v->runUI();
}

void Widget::setViewEnabled(bool enabled)
{
    if (myQQuickView *v = view())
        v->setEnabled(enabled);
}

void Widget::checkDevice()
{
    QSettings config(appConfigPath(QStringLiteral(".")), QSettings::IniFormat);
    m_hid.loadDeviceTable(config);
    const int index = m_hid.findAnsweringDevice();
    if (index < 0) {
        reportAccessDenied();
        disconnectDevice();
        return;
    }
    // Devices without an event interface leave the checks running while they
    // are connected (nothing else would notice their removal). A check that
    // finds the connected device where it was keeps the connection as it is:
    // repeating the connect sequence would rewrite the options, re-read the
    // images and restart the interface on every device change.
    if (m_connected && !m_connectedPath.isEmpty() &&
        m_hid.deviceTable().at(index).path == m_connectedPath) {
        qDebug("Device still connected");
        return;
    }
    connectDevice(index);
}

void Widget::reportAccessDenied()
{
    // Nothing to open is not the same as nothing allowed to open: the user
    // must learn that the mouse is there and what gives access to it. The
    // next device change (udev applying the rule) brings the next check.
    if (m_hid.accessDenied().isEmpty())
        return;
    const AccessDeniedNotice notice =
        accessDeniedNotice(m_hid.accessDenied(), QCoreApplication::applicationFilePath());
    qDebug().noquote() << notice.detail;
    showBalloon(notice.title, notice.balloon, QSystemTrayIcon::Warning);
}

void Widget::showBalloon(const QString &title, const QString &text,
                         QSystemTrayIcon::MessageIcon icon)
{
    m_trayIcon->showMessage(title, text, icon, kBalloonMs);
    Q_EMIT balloonShown(title, text);
}

void Widget::connectDevice(int index)
{
    qDebug("Device Connect");
    const DeviceEntry &entry = m_hid.deviceTable().at(index);
    m_connectedPath = entry.path;
    m_connected = true;
    // Desktops that keep the pointer speed per device set this mouse's own.
    if (view())
        view()->pointerSettings()->setMouse(entry.vid, entry.pid);
    showBalloon(QStringLiteral("Info"), QStringLiteral("Detect Device"));
    runConnectSequence(m_hid, index, DpiReports::Follow);
    setViewEnabled(true);
    startUI();
    if (m_autoProfile)
        m_autoProfile->setMousePresent(true);
}

void Widget::disconnectDevice()
{
    qDebug("Device DisConnect");
    m_connected = false;
    if (m_autoProfile)
        m_autoProfile->setMousePresent(false);
    m_connectedPath.clear();
    hide();
}
