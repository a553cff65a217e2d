#pragma once

#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/connectsequence.h"
#include "device/hidthread.h"
#include "device/virtualmouse.h"
#include "tests/device/commandrig.h"
#include "tests/support/programfolder.h"

#include <QSettings>
#include <QStringList>
#include <QTest>

#include <memory>

// A bridge view driving a virtual mouse on a virtual clock, in a program
// folder of its own: a copy of the shipped modules/ whose configuration
// carries the model asked for, and whose first profile carries a firmware
// key matrix that shows where each byte goes ([0x20 + n, 0x30 + n,
// 0x40 + n, 0x50 + n] for position n). The mouse is connected with the
// program's connect sequence (the DPI button reports switched on, not
// followed; what the model's driver mirrors read).
struct BridgeRig
{
    struct Model
    {
        bool family560 = false;
        bool gun = false;
        bool colorful = false;
        bool is55328 = false;
    };

    explicit BridgeRig(const Model &m)
        : model(m), root({QStringLiteral("setting")}), mouse(CommandRig::mouseEntry(), &clock)
    {
        QVERIFY(root.isValid());
        {
            QSettings config(root.configPath(), QSettings::IniFormat);
            config.setValue("mouse/icType", model.family560 ? "560" : "553");
            config.setValue("mouse/isGun", model.gun);
            config.setValue("mouse/isColorful", model.colorful);
            config.setValue("mouse/is55328", model.is55328);
            QSettings profile(root.filePath(QStringLiteral("modules/setting/p1.bin")),
                              QSettings::IniFormat);
            for (int n = 0; n < 16; ++n) {
                profile.setValue(QStringLiteral("mouseFwKeyMatrix/%1").arg(n),
                                 QStringList{QString::number(0x20 + n), QString::number(0x30 + n),
                                             QString::number(0x40 + n), QString::number(0x50 + n)});
            }
        }

        root.makeCurrent();

        mouse.setFamily(model.family560 ? VirtualMouse::Family::F560 : VirtualMouse::Family::F553);
        hid.setBackend(&mouse);
        hid.setClock(&clock);
        DeviceEntry entry = CommandRig::mouseEntry();
        entry.path = QString::fromLatin1(mouse.commandPath());
        entry.path2 = QString::fromLatin1(mouse.eventPath());
        hid.setDeviceTable({entry});
        hid.setCurrentIndex(0);

        view = std::make_unique<myQQuickView>();
        view->setHid(&hid);
        runConnectSequence(hid, 0, DpiReports::SwitchOn);
        clearRecords();
    }

    // The view goes before its folder.
    ~BridgeRig() { view.reset(); }

    // Forgets what was sent so far.
    void clearRecords()
    {
        mouse.trace().restart();
        clock.clearPauses();
        blockMark = mouse.receivedBlocks().size();
        dataMark = mouse.receivedData().size();
    }

    // Command blocks received since the last clearRecords(), without their
    // checksum byte, as "0c 01 80 00 00 00 00".
    QStringList blocks() const
    {
        QStringList out;
        for (const QByteArray &b : mouse.receivedBlocks().mid(blockMark))
            out << QString::fromLatin1(b.left(7).toHex(' '));
        return out;
    }

    // Data stages received since the last clearRecords().
    QList<QByteArray> data() const { return mouse.receivedData().mid(dataMark); }

    Model model;
    ProgramFolder root;
    VirtualClock clock;
    VirtualMouse mouse;
    Hid_Thread hid;
    std::unique_ptr<myQQuickView> view;
    qsizetype blockMark = 0;
    qsizetype dataMark = 0;
};
