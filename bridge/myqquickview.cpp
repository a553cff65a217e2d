// The view itself: construction, the calls into the interface's root
// functions and the few operations that belong to the view rather than to
// the settings store or the device.

#include "bridge/myqquickview.h"

#include "device/hidthread.h"
#include "platform/pointersettings.h"
#include "store/settingsstore.h"

#include <QDebug>
#include <QDir>
#include <QFocusEvent>
#include <QQuickItem>
#include <QThread>

myQQuickView::myQQuickView(QWidget *parent)
    : QQuickWidget(parent), m_pointerSettings(&PointerSettings::session())
{
    // The main window is translucent; the interface draws its own rounded
    // background, so nothing may be painted behind it.
    setClearColor(Qt::transparent);
    setAttribute(Qt::WA_AlwaysStackOnTop);

    store = new SettingsStore(QDir::currentPath(), this);
    model.family = store->icType();
    model.gun = store->isGun();
    model.colorful = store->isColorful();
    model.variant55328 = store->is55328();
}

// The store is a child of the view and goes with it, writing back whatever
// is still pending.
myQQuickView::~myQQuickView() = default;

int myQQuickView::currentProfileIndex() const
{
    return store->currentProfile();
}

void myQQuickView::setHid(Hid_Thread *device)
{
    hid = device;
    if (!hid)
        return;
    hid->setModel(model);
}

QString myQQuickView::askFile(FileDialogMode mode, const QString &filter)
{
    // The import and export dialogs belong to the interface's window.
    if (!m_fileDialog)
        return {};
    return m_fileDialog(fileDialogRequest(mode, filter, this));
}

QString myQQuickView::dpiSwitchText(int stage) const
{
    // Stages 1..7 have their own text; anything else gets the eighth.
    const QStringList texts = store->dpiSwitchTexts();
    const int i = stage >= 1 && stage <= 7 ? stage - 1 : 7;
    return texts.value(i);
}

void myQQuickView::callRoot(const char *function, Qt::ConnectionType type, const QVariantList &args)
{
    QObject *root = rootObject();
    if (!root) {
        qDebug() << "myQQuickView: no interface loaded, cannot call" << function;
        return;
    }
    bool ok = false;
    switch (args.size()) {
    case 0:
        ok = QMetaObject::invokeMethod(root, function, type);
        break;
    case 1:
        ok = QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args.at(0)));
        break;
    case 2:
        ok = QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args.at(0)),
                                       Q_ARG(QVariant, args.at(1)));
        break;
    case 4:
        ok = QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args.at(0)),
                                       Q_ARG(QVariant, args.at(1)), Q_ARG(QVariant, args.at(2)),
                                       Q_ARG(QVariant, args.at(3)));
        break;
    default:
        break;
    }
    if (!ok)
        qDebug() << "myQQuickView: the interface has no function" << function << "taking"
                 << args.size() << "arguments";
}

void myQQuickView::detectKeyboard(bool isDown, int usbCode)
{
    callRoot("detectKeyboard", Qt::QueuedConnection, {isDown, usbCode});
}

void myQQuickView::detectMouse(bool isDown, uint button, uint x, uint y)
{
    callRoot("detectMouse", Qt::QueuedConnection, {isDown, button, x, y});
}

void myQQuickView::clearHidBusy()
{
    if (hid)
        hid->clearHidBusy();
}

void myQQuickView::initUI()
{
    callRoot("initUI", Qt::QueuedConnection);
}

void myQQuickView::runUI()
{
    callRoot("run", Qt::QueuedConnection);
}

void myQQuickView::openUpdateExe() {}

void myQQuickView::setBusy(int busyTime)
{
    callRoot("setProtectUI", Qt::DirectConnection, {busyTime});
}

void myQQuickView::setCurrentDPI(int dpiValue)
{
    // The report listener calls this from its pool thread; the interface
    // may only be touched on the GUI thread, so the call is carried over
    // there and runs in the order the stages were reported.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, dpiValue] { setCurrentDPI(dpiValue); }, Qt::QueuedConnection);
        return;
    }
    callRoot("setCurrentDPI", Qt::DirectConnection, {dpiValue});
}

void myQQuickView::focusInEvent(QFocusEvent *event)
{
    QQuickWidget::focusInEvent(event);
    repaint();
    event->accept();
}
