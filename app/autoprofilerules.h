#pragma once

#include "platform/focussource.h"

#include <QList>
#include <QString>

#include <optional>

class QSettings;

// One rule: while an application whose name matches `app` (and, when set,
// whose window title matches `title`) has the focus, use stored profile
// number `profile`. Both are case-insensitive globs (*, ?, [...]) that must
// match the whole name.
struct AutoProfileRule
{
    QString app;
    QString title;
    int profile = 0;

    friend bool operator==(const AutoProfileRule &a, const AutoProfileRule &b)
    {
        return a.app == b.app && a.title == b.title && a.profile == b.profile;
    }
};

// The rules file, modules/setting/autoProfile.bin:
//   [autoProfile] enabled=true  manualProfile=0
//   [rules] size=2  1\app=cs2  1\profile=1  2\app=*minecraft*  2\title=...
// manualProfile is the profile last chosen by hand, which returns when no
// rule matches (also after a restart).
struct AutoProfileConfig
{
    bool enabled = false;
    std::optional<int> manualProfile;
    QList<AutoProfileRule> rules;
};

AutoProfileConfig readAutoProfileConfig(QSettings &file);
// Writes the whole configuration over what the file held.
void writeAutoProfileConfig(QSettings &file, const AutoProfileConfig &config);

bool globMatches(const QString &glob, const QString &text);
bool ruleMatches(const AutoProfileRule &rule, const FocusedWindow &window);

// The profile of the first rule that matches the window and names a profile
// in `profiles`; a rule naming a profile that no longer exists is skipped.
std::optional<int> matchingProfile(const QList<AutoProfileRule> &rules, const FocusedWindow &window,
                                   const QList<int> &profiles);
