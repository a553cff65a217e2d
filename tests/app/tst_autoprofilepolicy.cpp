/*
 * Drives AutoProfilePolicy through scripted events on a VirtualClock and compares the switches it
 * asks for with an expected list. Each row's event string is split on spaces, and each event calls
 * one policy method. After each event, check() asks due() for a switch and records it with the
 * clock's time. A wait moves the clock only to the wake-ups nextCheckMs() names inside the wait,
 * checking at each, and then to the wait's end. A recorded time is therefore the sum of the
 * earlier waits up to the wake-up where the switch fell due.
 */
#include "app/autoprofilepolicy.h"
#include "device/clock.h"

#include <QtTest>

// The switch policy as sequences of events on a virtual clock and the
// switches they cause, each written "<profile>@<ms>".
class TestAutoProfilePolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data();
    void sequences();
};

void TestAutoProfilePolicy::sequences_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("switches");

    // Events: focus:N (an application whose rule names profile N), focus:-
    // (no rule matches), wait:MS, block / unblock, absent / present,
    // hand:N (chosen by hand), done (the switch in flight ended), off / on.
    // Every run starts enabled on profile 0, chosen by hand.
    QTest::newRow("rule after holding 1 s") << "focus:2 wait:3000" << QStringList{"2@1000"};
    QTest::newRow("back to the manual profile after 5 s")
        << "focus:2 wait:1000 done focus:- wait:6000" << QStringList{"2@1000", "0@6000"};
    // The rule's profile would have fallen due at 1000 ms; leaving at 900 ms means no wake-up
    // inside the wait produced one.
    QTest::newRow("a short visit switches nothing")
        << "focus:2 wait:900 focus:- wait:6000" << QStringList{};
    QTest::newRow("the profile in use sends nothing") << "focus:0 wait:3000" << QStringList{};
    QTest::newRow("latest wins") << "focus:2 wait:500 focus:3 wait:3000" << QStringList{"3@1500"};
    // Traced: 2 falls due at 1000; focus:3 then waits through 3000 with nothing recorded; the
    // check right after done records 3 at 3000.
    QTest::newRow("one in flight; the next waits for it")
        << "focus:2 wait:1000 focus:3 wait:2000 done wait:1" << QStringList{"2@1000", "3@3000"};
    QTest::newRow("no switch while blocked; at once when unblocked")
        << "block focus:2 wait:4000 unblock wait:1" << QStringList{"2@4000"};
    QTest::newRow("mouse absent: on the next connect")
        << "absent focus:2 wait:2000 present" << QStringList{"2@2000"};
    // Traced: 2@1000, done and hand:1 at 1000; focus:3 at 11000 gives 3@12000; focus:- at 12000
    // brings back the hand's profile 1 five seconds later, at 17000.
    QTest::newRow("a choice by hand stays until the focus changes")
        << "focus:2 wait:1000 done hand:1 wait:10000 focus:3 wait:1000 done focus:- wait:6000"
        << QStringList{"2@1000", "3@12000", "1@17000"};
    QTest::newRow("returning within the hold keeps the rule's profile")
        << "focus:2 wait:1000 done focus:- wait:3000 focus:2 wait:6000" << QStringList{"2@1000"};
    QTest::newRow("off: the focus is ignored") << "off focus:2 wait:3000" << QStringList{};
    QTest::newRow("off while on a rule's profile brings the manual one back")
        << "focus:2 wait:1000 done off wait:1" << QStringList{"2@1000", "0@1000"};
}

void TestAutoProfilePolicy::sequences()
{
    QFETCH(QString, events);
    QFETCH(QStringList, switches);

    VirtualClock clock;
    AutoProfilePolicy policy(&clock);
    policy.setEnabled(true);
    policy.chosenByHand(0);
    QStringList seen;
    auto check = [&] {
        if (const std::optional<int> p = policy.due())
            seen << QStringLiteral("%1@%2").arg(*p).arg(clock.nowMs());
    };
    for (const QString &event : events.split(QLatin1Char(' '))) {
        const QString verb = event.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon; empty for words without one, which only the verbs
        // taking no argument are.
        const QString arg = event.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("focus")) {
            // "-" stands for a window no rule matches, passed as an empty optional.
            policy.focusChanged(arg == QLatin1String("-") ? std::nullopt
                                                          : std::optional<int>(arg.toInt()));
        } else if (verb == QLatin1String("wait")) {
            // Time passes in the steps the policy asks to be woken at.
            const qint64 end = clock.nowMs() + arg.toInt();
            for (;;) {
                const qint64 next = policy.nextCheckMs();
                // A wake-up not after the present would advance by zero and loop forever; one
                // after the wait's end belongs to later events.
                if (next <= clock.nowMs() || next > end)
                    break;
                clock.advance(int(next - clock.nowMs()));
                check();
            }
            // Landing exactly on the wait's end keeps later times the plain sum of the waits.
            clock.advance(int(end - clock.nowMs()));
        } else if (verb == QLatin1String("block") || verb == QLatin1String("unblock")) {
            policy.setBlocked(verb == QLatin1String("block"));
        } else if (verb == QLatin1String("absent") || verb == QLatin1String("present")) {
            policy.setMousePresent(verb == QLatin1String("present"));
        } else if (verb == QLatin1String("hand")) {
            policy.chosenByHand(arg.toInt());
        } else if (verb == QLatin1String("done")) {
            policy.switchFinished();
        } else if (verb == QLatin1String("off") || verb == QLatin1String("on")) {
            policy.setEnabled(verb == QLatin1String("on"));
        } else {
            // QFAIL returns from the test, so a misspelt event fails the row instead of being
            // skipped.
            QFAIL(qPrintable(QStringLiteral("unknown event ") + event));
        }
        // Checking after every event records switches an event causes at once, such as present at
        // 2000 giving 2@2000.
        check();
    }
    // Order and times must match exactly: an extra, missing or late switch fails the row.
    QCOMPARE(seen, switches);
}

QTEST_GUILESS_MAIN(TestAutoProfilePolicy)
#include "tst_autoprofilepolicy.moc"
