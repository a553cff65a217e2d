#include "app/autoprofilepolicy.h"

#include "device/clock.h"

void AutoProfilePolicy::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Turned off, the profile chosen by hand comes back at once; turned
    // on, what is focused counts from now.
    m_pending = true;
    m_focusAt = enabled ? m_clock->nowMs() : m_clock->nowMs() - kToManualMs;
    if (!enabled)
        m_ruleProfile.reset();
}

void AutoProfilePolicy::focusChanged(std::optional<int> ruleProfile)
{
    if (!m_enabled)
        return;
    m_ruleProfile = ruleProfile;
    m_focusAt = m_clock->nowMs();
    m_pending = true;
}

void AutoProfilePolicy::chosenByHand(int profile)
{
    m_manual = profile;
    m_active = profile;
    m_pending = false;
}

void AutoProfilePolicy::switchFinished()
{
    m_inFlight = false;
}

std::optional<int> AutoProfilePolicy::wanted() const
{
    if (!m_pending)
        return std::nullopt;
    const int hold = m_ruleProfile ? kToRuleMs : kToManualMs;
    if (m_clock->nowMs() - m_focusAt < hold)
        return std::nullopt;
    return m_ruleProfile ? *m_ruleProfile : m_manual;
}

std::optional<int> AutoProfilePolicy::due()
{
    if (m_inFlight || m_blocked || !m_mousePresent)
        return std::nullopt;
    // Turned off, only the return to the manual profile is left to do.
    if (!m_enabled && m_ruleProfile)
        return std::nullopt;
    const std::optional<int> profile = wanted();
    if (!profile)
        return std::nullopt;
    m_pending = false;
    if (*profile == m_active)
        return std::nullopt;
    m_inFlight = true;
    m_active = *profile;
    return profile;
}

qint64 AutoProfilePolicy::nextCheckMs() const
{
    if (!m_pending)
        return -1;
    return m_focusAt + (m_ruleProfile ? kToRuleMs : kToManualMs);
}
