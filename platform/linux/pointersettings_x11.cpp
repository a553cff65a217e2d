// The pointer settings of an X11 session without a desktop this program
// knows: only the pointer speed, as the libinput property of the mouse's own
// X input device. It lasts until the X server ends; nothing keeps it for the
// next session, and there is no session-wide double-click time or wheel-lines
// setting to write.

#include "platform/linux/desktoppointersettings.h"
#include "platform/linux/pointerscales.h"
#include "platform/linux/x11libinput.h"

#include <QDebug>

namespace {

class X11PointerSettings final : public PointerSettings
{
public:
    bool setPointerSpeed(uint speed) override
    {
        if (!m_vendor) {
            qDebug() << "No mouse connected to set the pointer speed of";
            return false;
        }
        return setX11LibinputAccelSpeed(m_vendor, m_product, libinputAccelSpeed(speed));
    }
    bool setDoubleClickTime(uint milliseconds) override
    {
        qDebug() << "An X11 session has no setting for a double-click time of" << milliseconds
                 << "ms";
        return false;
    }
    bool setWheelScrollLines(uint lines) override
    {
        qDebug() << "An X11 session has no setting for" << lines << "wheel lines per notch";
        return false;
    }
    QString desktop() const override { return QStringLiteral("X11 session"); }
    bool supports(Setting setting) const override { return setting == PointerSpeed; }
    void setMouse(quint16 vendor, quint16 product) override
    {
        m_vendor = vendor;
        m_product = product;
    }

private:
    quint16 m_vendor = 0;
    quint16 m_product = 0;
};

} // namespace

std::unique_ptr<PointerSettings> makeX11PointerSettings()
{
    return std::make_unique<X11PointerSettings>();
}
