#pragma once

#include "device/deviceentry.h"

#include <QList>

class HidBackend;
class QSettings;
class Transport;

// The device table and detection: which supported devices are attached (by
// enumerating through the HID backend), and which of them answers the link
// check. The transport sends to the entries of this table and clears the
// path of an interface it cannot open; the report listener reads the event
// paths. Used on the GUI thread only.
class DeviceDetector
{
public:
    const QList<DeviceEntry> &table() const { return m_table; }
    void setTable(const QList<DeviceEntry> &table) { m_table = table; }
    // Entry index, or null when there is none.
    DeviceEntry *entry(int index);

    // Reads the table from the configuration and finds the attached
    // interfaces of every entry (paths set, later matches win); replaces the
    // current table.
    void loadTable(QSettings &config, HidBackend &backend);
    // Index of the first entry with a command path that passes the link
    // check, or -1.
    int findAnsweringDevice(Transport &transport);
    // Makes entry index current, loads its secrecy code and sends 00H with
    // four random bytes; true when the answer echoes them (or when the link
    // stayed busy or another program kept the device lock: a transfer is
    // running, so the device is there).
    bool checkLink(Transport &transport, int index);

    // The entries (with their command path) whose command interface could
    // not be opened for lack of permission since the last
    // findAnsweringDevice() began: attached, but out of this user's reach.
    const QList<DeviceEntry> &accessDenied() const { return m_accessDenied; }
    void noteAccessDenied(const DeviceEntry &entry) { m_accessDenied.append(entry); }

private:
    QList<DeviceEntry> m_table;
    QList<DeviceEntry> m_accessDenied;
};
