/*
 * Builds the three texts shown when mice of the device table are attached but cannot be opened: a
 * title, a short tray balloon with the two commands to run, and a longer detail that also names
 * each device. Both texts embed the running program's path in the install command, so the commands
 * can be pasted as they are.
 */
#include "app/accessdenied.h"

#include <QStringList>

namespace {

const char kRulesFile[] = "/etc/udev/rules.d/70-q718-config.rules";

QString installCommand(const QString &program)
{
    // Example: program /usr/bin/prog gives "/usr/bin/prog --print-udev-rules | sudo tee <rules
    // file>"; tee runs as root and writes the printed rules, which a plain shell redirect could
    // not.
    return QStringLiteral("%1 --print-udev-rules | sudo tee %2")
        .arg(program, QLatin1String(kRulesFile));
}

const QString kApplyCommand =
    QStringLiteral("sudo udevadm control --reload && sudo udevadm trigger");

} // namespace

AccessDeniedNotice accessDeniedNotice(const QList<DeviceEntry> &denied, const QString &program)
{
    // One table entry per usage may share a node: each node is named once.
    QStringList devices;
    for (const DeviceEntry &e : denied) {
        // Each id is zero-padded to four lowercase hex digits: vid 0x1a2b, pid 0xc give "USB
        // 1a2b:000c at <path>".
        const QString device = QStringLiteral("USB %1:%2 at %3")
                                   .arg(e.vid, 4, 16, QLatin1Char('0'))
                                   .arg(e.pid, 4, 16, QLatin1Char('0'))
                                   .arg(e.path);
        if (!devices.contains(device))
            devices << device;
    }

    AccessDeniedNotice n;
    n.title = QStringLiteral("Mouse found, but no access");
    n.balloon = QStringLiteral("The mouse is connected, but this user may not open it (permission "
                               "denied). Install the udev rule: %1, then %2.")
                    .arg(installCommand(program), kApplyCommand);
    n.detail =
        QStringLiteral(
            "The mouse is connected (%1), but this user may not open it: permission denied.\n"
            "A udev rule gives the user of the desktop session access to it. Install the rule "
            "and let udev apply it:\n"
            "    %2\n"
            "    %3\n"
            "An installed package brings the rule in /usr/lib/udev/rules.d/70-q718-config.rules; "
            "then the second command is enough. The mouse is looked for again as soon as udev has "
            "applied the rule.")
            .arg(devices.join(QStringLiteral(", ")), installCommand(program), kApplyCommand);
    return n;
}
