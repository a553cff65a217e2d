/*
 * Reads and writes the automatic-profile settings through QSettings and decides which rule matches
 * a focused window. Reading drops rules that cannot match and caps their count, while writing
 * replaces the whole rules array. Matching turns each glob into an anchored, case-insensitive
 * regular expression and tries it on the window's class, instance, executable and app id, then on
 * the title when the rule sets one.
 */
#include "app/autoprofilerules.h"

#include <QRegularExpression>
#include <QSettings>

namespace {
// A damaged file could hold any number; more rules than anyone writes by
// hand are not read.
constexpr int kMaxRules = 200;
} // namespace

AutoProfileConfig readAutoProfileConfig(QSettings &file)
{
    AutoProfileConfig config;
    // Only the exact text "true" turns it on; any other value, or a missing key, reads as off.
    config.enabled =
        file.value(QStringLiteral("autoProfile/enabled")).toString() == QLatin1String("true");
    bool ok = false;
    const int manual = file.value(QStringLiteral("autoProfile/manualProfile")).toInt(&ok);
    // A missing, non-numeric or negative value leaves manualProfile empty, so the caller falls
    // back to the profile in use.
    if (ok && manual >= 0)
        config.manualProfile = manual;
    // The size from the file is clamped: a negative size reads nothing, and size=500 reads only
    // the first 200 entries.
    const int size = qBound(0, file.beginReadArray(QStringLiteral("rules")), kMaxRules);
    for (int i = 0; i < size; ++i) {
        file.setArrayIndex(i);
        AutoProfileRule rule;
        rule.app = file.value(QStringLiteral("app")).toString().trimmed();
        rule.title = file.value(QStringLiteral("title")).toString().trimmed();
        rule.profile = file.value(QStringLiteral("profile")).toInt(&ok);
        // A rule without an application or a profile number cannot match.
        if (!rule.app.isEmpty() && ok && rule.profile >= 0)
            config.rules << rule;
    }
    file.endArray();
    return config;
}

void writeAutoProfileConfig(QSettings &file, const AutoProfileConfig &config)
{
    file.setValue(QStringLiteral("autoProfile/enabled"),
                  config.enabled ? QStringLiteral("true") : QStringLiteral("false"));
    if (config.manualProfile)
        file.setValue(QStringLiteral("autoProfile/manualProfile"), *config.manualProfile);
    else
        file.remove(QStringLiteral("autoProfile/manualProfile"));
    // Clearing the group first matters because an empty title is not written: without it, a title
    // left at that index by an earlier rule would be read back with the new one.
    file.remove(QStringLiteral("rules"));
    file.beginWriteArray(QStringLiteral("rules"), int(config.rules.size()));
    for (int i = 0; i < config.rules.size(); ++i) {
        file.setArrayIndex(i);
        const AutoProfileRule &rule = config.rules.at(i);
        file.setValue(QStringLiteral("app"), rule.app);
        if (!rule.title.isEmpty())
            file.setValue(QStringLiteral("title"), rule.title);
        file.setValue(QStringLiteral("profile"), rule.profile);
    }
    file.endArray();
}

// The glob as a whole-text pattern. Qt's own conversion treats "/" as a
// path separator that "*" does not cross; a window title is no path.
static QString globPattern(const QString &glob)
{
    QString out;
    for (int i = 0; i < glob.size(); ++i) {
        const QChar c = glob.at(i);
        if (c == QLatin1Char('*')) {
            out += QLatin1String(".*");
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            // The search starts at i + 2 so that a "]" right after "[" belongs to the set, as in
            // shell globs: "[]a]" matches "]" or "a". With no closing bracket the "[" is taken
            // literally.
            const int end = glob.indexOf(QLatin1Char(']'), i + 2);
            if (end < 0) {
                out += QLatin1String("\\[");
                continue;
            }
            QString set = glob.mid(i + 1, end - i - 1);
            // A leading "!" negates the set: "[!0-9]" becomes "[^0-9]".
            if (set.startsWith(QLatin1Char('!')))
                set[0] = QLatin1Char('^');
            // Backslashes are doubled so they stay literal inside the regular expression's class.
            set.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            out += QLatin1Char('[') + set + QLatin1Char(']');
            i = end;
        } else {
            out += QRegularExpression::escape(QString(c));
        }
    }
    // Example: "fire*.exe" becomes "fire.*\.exe", wrapped so it must match the whole text;
    // "Firefox.exe" then matches, case being ignored.
    return QRegularExpression::anchoredPattern(out);
}

bool globMatches(const QString &glob, const QString &text)
{
    // An empty glob or empty text never matches, so a window field that is not set cannot satisfy
    // a rule.
    if (glob.isEmpty() || text.isEmpty())
        return false;
    const QRegularExpression re(globPattern(glob), QRegularExpression::CaseInsensitiveOption);
    // A pattern that does not compile, such as one from an odd set, matches nothing.
    return re.isValid() && re.match(text).hasMatch();
}

bool ruleMatches(const AutoProfileRule &rule, const FocusedWindow &window)
{
    const bool app =
        globMatches(rule.app, window.windowClass) || globMatches(rule.app, window.instance) ||
        globMatches(rule.app, window.executable) || globMatches(rule.app, window.appId);
    // A rule without a title accepts any title of a matching application.
    return app && (rule.title.isEmpty() || globMatches(rule.title, window.title));
}

std::optional<int> matchingProfile(const QList<AutoProfileRule> &rules, const FocusedWindow &window,
                                   const QList<int> &profiles)
{
    for (const AutoProfileRule &rule : rules) {
        // Order decides: the first listed rule that matches wins, and a rule whose profile is not
        // in the list is passed over without ending the search.
        if (profiles.contains(rule.profile) && ruleMatches(rule, window))
            return rule.profile;
    }
    return std::nullopt;
}
