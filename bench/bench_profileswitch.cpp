// What a profile change costs on the wire, before and after the device
// object leaves out what the mouse already holds.
//
//     bench_profileswitch
//
// For both command families, with and without gun slots, the real interface
// (main.qml on the real bridge) changes between the profile in use and one
// that is (a) identical, (b) differs only in the DPI stages, (c) only in the
// lighting, (d) only in the report rate, (e) only in one button, (f) in all
// of these. It runs on the virtual mouse with the virtual clock, so the
// protocol time is the sum of the pauses the protocol asks for, the same on
// every run.
//
// Each change starts with the mouse holding the profile in use and the
// device object knowing it (the change there and back has run once).
// "before" sends everything, as the program did before the record of what
// the mouse holds (Hid_Thread::setResendAll); "after" is the program now.
// The bound is the protocol time of the commands of the "before" run that
// change the mouse: found by comparing the virtual mouse's memory before
// and after each command, not by the record under test. Counted in the
// bound as well are the commands that are not settings kept by the mouse:
// the selection of the active key matrix or profile, an action that gun
// models also take themselves with their gun keys, and the second of the
// two colour-table commands family 553 is sent together.
//
// The last line reads "profile change, DPI only: <S> s (goal <= 3)" for the
// 560 gun model. Exit status 1 when a case sends more than its bound, takes
// longer than before, sends less than its bound (something the mouse lacked
// stayed out), or that line misses its goal.

#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/connectsequence.h"
#include "device/demomouse.h"
#include "device/hidthread.h"
#include "tests/device/forwardingbackend.h"
#include "tests/support/privatedesktop.h"
#include "tests/support/programfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr double kDpiGoalSeconds = 3.0;
// Family 553 is sent its colour table twice in a row.
constexpr uchar kColourTable553 = 0x10;

// The mouse's memory, all of it, as one byte string.
QByteArray memoryOf(const VirtualMouse &m)
{
    QByteArray all;
    for (int p = 1; p <= 4; ++p) {
        all.append(char(m.reportRate(p)));
        all.append(char(m.dpiStage(p)));
    }
    all.append(char(m.currentKeyMatrix()));
    all.append(char(m.currentProfile()));
    all += m.keyboardOptions();
    for (int s = 0; s < VirtualMouse::kGunSlotCount; ++s)
        all += m.gunData(s);
    all += m.fixedLedColor() + m.lightingEffect() + m.zoneColors();
    all.append(char(m.colorType()));
    all += m.dpiSet();
    all.append(char(m.dpiStageCount()));
    for (int n = 1; n <= VirtualMouse::kKeyMatrixCount; ++n)
        all += m.keyMatrix(n);
    for (int n = 1; n <= VirtualMouse::kMacroCount; ++n)
        all += m.macro(n);
    for (int n = 0; n < VirtualMouse::kImageCount; ++n)
        all += m.profileImage(n);
    return all;
}

// Notes, at every command report, the mouse's memory and the protocol time
// so far, so that each command's pauses and effect can be told afterwards.
class CommandMeter : public ForwardingBackend
{
public:
    CommandMeter(VirtualMouse &mouse, VirtualClock &clock, bool family553)
        : ForwardingBackend(mouse), m_mouse(mouse), m_clock(clock), m_family553(family553)
    {
    }

    struct Mark
    {
        QByteArray block; // plain, as the mouse took it
        QByteArray memory;
        qint64 pausedMs = 0;
    };

    void start() { m_marks.clear(); }
    // The protocol time of the commands that change the mouse (see the
    // file's head), from the marks since start() up to now.
    qint64 boundMs() const
    {
        qint64 bound = 0;
        bool previousCounted = false;
        for (int i = 0; i < m_marks.size(); ++i) {
            const Mark &m = m_marks.at(i);
            const QByteArray memoryAfter =
                i + 1 < m_marks.size() ? m_marks.at(i + 1).memory : memoryOf(m_mouse);
            const qint64 pausedAfter =
                i + 1 < m_marks.size() ? m_marks.at(i + 1).pausedMs : m_clock.pausedMs();
            const uchar code = uchar(m.block.at(0));
            const bool selection = code == 0x02;
            const bool repeat = m_family553 && code == kColourTable553 && i > 0 &&
                                m.block == m_marks.at(i - 1).block;
            const bool counted =
                memoryAfter != m.memory || selection || (repeat && previousCounted);
            if (counted)
                bound += pausedAfter - m.pausedMs;
            previousCounted = counted;
        }
        return bound;
    }

    int sendFeatureReport(HidHandle *h, const uchar *d, int l) override
    {
        Mark mark;
        mark.memory = memoryOf(m_mouse);
        mark.pausedMs = m_clock.pausedMs();
        const int sent = ForwardingBackend::sendFeatureReport(h, d, l);
        mark.block = m_mouse.receivedBlocks().value(m_mouse.receivedBlocks().size() - 1);
        if (!mark.block.isEmpty())
            m_marks.append(mark);
        return sent;
    }

private:
    VirtualMouse &m_mouse;
    VirtualClock &m_clock;
    const bool m_family553;
    QList<Mark> m_marks;
};

struct Cost
{
    int writes = 0;
    qint64 bytes = 0;
    qint64 pausedMs = 0;
};

// Setting commands and bytes sent since the trace began.
Cost costOf(VirtualMouse &mouse, int blocksBefore, qint64 pausedMs)
{
    Cost c;
    const QList<QByteArray> blocks = mouse.receivedBlocks();
    for (int i = blocksBefore; i < blocks.size(); ++i) {
        const uchar code = uchar(blocks.at(i).at(0));
        if (code != 0x00 && code < 0x80)
            ++c.writes;
    }
    for (const QString &line : mouse.trace().lines()) {
        if (line.section(QLatin1Char(' '), 1, 1) == QLatin1String(">"))
            c.bytes += line.section(QLatin1Char(' '), 3).split(QLatin1Char(' ')).size();
    }
    c.pausedMs = pausedMs;
    return c;
}

struct Case
{
    const char *name;
    // Changes a copy of the profile in use into the other profile.
    std::function<void(QSettings &)> change;
};

void dpi(QSettings &p)
{
    p.setValue("mouse/dpiValueArray",
               QStringList{"400", "1000", "1600", "3200", "6400", "8000", "12000", "16000"});
}
void lighting(QSettings &p)
{
    p.setValue("mouse/lightValue", QStringList{"2", "2", "4"});
    QStringList colours = p.value("mouse/colorValue").toStringList();
    colours[0] = "0";
    colours[2] = "255";
    p.setValue("mouse/colorValue", colours);
}
void rate(QSettings &p)
{
    p.setValue("mouse/reportRate", "1");
}
void button(QSettings &p)
{
    p.setValue("mouseKeyMatrix/3", QStringList{"0", "0", "243", "0"});
}

const Case kCases[] = {
    {"(a) identical", [](QSettings &) {}},
    {"(b) DPI only", dpi},
    {"(c) lighting only", lighting},
    {"(d) report rate only", rate},
    {"(e) one button only", button},
    {"(f) everything",
     [](QSettings &p) {
         dpi(p);
         lighting(p);
         rate(p);
         button(p);
     }},
};
constexpr int kCaseCount = int(sizeof kCases / sizeof kCases[0]);

struct Model
{
    const char *family;
    bool gun;
};

QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 3);
}

// Runs the cases on one model; returns false when a goal was missed, and
// the DPI-only time after in dpiAfterMs.
bool runModel(const Model &model, qint64 &dpiAfterMs)
{
    ProgramFolder folder;
    QSettings config(folder.configPath(), QSettings::IniFormat);
    config.setValue("mouse/icType", model.family);
    config.setValue("mouse/isGun", model.gun);
    config.setValue("mouse/is55328", false);
    config.sync();
    // Profile 0 is the one in use; profile n the case n.
    const QString profiles = folder.filePath("modules/setting/p%1.bin");
    for (int n = 1; n <= kCaseCount; ++n) {
        QFile::remove(profiles.arg(n + 1));
        QFile::copy(profiles.arg(1), profiles.arg(n + 1));
        QSettings p(profiles.arg(n + 1), QSettings::IniFormat);
        kCases[n - 1].change(p);
        p.sync();
    }
    {
        QSettings names(folder.filePath("modules/setting/name.bin"), QSettings::IniFormat);
        QStringList list{"Standard0"};
        for (int n = 1; n <= kCaseCount; ++n)
            list << QStringLiteral("case%1").arg(n);
        names.setValue("profile/profileName", list);
    }
    folder.makeCurrent();

    VirtualClock clock;
    const std::unique_ptr<VirtualMouse> mouse = makeDemoMouse(config, &clock);
    CommandMeter meter(*mouse, clock, QByteArray(model.family) == "553");
    Hid_Thread hid;
    hid.setBackend(&meter);
    hid.setClock(&clock);
    hid.loadDeviceTable(config);
    const int index = hid.findAnsweringDevice();
    if (index < 0) {
        std::fprintf(stderr, "the virtual mouse was not found\n");
        return false;
    }
    myQQuickView view;
    view.setHid(&hid);
    view.rootContext()->setContextProperty("ui_View", &view);
    view.rootContext()->setContextProperty("hid", &hid);
    view.rootContext()->setContextProperty("ui_Ctl", nullptr);
    view.setSource(QUrl("qrc:modules/qml/main.qml"));
    QQuickItem *root = view.rootObject();
    if (!root) {
        std::fprintf(stderr, "the interface did not load\n");
        return false;
    }
    runConnectSequence(hid, index, DpiReports::SwitchOn);
    QMetaObject::invokeMethod(root, "initUI");
    QCoreApplication::processEvents();

    const auto change = [&](int profile) {
        QMetaObject::invokeMethod(root, "changeProfile", Q_ARG(QVariant, profile));
    };
    const auto measure = [&](int profile, bool resend, qint64 *boundMs) {
        hid.setResendAll(resend);
        mouse->trace().restart();
        clock.clearPauses();
        meter.start();
        const int blocksBefore = int(mouse->receivedBlocks().size());
        change(profile);
        const Cost cost = costOf(*mouse, blocksBefore, clock.pausedMs());
        if (boundMs)
            *boundMs = meter.boundMs();
        return cost;
    };

    std::printf("\nfamily %s, %s\n", model.family, model.gun ? "gun model" : "no gun slots");
    std::printf("  %-22s %28s   %28s   %9s\n", "profile change", "before (everything sent)",
                "after", "bound");
    bool ok = true;
    for (int n = 1; n <= kCaseCount; ++n) {
        // The mouse holds the profile in use and the device object knows.
        hid.setResendAll(false);
        change(n);
        change(0);
        qint64 bound = 0;
        const Cost before = measure(n, true, &bound);
        change(0);
        const Cost after = measure(n, false, nullptr);
        change(0);

        const QString verdict = after.pausedMs == bound  ? "= bound"
                                : after.pausedMs > bound ? "> bound"
                                                         : "< bound";
        // Below the bound something the mouse lacked stayed out.
        if (after.pausedMs != bound || after.pausedMs > before.pausedMs)
            ok = false;
        if (n == 2)
            dpiAfterMs = after.pausedMs;
        std::printf("  %-22s %3d writes %6lld B %7s s   %3d writes %6lld B %7s s   %7s s %s\n",
                    kCases[n - 1].name, before.writes, static_cast<long long>(before.bytes),
                    qPrintable(seconds(before.pausedMs)), after.writes,
                    static_cast<long long>(after.bytes), qPrintable(seconds(after.pausedMs)),
                    qPrintable(seconds(bound)), qPrintable(verdict));
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // The system screen sets the desktop's pointer settings on every profile
    // change: they go to a keyfile of this run, never the desktop's own.
    const PrivateDesktopSettings desktop;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bool ok = true;
    qint64 dpi560Gun = 0;
    const Model models[] = {{"553", false}, {"553", true}, {"560", false}, {"560", true}};
    for (const Model &m : models) {
        qint64 dpiAfter = 0;
        ok = runModel(m, dpiAfter) && ok;
        if (QByteArray(m.family) == "560" && m.gun)
            dpi560Gun = dpiAfter;
    }
    const double dpiSeconds = double(dpi560Gun) / 1000.0;
    std::printf("\nprofile change, DPI only: %.3f s (goal <= 3)\n", dpiSeconds);
    return ok && dpiSeconds <= kDpiGoalSeconds ? 0 : 1;
}
