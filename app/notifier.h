#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Short notices on the desktop (a profile switch, a DPI stage change): through
// the freedesktop notification service when the session has one, otherwise
// through `fallback` (the tray's balloon). At most one is shown at a time: a
// new notice replaces the one still on screen instead of stacking under it.
class Notifier : public QObject
{
    Q_OBJECT

public:
    explicit Notifier(std::function<void(const QString &, const QString &)> fallback,
                      QObject *parent = nullptr);

    void show(const QString &title, const QString &text);

    // The service's id of the notice on screen (0: none yet).
    uint shownId() const { return m_id; }

    static constexpr int kTimeoutMs = 3000;

private:
    void send(const QString &title, const QString &text);

    std::function<void(const QString &, const QString &)> m_fallback;
    uint m_id = 0;
    // A notice is on its way: the next one waits for its id, so that it
    // replaces it, and only the latest waiting one is sent.
    bool m_inFlight = false;
    bool m_queued = false;
    QString m_queuedTitle;
    QString m_queuedText;
};
