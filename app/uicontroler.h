#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class Hid_Thread;
class QWidget;
class myQQuickView;

// Turns the main window into a frameless, translucent canvas for the QML
// interface: builds the view, publishes the objects the interface talks to
// ("ui_View", "hid", "ui_Ctl") and afterwards lets the interface move,
// minimise and hide the window and lock its input for a while.
//
// Created without parent by the main window, which releases it with
// deleteLater(). Every slot does nothing until setupWindow() has run.
class Ui_Controler : public QObject
{
    Q_OBJECT

public:
    explicit Ui_Controler(QObject *parent = nullptr);

    // Sets the window up once: flags, translucency, the view with the
    // interface and its context properties, size and title. device is the
    // window's device protocol object, published to the interface as "hid"
    // (null publishes nothing usable, for tests without a device).
    void setupWindow(QWidget *window, Hid_Thread *device = nullptr);

    // The interface the view loads: qrc:modules/qml/main.qml unless a test
    // put a recording stand-in in its place before building the window.
    static QUrl interfaceSource();
    static void setInterfaceSource(const QUrl &source);

    QWidget *mainWindow() const { return window; }
    myQQuickView *quickView() const { return view; }

public Q_SLOTS:
    void onMinimize();
    void onClose();
    void onXChanged(int dx);
    void onYChanged(int dy);
    void setBusy(int busyTime);
    void setBusy();

private:
    QPointer<QWidget> window;
    myQQuickView *view = nullptr;
};
