// What the transport knows the mouse holds: the checks before a setting
// goes out and what each outcome, answer and report makes known or unknown.
// The rules per command are written at their declarations in hidthread.h.

#include "device/transport.h"

#include "device/driver560.h"

namespace {
// Codes whose meaning the record needs beyond comparing bytes.
constexpr uchar kSelection = 0x02;  // active key matrix (553) or profile (560)
constexpr uchar kStage553 = 0x0B;   // current DPI stage, one for the mouse
constexpr uchar kStage560 = 0x04;   // current DPI stage per profile
constexpr int kFirstProfile560 = 1; // profiles of the repeated 560 commands
constexpr int kLastProfile560 = 4;
} // namespace

bool Transport::isModelFamily(bool family560) const
{
    return family560 == (m_model.family == QLatin1String(Driver560::kFamily));
}

bool Transport::mouseHolds(HeldItem item, const QByteArray &bytes) const
{
    return !m_resendAll && isModelFamily(item.family560) && m_held.holds(item, bytes);
}

void Transport::noteSent(HeldItem item, const QByteArray &bytes, bool ok)
{
    // The mouse reads a command of the other family as one of its own,
    // with another meaning: anything may have changed.
    if (!isModelFamily(item.family560)) {
        m_held.forgetAll();
        return;
    }
    // A transfer that failed part way may have left anything of the item.
    if (ok)
        m_held.acknowledge(item, bytes);
    else
        m_held.forget(item);
}

void Transport::noteAnswer(HeldItem item, const QByteArray &bytes)
{
    // The other family's reads are answered with zeros or not at all.
    if (isModelFamily(item.family560))
        m_held.acknowledge(item, bytes);
}

void Transport::noteSelection(bool family560, uchar selected, bool ok)
{
    const HeldItem item{family560, kSelection, 0};
    if (!isModelFamily(family560)) {
        m_held.forgetAll();
        return;
    }
    // A gun key on the mouse switches to its gun's matrix without a word to
    // the host, so on gun models the active one is never known.
    if (ok && !m_model.gun)
        m_held.acknowledge(item, heldBytes({selected}));
    else
        m_held.forget(item);
}

void Transport::noteReportedStage(uchar stage)
{
    if (!isModelFamily(true)) {
        m_held.acknowledge(HeldItem::of553(kStage553), heldBytes({stage}));
        return;
    }
    // Family 560 keeps a stage per profile and the button changes the
    // active profile's.
    const std::optional<QByteArray> active = m_held.held(HeldItem::of560(kSelection));
    const int p = active && active->size() == 1 ? uchar(active->at(0)) : 0;
    if (p < kFirstProfile560 || p > kLastProfile560) {
        m_held.forgetCommand(true, kStage560);
        return;
    }
    m_held.acknowledge(HeldItem::of560(kStage560, uchar(p)), heldBytes({uchar(p), stage}));
}
