#pragma once

#include <QtGlobal>

#include <array>

// The two lookups that turn what a low-level keyboard hook delivers into a HID
// usage: scan code (plus the extended flag) to Windows virtual key, and virtual
// key to usage. Working from the scan code makes the result follow the physical
// key, whatever keyboard layout is active. A key that is in neither table
// reads as 0, which means "not a key we report".
class KeyTables
{
public:
    // Virtual key of a scan-table key, where key = scan code * 256 + E and E is
    // 1 for an extended key. Anything outside the table, including E > 1 and
    // scan codes above 255, gives 0.
    quint8 virtualKey(int key) const
    {
        const int scan = key >> 8;
        const int extended = key & 0xFF;
        if (key < 0 || scan > 0xFF || extended > 1)
            return 0;
        return m_scan[(scan << 1) | extended];
    }
    quint8 virtualKey(int scanCode, bool extended) const
    {
        return virtualKey(scanCode * 256 + (extended ? 1 : 0));
    }
    // HID usage of a virtual key; 0 for a key outside the table.
    quint8 usage(int virtualKey) const
    {
        return virtualKey >= 0 && virtualKey <= 0xFF ? m_usage[virtualKey] : 0;
    }

private:
    friend KeyTables buildKeyTables(bool layoutFlag);
    std::array<quint8, 512> m_scan{}; // index (scan code << 1) | E
    std::array<quint8, 256> m_usage{};
};

// Builds both tables. layoutFlag chooses the usage of virtual key 0xDC (the key
// next to Enter or left Shift on many layouts): 0x31 when false, 0x32 when true.
KeyTables buildKeyTables(bool layoutFlag);
