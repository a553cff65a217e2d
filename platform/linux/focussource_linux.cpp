#include "platform/focussource.h"

#include "platform/linux/focussource_x11.h"

#include <QDebug>
#include <QProcessEnvironment>

namespace {

// Nothing to see: no display, or a desktop that tells nobody its focus.
class NoFocusSource : public FocusSource
{
public:
    using FocusSource::FocusSource;
    bool isWatching() const override { return false; }
    Coverage coverage() const override { return Coverage::Nothing; }
};

} // namespace

std::unique_ptr<FocusSource> makeFocusSource(QObject *parent)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const bool wayland =
        env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ||
        env.contains(QStringLiteral("WAYLAND_DISPLAY"));
    if (env.contains(QStringLiteral("DISPLAY"))) {
        auto x11 = std::make_unique<X11FocusSource>(QByteArray(), parent);
        if (x11->isWatching()) {
            // On Wayland the X server is XWayland: it knows its own windows
            // only, and none of them when a native application has the focus.
            if (wayland)
                x11->setCoverage(FocusSource::Coverage::X11Only);
            qDebug() << "Automatic profile: the focused window is read from X11"
                     << (wayland ? "(XWayland: X11 applications only)" : "");
            return x11;
        }
    }
    qDebug() << "Automatic profile: no window manager tells the focused window";
    return std::make_unique<NoFocusSource>(parent);
}
