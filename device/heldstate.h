#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QtGlobal>

#include <initializer_list>
#include <optional>

// One thing the mouse keeps that a command sets: the command's code (in its
// family) and, for commands that set one of several, the index among them
// (profile image, key matrix, macro slot, gun slot, profile of a repeated
// 560 command); 0 for commands that set one thing.
struct HeldItem
{
    bool family560 = false;
    uchar code = 0;
    uchar index = 0;

    static HeldItem of553(uchar code, uchar index = 0) { return {false, code, index}; }
    static HeldItem of560(uchar code, uchar index = 0) { return {true, code, index}; }
    quint32 key() const { return quint32(family560) << 16 | quint32(code) << 8 | index; }
};

// The bytes a setting command carries, as they are compared with what the
// mouse holds: the block's parameters after the code, then the data stage.
QByteArray heldBytes(std::initializer_list<uchar> params, const uchar *data = nullptr,
                     int dataLength = 0);

// What the mouse holds, as far as this connection knows: for each item the
// exact bytes of the last command that went through for it (or of the read
// that answered it), or nothing when it is unknown. A setting whose bytes
// the mouse already holds need not go out again.
//
// Knowing too little costs a transfer; knowing wrong leaves the mouse
// unlike its settings. So whoever is in doubt forgets. Safe to use from
// several threads: the report listener changes it from the pool.
class HeldState
{
public:
    // True when the mouse is known to hold exactly these bytes for the item.
    bool holds(HeldItem item, const QByteArray &bytes) const;
    // The bytes held for the item, or nothing when they are unknown.
    std::optional<QByteArray> held(HeldItem item) const;
    // The mouse took (or answered) these bytes for the item.
    void acknowledge(HeldItem item, const QByteArray &bytes);
    void forget(HeldItem item);
    // Forgets every index of one command.
    void forgetCommand(bool family560, uchar code);
    void forgetAll();

private:
    mutable QMutex m_mutex;
    QHash<quint32, QByteArray> m_items;
};
