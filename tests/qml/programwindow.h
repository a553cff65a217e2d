#pragma once

#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/demomouse.h"
#include "device/virtualmouse.h"
#include "tests/support/programfolder.h"

#include <QQuickItem>
#include <QSettings>
#include <QTest>

#include <memory>

// The program's own window with the real interface, on a virtual mouse of
// the shipped model (family 560) with a virtual clock, in a temporary copy
// of the shipped settings that is the working directory while it lives.
// Edit the copy through filePath() before start(), which connects the mouse
// as the program does and waits for the main screen.
struct ProgramWindow
{
    ProgramWindow() { folder.makeCurrent(); }

    ~ProgramWindow()
    {
        if (window)
            window->hid().stopReportListener();
        window.reset();
        mouse.reset();
    }

    QString filePath(const QString &relative) const { return folder.filePath(relative); }

    // True once the mouse is connected, the start-up picture has made way
    // for the main screen and input is enabled again.
    bool start()
    {
        QSettings config(folder.configPath(), QSettings::IniFormat);
        mouse = makeDemoMouse(config, &clock);
        window = std::make_unique<Widget>();
        window->hid().setBackend(mouse.get());
        window->hid().setClock(&clock);
        view = window->view();
        if (!view)
            return false;
        window->show();
        window->checkDevice();
        root = view->rootObject();
        return window->isConnected() && root &&
               QTest::qWaitFor([this] { return root->property("mainScreenUp").toBool(); }, 5000) &&
               QTest::qWaitFor([this] { return view->isEnabled(); }, 5000);
    }

    ProgramFolder folder;
    VirtualClock clock;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<Widget> window;
    myQQuickView *view = nullptr;
    QQuickItem *root = nullptr;
};
