#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class Hid_Thread;
class QWidget;
class QWindow;
class myQQuickView;

// Turns the main window into a frameless, translucent canvas for the QML
// interface: builds the view, publishes the objects the interface talks to
// ("ui_View", "hid", "ui_Ctl") and afterwards lets the interface move,
// minimise and hide the window and lock its input for a while.
//
// Created without parent by the main window, which releases it with
// deleteLater(). Every slot does nothing until setupWindow() has run.
class Ui_Controller : public QObject
{
    Q_OBJECT

public:
    explicit Ui_Controller(QObject *parent = nullptr);

    // Sets the window up once: flags, translucency, the view with the
    // interface and its context properties, size and title. device is the
    // window's device protocol object, published to the interface as "hid"
    // (null publishes nothing usable, for tests without a device).
    void setupWindow(QWidget *window, Hid_Thread *device = nullptr);

    // The interface the view loads: qrc:modules/qml/main.qml unless a test
    // put a recording stand-in in its place before building the window.
    static QUrl interfaceSource();
    static void setInterfaceSource(const QUrl &source);

    myQQuickView *quickView() const { return view; }

    // Starts the window system's interactive move of the window; true when
    // the window system took the drag over. Set from the platform's name
    // (QWindow::startSystemMove() on Wayland, none elsewhere); tests put a
    // stand-in. A null one leaves every drag to onXChanged()/onYChanged().
    using SystemMove = std::function<bool(QWindow *)>;
    void setSystemMove(SystemMove move) { systemMove = std::move(move); }

public Q_SLOTS:
    void onMinimize();
    void onClose();
    // The background was pressed: a drag of the window may follow. Where the
    // window system moves windows itself, the drag is handed to it at its
    // first offset, and its offsets are then ignored; a press that does not
    // move starts nothing.
    void onDragPressed();
    void onXChanged(int dx);
    void onYChanged(int dy);
    void setBusy(int busyTime);
    void setBusy();

private:
    // True when the window system has the drag (asked at its first offset).
    bool dragTakenOver();

    QPointer<QWidget> window;
    myQQuickView *view = nullptr;
    SystemMove systemMove;
    bool dragPressed = false;  // pressed, no offset yet
    bool systemMoving = false; // the window system moves the window
};
