#include "platform/linux/focussource_x11.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// A property of a window, whole (up to 64 KiB, more than any name needs).
QByteArray windowProperty(xcb_connection_t *c, quint32 window, quint32 property, quint32 type)
{
    if (!window || !property)
        return {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, property, type, 0, 16384);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type == XCB_NONE)
        return {};
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
}

// The client list that the X-Resource request takes, by the type the library
// declares for it (its third parameter).
template <typename R, typename C, typename N, typename Q> Q queryParameter(R (*)(C, N, Q));
using ClientQuery =
    std::remove_cv_t<std::remove_pointer_t<decltype(queryParameter(&xcb_res_query_client_ids))>>;

quint32 firstCardinal(const QByteArray &value)
{
    if (value.size() < 4)
        return 0;
    quint32 v = 0;
    memcpy(&v, value.constData(), sizeof v);
    return v;
}

// The base name of a process's executable; its command name when the
// executable cannot be read (another user's process).
QString executableOf(quint32 pid)
{
    if (!pid)
        return {};
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.read(256)).trimmed();
    return {};
}

} // namespace

X11FocusSource::X11FocusSource(const QByteArray &displayName, QObject *parent) : FocusSource(parent)
{
    int screenNumber = 0;
    m_connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (!m_connection || xcb_connection_has_error(m_connection)) {
        qDebug() << "Automatic profile: no X display, the focused window is not seen";
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    m_root = it.data->root;
    m_activeAtom = atom("_NET_ACTIVE_WINDOW");
    m_nameAtom = atom("_NET_WM_NAME");
    m_pidAtom = atom("_NET_WM_PID");
    m_utf8Atom = atom("UTF8_STRING");
    const xcb_query_extension_reply_t *res = xcb_get_extension_data(m_connection, &xcb_res_id);
    m_hasResExtension = res && res->present;

    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11FocusSource::processEvents);
    m_watching = true;
    m_coverage = Coverage::Everything;
    // What is focused already counts as the first change.
    QTimer::singleShot(0, this, &X11FocusSource::readActiveWindow);
}

X11FocusSource::~X11FocusSource()
{
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

quint32 X11FocusSource::atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : 0;
}

void X11FocusSource::processEvents()
{
    if (!m_connection)
        return;
    if (xcb_connection_has_error(m_connection)) {
        qDebug() << "Automatic profile: the X connection broke; the focus is no longer seen";
        delete m_notifier;
        m_notifier = nullptr;
        m_watching = false;
        m_coverage = Coverage::Nothing;
        return;
    }
    bool changed = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const Reply<xcb_generic_event_t> owned(event);
        // Errors (a window gone before it was asked about) arrive as events
        // of type 0 and change nothing.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
        if ((notify->window == m_root && notify->atom == m_activeAtom) ||
            (notify->window == m_active && m_active &&
             (notify->atom == m_nameAtom || notify->atom == XCB_ATOM_WM_NAME ||
              notify->atom == XCB_ATOM_WM_CLASS)))
            changed = true;
    }
    if (changed)
        readActiveWindow();
}

void X11FocusSource::readActiveWindow()
{
    if (!m_connection)
        return;
    const quint32 active =
        firstCardinal(windowProperty(m_connection, m_root, m_activeAtom, XCB_ATOM_WINDOW));
    if (active != m_active) {
        // The title of the focused window is watched while it has the focus;
        // the previous one is left alone again.
        const quint32 none = XCB_EVENT_MASK_NO_EVENT;
        const quint32 watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
        if (m_active)
            xcb_change_window_attributes(m_connection, m_active, XCB_CW_EVENT_MASK, &none);
        if (active)
            xcb_change_window_attributes(m_connection, active, XCB_CW_EVENT_MASK, &watch);
        m_active = active;
    }

    FocusedWindow window;
    if (active) {
        // WM_CLASS is two strings one after the other: instance, then class.
        const QByteArray wmClass =
            windowProperty(m_connection, active, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        const QList<QByteArray> parts = wmClass.split('\0');
        window.instance = QString::fromLocal8Bit(parts.value(0));
        window.windowClass = QString::fromLocal8Bit(parts.value(1));
        QByteArray title = windowProperty(m_connection, active, m_nameAtom, m_utf8Atom);
        window.title = title.isEmpty()
                           ? QString::fromLatin1(windowProperty(m_connection, active,
                                                                XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                           : QString::fromUtf8(title);
        quint32 pid =
            firstCardinal(windowProperty(m_connection, active, m_pidAtom, XCB_ATOM_CARDINAL));
        if (!pid && m_hasResExtension) {
            // The X server knows which process made the window's client.
            // Only the process id is asked for, so every value in the answer
            // is one.
            const ClientQuery query{active, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            const xcb_res_query_client_ids_cookie_t cookie =
                xcb_res_query_client_ids(m_connection, 1, &query);
            const Reply<xcb_res_query_client_ids_reply_t> reply(
                xcb_res_query_client_ids_reply(m_connection, cookie, nullptr));
            if (reply) {
                xcb_res_client_id_value_iterator_t ids =
                    xcb_res_query_client_ids_ids_iterator(reply.get());
                for (; ids.rem; xcb_res_client_id_value_next(&ids)) {
                    if (xcb_res_client_id_value_value_length(ids.data) >= 1) {
                        pid = *xcb_res_client_id_value_value(ids.data);
                        break;
                    }
                }
            }
        }
        window.executable = executableOf(pid);
    }
    xcb_flush(m_connection);
    // Waiting for the replies above may have read events off the socket into
    // xcb's queue, where the socket notifier no longer sees them: they are
    // taken from there on the next turn of the event loop.
    QMetaObject::invokeMethod(this, &X11FocusSource::processEvents, Qt::QueuedConnection);
    if (window == m_current)
        return;
    m_current = window;
    emit focusChanged(window);
}
