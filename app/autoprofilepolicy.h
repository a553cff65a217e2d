#pragma once

#include <QtGlobal>

#include <optional>

class Clock;

// When the profile follows the focused application: a focus change must
// hold for a while before it switches (1 s towards a rule's profile, 5 s
// back to the profile chosen by hand), so that alt-tabbing through windows
// does not make the mouse write its flash at every step. Only one switch is
// in flight at a time and the latest focus wins; nothing is switched while
// the window has unsaved edits or a screen open, nor while the mouse is
// absent (it happens on the next connect); a switch to the profile already
// in use sends nothing.
//
// A pure state machine on a Clock: the caller feeds it what happens and asks
// due() whenever the clock may have passed nextCheckMs().
class AutoProfilePolicy
{
public:
    static constexpr int kToRuleMs = 1000;
    static constexpr int kToManualMs = 5000;

    explicit AutoProfilePolicy(const Clock *clock) : m_clock(clock) {}

    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // The focused application changed: ruleProfile is the profile its rule
    // names, or none when no rule matches (the manual profile returns).
    void focusChanged(std::optional<int> ruleProfile);
    // The profile in use now, as the program last set it.
    void setActiveProfile(int profile) { m_active = profile; }
    // The user chose a profile by hand: it becomes the manual profile and
    // stays until the focus changes again.
    void chosenByHand(int profile);
    int manualProfile() const { return m_manual; }
    void setManualProfile(int profile) { m_manual = profile; }
    // Unsaved edits or a screen open in the window.
    void setBlocked(bool blocked) { m_blocked = blocked; }
    void setMousePresent(bool present) { m_mousePresent = present; }
    // The switch that due() handed out is done (or failed).
    void switchFinished();

    // The profile to switch to now, if any; from then on that switch is in
    // flight until switchFinished().
    std::optional<int> due();
    // When due() may next have something: the clock time in ms, or -1 when
    // nothing waits on time (only an event can make a switch due).
    qint64 nextCheckMs() const;

private:
    std::optional<int> wanted() const;

    const Clock *m_clock;
    bool m_enabled = false;
    bool m_blocked = false;
    bool m_mousePresent = true;
    bool m_inFlight = false;
    // The focus decided something that is not yet done.
    bool m_pending = false;
    std::optional<int> m_ruleProfile;
    qint64 m_focusAt = 0;
    int m_active = -1;
    int m_manual = 0;
};
