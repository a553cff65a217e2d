// The pointer settings of KDE Plasma 5 and 6. The pointer speed is a setting
// of each input device: on Wayland KWin holds it, reached over D-Bus, on X11
// the device's libinput X property. Either way it is also written to
// kcminputrc where the desktop's own mouse settings keep it, so that it
// comes back after the next login. Double-click time and wheel lines are
// session-wide, in kdeglobals, and running programs are told to re-read
// them. KDE's files are written by KDE's own kwriteconfig: its format
// (nested groups, escaping) is KDE's to decide.

#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/pointerscales.h"
#include "platform/linux/x11libinput.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kDevicesPath = QStringLiteral("/org/kde/KWin/InputDevice");
const QString kManagerInterface = QStringLiteral("org.kde.KWin.InputDeviceManager");
const QString kDeviceInterface = QStringLiteral("org.kde.KWin.InputDevice");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// KGlobalSettings' change types and categories: "settings" of the mouse.
constexpr int kSettingsChanged = 3;
constexpr int kMouseSettings = 0;

// Runs kwriteconfig6 (Plasma 6) or kwriteconfig5 (Plasma 5) on one key of a
// file in the user's configuration folder.
bool writeKdeConfig(const QString &file, const QStringList &groups, const QString &key,
                    const QString &value)
{
    QString writer = QStandardPaths::findExecutable(QStringLiteral("kwriteconfig6"));
    if (writer.isEmpty())
        writer = QStandardPaths::findExecutable(QStringLiteral("kwriteconfig5"));
    if (writer.isEmpty()) {
        qDebug() << "Neither kwriteconfig6 nor kwriteconfig5 is installed: KDE's settings cannot "
                    "be written";
        return false;
    }
    QStringList arguments{QStringLiteral("--file"), file};
    for (const QString &group : groups)
        arguments << QStringLiteral("--group") << group;
    arguments << QStringLiteral("--key") << key << QStringLiteral("--") << value;
    QProcess process;
    process.start(writer, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qDebug().noquote() << writer << arguments.join(QLatin1Char(' ')) << "failed:"
                           << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

QVariant kwinProperty(QDBusConnection &bus, const QString &path, const QString &interface,
                      const QString &name)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kKWin, path, kProperties, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

class KdePointerSettings final : public PointerSettings
{
public:
    explicit KdePointerSettings(bool wayland) : m_wayland(wayland) {}

    bool setPointerSpeed(uint speed) override
    {
        if (!m_vendor) {
            qDebug() << "No mouse connected to set the pointer speed of";
            return false;
        }
        const double value = libinputAccelSpeed(speed);
        return m_wayland ? setOnKWin(value) : setOnX11(value);
    }

    bool setDoubleClickTime(uint milliseconds) override
    {
        if (!isDesktopDoubleClickTime(milliseconds)) {
            qDebug() << "KDE takes no double-click time of" << milliseconds << "ms";
            return false;
        }
        return writeGlobal(QStringLiteral("DoubleClickInterval"), int(milliseconds));
    }

    bool setWheelScrollLines(uint lines) override
    {
        const int kdeLines = kdeWheelScrollLines(lines);
        if (!kdeLines) {
            qDebug() << "KDE has no setting for" << lines << "wheel lines per notch";
            return false;
        }
        return writeGlobal(QStringLiteral("WheelScrollLines"), kdeLines);
    }

    QString desktop() const override
    {
        return m_wayland ? QStringLiteral("KDE Plasma, Wayland")
                         : QStringLiteral("KDE Plasma, X11");
    }
    bool supports(Setting) const override { return true; }
    void setMouse(quint16 vendor, quint16 product) override
    {
        m_vendor = vendor;
        m_product = product;
    }

private:
    // Every pointing device KWin has of this mouse (not its keyboard
    // interface, not a touchpad), set at once and kept in kcminputrc under
    // [Libinput][vendor][product][name], as KWin itself keeps it.
    bool setOnKWin(double value)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QStringList sysNames =
            kwinProperty(bus, kDevicesPath, kManagerInterface, QStringLiteral("devicesSysNames"))
                .toStringList();
        if (sysNames.isEmpty()) {
            qDebug() << "KWin lists no input devices on the session bus";
            return false;
        }
        int set = 0;
        bool ok = true;
        for (const QString &sysName : sysNames) {
            const QString path = kDevicesPath + QLatin1Char('/') + sysName;
            const auto property = [&](const char *name) {
                return kwinProperty(bus, path, kDeviceInterface, QString::fromLatin1(name));
            };
            if (property("vendor").toUInt() != m_vendor ||
                property("product").toUInt() != m_product || !property("pointer").toBool() ||
                property("touchpad").toBool())
                continue;
            QDBusMessage call =
                QDBusMessage::createMethodCall(kKWin, path, kProperties, QStringLiteral("Set"));
            call << kDeviceInterface << QStringLiteral("pointerAcceleration")
                 << QVariant::fromValue(QDBusVariant(value));
            const QDBusMessage reply = bus.call(call);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                qDebug().noquote() << "KWin refused the pointer acceleration of" << sysName << ":"
                                   << reply.errorMessage();
                ok = false;
                continue;
            }
            ++set;
            ok = writeKdeConfig(QStringLiteral("kcminputrc"),
                                {QStringLiteral("Libinput"), QString::number(m_vendor),
                                 QString::number(m_product), property("name").toString()},
                                QStringLiteral("PointerAcceleration"),
                                QString::number(value, 'f', 3)) &&
                 ok;
        }
        if (!set)
            qDebug().noquote() << QStringLiteral("KWin has no pointing device of the mouse %1:%2")
                                      .arg(m_vendor, 4, 16, QLatin1Char('0'))
                                      .arg(m_product, 4, 16, QLatin1Char('0'));
        return set && ok;
    }

    // On X11 the desktop's mouse settings keep one speed for every mouse
    // under [Mouse] and apply it at login; the X property applies it now.
    bool setOnX11(double value)
    {
        const bool stored = writeKdeConfig(QStringLiteral("kcminputrc"), {QStringLiteral("Mouse")},
                                           QStringLiteral("XLbInptPointerAcceleration"),
                                           QString::number(value, 'f', 3));
        return setX11LibinputAccelSpeed(m_vendor, m_product, value) && stored;
    }

    bool writeGlobal(const QString &key, int value)
    {
        if (!writeKdeConfig(QStringLiteral("kdeglobals"), {QStringLiteral("KDE")}, key,
                            QString::number(value)))
            return false;
        // Programs built on KDE's libraries re-read their mouse settings on
        // this signal.
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/KGlobalSettings"),
                                                          QStringLiteral("org.kde.KGlobalSettings"),
                                                          QStringLiteral("notifyChange"));
        changed << kSettingsChanged << kMouseSettings;
        if (!QDBusConnection::sessionBus().send(changed))
            qDebug() << "The settings change could not be announced on the session bus";
        return true;
    }

    bool m_wayland;
    quint16 m_vendor = 0;
    quint16 m_product = 0;
};

} // namespace

std::unique_ptr<PointerSettings> makeKdePointerSettings(bool wayland)
{
    return std::make_unique<KdePointerSettings>(wayland);
}
