#pragma once

#include "platform/focussource.h"

#include <QByteArray>

class QSocketNotifier;
struct xcb_connection_t;

// The focused window of an X11 session (or of XWayland's windows): the root
// window's _NET_ACTIVE_WINDOW as the window manager sets it, and of that
// window WM_CLASS, its title, and the executable of _NET_WM_PID (or, when a
// program does not set it, the process the X-Resource extension names).
// Its own X connection is read through a socket notifier: events arrive with
// the event loop, nothing waits for them. The active window's title is
// watched too, since a rule may narrow by title.
class X11FocusSource : public FocusSource
{
    Q_OBJECT

public:
    // displayName: as $DISPLAY; empty for $DISPLAY itself.
    explicit X11FocusSource(const QByteArray &displayName = QByteArray(),
                            QObject *parent = nullptr);
    ~X11FocusSource() override;

    bool isWatching() const override { return m_watching; }
    Coverage coverage() const override { return m_coverage; }
    void setCoverage(Coverage coverage) { m_coverage = coverage; }

    // The window the source last reported.
    FocusedWindow current() const { return m_current; }

private:
    void processEvents();
    void readActiveWindow();
    quint32 atom(const char *name);

    xcb_connection_t *m_connection = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    quint32 m_root = 0;
    quint32 m_active = 0;
    quint32 m_activeAtom = 0;
    quint32 m_nameAtom = 0;
    quint32 m_pidAtom = 0;
    quint32 m_utf8Atom = 0;
    bool m_watching = false;
    bool m_hasResExtension = false;
    Coverage m_coverage = Coverage::Nothing;
    FocusedWindow m_current;
};
