// The pointer settings of Xfce, in xfconf (through its D-Bus service, which
// keeps them across sessions): the acceleration of each pointing device in
// the "pointers" channel, which xfsettingsd applies to the device at once,
// and the double-click time in "xsettings", which it hands to every program.
// Xfce has no wheel-lines setting.

#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/inputdevices.h"
#include "platform/linux/pointerscales.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDebug>

namespace {

// The property name Xfce's mouse settings give a device: letters, digits,
// '_' and '-' kept, spaces made '_', anything else left out.
QString xfconfDeviceName(const QString &name)
{
    // Only ASCII letters and digits are kept, so accented letters are dropped too. For example,
    // "Mouse (2.4G)" becomes "Mouse_24G".
    QString out;
    for (const QChar c : name) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
            c == QLatin1Char('-'))
            out += c;
        else if (c == QLatin1Char(' '))
            out += QLatin1Char('_');
    }
    return out;
}

// A blocking SetProperty call on the session bus. Any answer but a reply, such as an error, a
// missing Xfconf service or a timeout, is logged and gives false.
bool setXfconf(const QString &channel, const QString &property, const QVariant &value)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
        QStringLiteral("org.xfce.Xfconf"), QStringLiteral("SetProperty"));
    call << channel << property << QVariant::fromValue(QDBusVariant(value));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Channel and property are joined for the log, for example
        // "pointers/USB_Optical_Mouse/Acceleration".
        qDebug().noquote() << "xfconf refused" << channel + property << ":" << reply.errorMessage();
        return false;
    }
    return true;
}

class XfcePointerSettings final : public PointerSettings
{
public:
    // sysRoot is where pointerDevicesOf looks for the mouse's input devices.
    explicit XfcePointerSettings(const QString &sysRoot) : m_sysRoot(sysRoot) {}

    bool setPointerSpeed(uint speed) override
    {
        // Vendor 0 means setMouse has not been called yet, so setMouse must come first.
        if (!m_vendor) {
            qDebug() << "No mouse connected to set the pointer speed of";
            return false;
        }
        // One physical mouse may give several devices, and each gets its own xfconf property.
        const QList<InputDevice> devices = pointerDevicesOf(m_sysRoot, m_vendor, m_product);
        if (devices.isEmpty()) {
            qDebug().noquote() << QStringLiteral("No input device of the mouse %1:%2")
                                      .arg(m_vendor, 4, 16, QLatin1Char('0'))
                                      .arg(m_product, 4, 16, QLatin1Char('0'));
            return false;
        }
        bool ok = true;
        for (const InputDevice &device : devices) {
            // setXfconf is called before "&& ok", so every device is still written after one
            // fails. Speed 10 gives 5.0 and speed 20 gives 10.0 on Xfce's 0..10 scale.
            ok = setXfconf(QStringLiteral("pointers"),
                           QLatin1Char('/') + xfconfDeviceName(device.name) +
                               QStringLiteral("/Acceleration"),
                           xfceAcceleration(speed)) &&
                 ok;
        }
        // False when any device was refused, even if others were set.
        return ok;
    }

    bool setDoubleClickTime(uint milliseconds) override
    {
        // Outside 100..2000 ms nothing is written.
        if (!isDesktopDoubleClickTime(milliseconds)) {
            qDebug() << "Xfce takes no double-click time of" << milliseconds << "ms";
            return false;
        }
        // The value is cast to int, so the D-Bus variant carries an integer rather than an
        // unsigned number.
        return setXfconf(QStringLiteral("xsettings"), QStringLiteral("/Net/DoubleClickTime"),
                         int(milliseconds));
    }

    bool setWheelScrollLines(uint lines) override
    {
        qDebug() << "Xfce has no setting for" << lines << "wheel lines per notch";
        return false;
    }

    QString desktop() const override { return QStringLiteral("Xfce"); }
    // This matches the setters: only the wheel-lines setting always fails.
    bool supports(Setting setting) const override { return setting != WheelScrollLines; }
    void setMouse(quint16 vendor, quint16 product) override
    {
        m_vendor = vendor;
        m_product = product;
    }

private:
    QString m_sysRoot;
    quint16 m_vendor = 0;
    quint16 m_product = 0;
};

} // namespace

// sysRoot is passed on to pointerDevicesOf for every speed change.
std::unique_ptr<PointerSettings> makeXfcePointerSettings(const QString &sysRoot)
{
    return std::make_unique<XfcePointerSettings>(sysRoot);
}
