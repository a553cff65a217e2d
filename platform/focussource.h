#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The window that has the keyboard focus, as far as the desktop tells: its
// class and instance (WM_CLASS on X11), the base name of its program's
// executable, its app id (Wayland) and its title. Fields the desktop does not
// tell are empty.
struct FocusedWindow
{
    QString windowClass;
    QString instance;
    QString executable;
    QString appId;
    QString title;

    bool isEmpty() const
    {
        return windowClass.isEmpty() && instance.isEmpty() && executable.isEmpty() &&
               appId.isEmpty() && title.isEmpty();
    }
    // The name a user knows the application by, for lists.
    QString name() const
    {
        for (const QString &s : {appId, windowClass, executable, instance})
            if (!s.isEmpty())
                return s;
        return title;
    }
    friend bool operator==(const FocusedWindow &a, const FocusedWindow &b)
    {
        return a.windowClass == b.windowClass && a.instance == b.instance &&
               a.executable == b.executable && a.appId == b.appId && a.title == b.title;
    }
};

// Learns which window has the focus and reports every change. One backend
// per kind of session, chosen by makeFocusSource(); none blocks the GUI
// thread.
class FocusSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // What the desktop lets the program see.
    enum class Coverage
    {
        Everything, // every application's window
        X11Only,    // the windows of X11 applications only (XWayland on Wayland)
        Nothing,    // no window manager tells the focused window
    };

    // Whether focus changes are seen at all.
    virtual bool isWatching() const = 0;
    virtual Coverage coverage() const = 0;

Q_SIGNALS:
    void focusChanged(const FocusedWindow &window);
};

// The backend for this session, watching already; never null (a source
// that sees nothing says so in coverage()). Chosen from XDG_SESSION_TYPE and
// DISPLAY.
Q_DECLARE_METATYPE(FocusedWindow)

std::unique_ptr<FocusSource> makeFocusSource(QObject *parent = nullptr);
