/*
 * Shows short desktop notices through the session bus notification service's Notify call, or
 * through the fallback callback when the bus or service is absent or a call fails. show() picks
 * the route, and while a call is unanswered it keeps only the latest title and text. send() makes
 * the call asynchronously, and its reply handler stores the returned id and then sends any queued
 * notice. Passing the stored id as replaces_id makes each notice replace the previous one instead
 * of stacking.
 */
#include "app/notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
} // namespace

Notifier::Notifier(std::function<void(const QString &, const QString &)> fallback, QObject *parent)
    : QObject(parent), m_fallback(std::move(fallback))
{
}

void Notifier::show(const QString &title, const QString &text)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
    // An unconnected bus gives no interface, so it goes straight to the fallback like an
    // unregistered service.
    if (!names || !names->isServiceRegistered(QLatin1String(kService)).value()) {
        if (m_fallback)
            m_fallback(title, text);
        return;
    }
    if (m_inFlight) {
        // Overwritten each time, so of several notices that arrive during one call only the last
        // is sent.
        m_queued = true;
        m_queuedTitle = title;
        m_queuedText = text;
        return;
    }
    send(title, text);
}

void Notifier::send(const QString &title, const QString &text)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_inFlight = true;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                       QLatin1String(kService), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, timeout
    call << QStringLiteral("q718-config") << m_id << QStringLiteral("input-mouse") << title << text
         << QStringList() << QVariantMap() << kTimeoutMs;
    // Answered later; the window never waits for the desktop.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, text](QDBusPendingCallWatcher *w) {
                const QDBusPendingReply<uint> reply = *w;
                w->deleteLater();
                // Cleared before any queued send, so a later show() sends directly when nothing
                // was waiting.
                m_inFlight = false;
                if (reply.isError()) {
                    if (m_fallback)
                        m_fallback(title, text);
                } else {
                    // Kept as replaces_id for the next call; it stays 0 until a call first
                    // succeeds.
                    m_id = reply.value();
                }
                if (m_queued) {
                    m_queued = false;
                    send(m_queuedTitle, m_queuedText);
                }
            });
}
