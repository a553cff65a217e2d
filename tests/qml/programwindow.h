#pragma once

#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/virtualmouse.h"
#include "tests/bridge/bridgerig.h"

#include <QDir>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program's own window with the real interface, on a virtual mouse of
// the shipped model (family 560) with a virtual clock, in a temporary copy
// of the shipped settings that is the working directory while it lives.
// Edit the copy through filePath() before start(), which connects the mouse
// as the program does and waits for the main screen.
struct ProgramWindow
{
    ProgramWindow() : previousDir(QDir::currentPath())
    {
        for (const char *sub : {"setting", "i18n", "gun"}) {
            BridgeRig::copyTree(QStringLiteral(Q718_SOURCE_DIR "/modules/") + QLatin1String(sub),
                                filePath(QStringLiteral("modules/") + QLatin1String(sub)));
        }
        QDir::setCurrent(folder.path());
    }

    ~ProgramWindow()
    {
        if (window)
            window->hid().stopReportListener();
        window.reset();
        mouse.reset();
        QDir::setCurrent(previousDir);
    }

    QString filePath(const QString &relative) const { return folder.filePath(relative); }

    // True once the mouse is connected, the start-up picture has made way
    // for the main screen and input is enabled again.
    bool start()
    {
        QSettings config(filePath(QStringLiteral("modules/setting/apConfig.bin")),
                         QSettings::IniFormat);
        mouse = std::make_unique<VirtualMouse>(readDeviceTable(config).value(0), &clock);
        mouse->setFamily(VirtualMouse::Family::F560);
        window = std::make_unique<Widget>();
        window->hid().setBackend(mouse.get());
        window->hid().setClock(&clock);
        view = window->findChild<myQQuickView *>(QStringLiteral("ui_View"));
        if (!view)
            return false;
        window->show();
        window->checkDevice();
        root = view->rootObject();
        return window->isConnected() && root &&
               QTest::qWaitFor([this] { return root->property("mainScreenUp").toBool(); }, 5000) &&
               QTest::qWaitFor([this] { return view->isEnabled(); }, 5000);
    }

    QTemporaryDir folder;
    QString previousDir;
    VirtualClock clock;
    std::unique_ptr<VirtualMouse> mouse;
    std::unique_ptr<Widget> window;
    myQQuickView *view = nullptr;
    QQuickItem *root = nullptr;
};
