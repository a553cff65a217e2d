#include "platform/focussource.h"

#include "platform/linux/focussource_kwin.h"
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

// The windows of X11 applications, or nothing when there is no X server.
std::unique_ptr<FocusSource> makeX11OrNothing(bool wayland, QObject *parent)
{
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("DISPLAY"))) {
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

// KDE Plasma on Wayland: KWin tells every window through a script of ours.
// Whether KWin takes the script is known only once it answers, so until then
// this source stands for the KWin one, and when KWin fails it for the X11
// one (XWayland's windows) or none.
class PlasmaWaylandFocusSource : public FocusSource
{
public:
    explicit PlasmaWaylandFocusSource(QObject *parent) : FocusSource(parent)
    {
        m_kwin = std::make_unique<KWinFocusSource>(QDBusConnection::sessionBus(), this);
        connect(m_kwin.get(), &FocusSource::focusChanged, this, &FocusSource::focusChanged);
        connect(m_kwin.get(), &KWinFocusSource::failed, this, [this] {
            m_fallback = makeX11OrNothing(true, this);
            connect(m_fallback.get(), &FocusSource::focusChanged, this, &FocusSource::focusChanged);
        });
    }

    bool isWatching() const override
    {
        return m_fallback ? m_fallback->isWatching() : m_kwin->isWatching();
    }
    Coverage coverage() const override
    {
        return m_fallback ? m_fallback->coverage() : m_kwin->coverage();
    }

private:
    std::unique_ptr<KWinFocusSource> m_kwin;
    std::unique_ptr<FocusSource> m_fallback;
};

} // namespace

std::unique_ptr<FocusSource> makeFocusSource(QObject *parent)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const bool wayland =
        env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") ||
        env.contains(QStringLiteral("WAYLAND_DISPLAY"));
    const bool kde = env.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                         .split(QLatin1Char(':'))
                         .contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    // Whether KWin is on the bus is learned from its answer to the script,
    // not asked beforehand: asking would wait for the bus.
    if (wayland && kde)
        return std::make_unique<PlasmaWaylandFocusSource>(parent);
    return makeX11OrNothing(wayland, parent);
}
