/*
 * Checks how Linux evdev input is turned into the hook's Windows-style messages. Evdev key codes
 * become a scan code with an extended bit, a key state becomes a message and flags, and an X
 * button number becomes a mouse message. No key codes are written into the test: they are read by
 * name from the system's input-event-codes header at start. kScanTableKeys pairs those names with
 * the expected scan codes. One test also ties that list to the scan table from buildKeyTables, so
 * a key added to either must be added to both.
 */
#include "keys/hookmessages.h"
#include "keys/keytables.h"
#include "platform/linux/evdevscancodes.h"

#include <QtTest>

using namespace HookMsg;

namespace {

struct NamedKey
{
    const char *evdevName; // as in linux/input-event-codes.h
    // The scan code as the hook reports it; one code can appear twice, once plain and once
    // extended, as 0x1C does for Enter and keypad Enter.
    int scan;
    bool extended;
};

// Every key of the scan table, by the name the kernel gives it.
const NamedKey kScanTableKeys[] = {
    {"KEY_ESC", 0x01, false},        {"KEY_1", 0x02, false},
    {"KEY_2", 0x03, false},          {"KEY_3", 0x04, false},
    {"KEY_4", 0x05, false},          {"KEY_5", 0x06, false},
    {"KEY_6", 0x07, false},          {"KEY_7", 0x08, false},
    {"KEY_8", 0x09, false},          {"KEY_9", 0x0A, false},
    {"KEY_0", 0x0B, false},          {"KEY_MINUS", 0x0C, false},
    {"KEY_EQUAL", 0x0D, false},      {"KEY_BACKSPACE", 0x0E, false},
    {"KEY_TAB", 0x0F, false},        {"KEY_Q", 0x10, false},
    {"KEY_W", 0x11, false},          {"KEY_E", 0x12, false},
    {"KEY_R", 0x13, false},          {"KEY_T", 0x14, false},
    {"KEY_Y", 0x15, false},          {"KEY_U", 0x16, false},
    {"KEY_I", 0x17, false},          {"KEY_O", 0x18, false},
    {"KEY_P", 0x19, false},          {"KEY_LEFTBRACE", 0x1A, false},
    {"KEY_RIGHTBRACE", 0x1B, false}, {"KEY_ENTER", 0x1C, false},
    {"KEY_LEFTCTRL", 0x1D, false},   {"KEY_A", 0x1E, false},
    {"KEY_S", 0x1F, false},          {"KEY_D", 0x20, false},
    {"KEY_F", 0x21, false},          {"KEY_G", 0x22, false},
    {"KEY_H", 0x23, false},          {"KEY_J", 0x24, false},
    {"KEY_K", 0x25, false},          {"KEY_L", 0x26, false},
    {"KEY_SEMICOLON", 0x27, false},  {"KEY_APOSTROPHE", 0x28, false},
    {"KEY_GRAVE", 0x29, false},      {"KEY_LEFTSHIFT", 0x2A, false},
    {"KEY_BACKSLASH", 0x2B, false},  {"KEY_Z", 0x2C, false},
    {"KEY_X", 0x2D, false},          {"KEY_C", 0x2E, false},
    {"KEY_V", 0x2F, false},          {"KEY_B", 0x30, false},
    {"KEY_N", 0x31, false},          {"KEY_M", 0x32, false},
    {"KEY_COMMA", 0x33, false},      {"KEY_DOT", 0x34, false},
    {"KEY_SLASH", 0x35, false},      {"KEY_KPASTERISK", 0x37, false},
    {"KEY_LEFTALT", 0x38, false},    {"KEY_SPACE", 0x39, false},
    {"KEY_CAPSLOCK", 0x3A, false},   {"KEY_F1", 0x3B, false},
    {"KEY_F2", 0x3C, false},         {"KEY_F3", 0x3D, false},
    {"KEY_F4", 0x3E, false},         {"KEY_F5", 0x3F, false},
    {"KEY_F6", 0x40, false},         {"KEY_F7", 0x41, false},
    {"KEY_F8", 0x42, false},         {"KEY_F9", 0x43, false},
    {"KEY_F10", 0x44, false},        {"KEY_PAUSE", 0x45, false},
    {"KEY_SCROLLLOCK", 0x46, false}, {"KEY_KP7", 0x47, false},
    {"KEY_KP8", 0x48, false},        {"KEY_KP9", 0x49, false},
    {"KEY_KPMINUS", 0x4A, false},    {"KEY_KP4", 0x4B, false},
    {"KEY_KP5", 0x4C, false},        {"KEY_KP6", 0x4D, false},
    {"KEY_KPPLUS", 0x4E, false},     {"KEY_KP1", 0x4F, false},
    {"KEY_KP2", 0x50, false},        {"KEY_KP3", 0x51, false},
    {"KEY_KP0", 0x52, false},        {"KEY_KPDOT", 0x53, false},
    {"KEY_102ND", 0x56, false},      {"KEY_F11", 0x57, false},
    {"KEY_F12", 0x58, false},        {"KEY_F23", 0x6E, false},
    {"KEY_KPENTER", 0x1C, true},     {"KEY_RIGHTCTRL", 0x1D, true},
    {"KEY_KPSLASH", 0x35, true},     {"KEY_RIGHTSHIFT", 0x36, true},
    {"KEY_SYSRQ", 0x37, true},       {"KEY_RIGHTALT", 0x38, true},
    {"KEY_NUMLOCK", 0x45, true},     {"KEY_HOME", 0x47, true},
    {"KEY_UP", 0x48, true},          {"KEY_PAGEUP", 0x49, true},
    {"KEY_LEFT", 0x4B, true},        {"KEY_RIGHT", 0x4D, true},
    {"KEY_END", 0x4F, true},         {"KEY_DOWN", 0x50, true},
    {"KEY_PAGEDOWN", 0x51, true},    {"KEY_INSERT", 0x52, true},
    {"KEY_DELETE", 0x53, true},      {"KEY_LEFTMETA", 0x5B, true},
    {"KEY_COMPOSE", 0x5D, true},
};

// KEY_* name -> code, read from the system's header at run time.
QHash<QString, int> readEvdevNames()
{
    // If the header cannot be opened, the hash comes back empty, and initTestCase then rejects it.
    QHash<QString, int> names;
    QFile header(QStringLiteral(Q718_INPUT_EVENT_CODES_H));
    if (!header.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    // Matches only defines whose value is a number, hex or decimal, so a KEY_ name defined as
    // another name is skipped; for "#define KEY_FOO 0x1f" capture 1 is KEY_FOO and capture 2 is
    // 0x1f.
    const QRegularExpression define(
        QStringLiteral(R"(^#define\s+(KEY_\w+)\s+(0x[0-9a-fA-F]+|\d+)\b)"));
    while (!header.atEnd()) {
        const auto m = define.match(QString::fromLatin1(header.readLine()));
        if (m.hasMatch())
            names.insert(m.captured(1), m.captured(2).toInt(nullptr, 0));
    }
    return names;
}

} // namespace

class TestEvdevScanCodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyScanTableKeyHasARow();
    void scanTableKeys_data();
    void scanTableKeys();
    void rightWindowsKeyIsExtended5C();
    void keyEvents_data();
    void keyEvents();
    void mouseMessages_data();
    void mouseMessages();

private:
    QHash<QString, int> m_names;
};

void TestEvdevScanCodes::initTestCase()
{
    m_names = readEvdevNames();
    // A count at or below 200 is taken to mean that the header was not read.
    QVERIFY2(m_names.size() > 200, Q718_INPUT_EVENT_CODES_H " could not be read");
}

// The rows below must cover the whole scan table, so that no key of it is
// left without a way in from the X display.
void TestEvdevScanCodes::everyScanTableKeyHasARow()
{
    // The table is indexed by scan code times 256 plus the extended bit, so KEY_RIGHTCTRL's row,
    // 0x1D extended, is key 0x1D01, and KEY_LEFTCTRL's is 0x1D00.
    const KeyTables t = buildKeyTables(false);
    QSet<int> rows;
    for (const NamedKey &k : kScanTableKeys)
        rows.insert(k.scan * 256 + k.extended);
    int keys = 0;
    // Each key with a virtual key must have a row. All counted keys lie in the set, so the count
    // check after the loop also means each row has a key.
    for (int key = 0; key < 0x10000; ++key) {
        if (t.virtualKey(key) == 0)
            continue;
        ++keys;
        QVERIFY2(rows.contains(key), qPrintable(QString::number(key, 16)));
    }
    // rows is a set, so a pair listed twice in kScanTableKeys is counted once here.
    QCOMPARE(keys, rows.size());
}

void TestEvdevScanCodes::scanTableKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scan");
    QTest::addColumn<bool>("extended");
    // Each row is named after its evdev name, so a failure reports the key by name.
    for (const NamedKey &k : kScanTableKeys)
        QTest::newRow(k.evdevName) << QString::fromLatin1(k.evdevName) << k.scan << k.extended;
}

void TestEvdevScanCodes::scanTableKeys()
{
    QFETCH(QString, name);
    QFETCH(int, scan);
    QFETCH(bool, extended);
    // Checked first because QHash::value returns 0 for a missing name, which would test the wrong
    // code.
    QVERIFY2(m_names.contains(name), qPrintable(name + " is not in the header"));
    const HookScanCode got = hookScanCodeFromEvdev(m_names.value(name));
    QCOMPARE(int(got.code), scan);
    QCOMPARE(got.extended, extended);
}

// Delivered as Windows would, so that the scan table leaves it out.
void TestEvdevScanCodes::rightWindowsKeyIsExtended5C()
{
    const HookScanCode got = hookScanCodeFromEvdev(m_names.value("KEY_RIGHTMETA"));
    QCOMPARE(int(got.code), 0x5C);
    QVERIFY(got.extended);
    // Codes outside the table, here -1 and 4096, give scan code 0.
    QCOMPARE(int(hookScanCodeFromEvdev(-1).code), 0);
    QCOMPARE(int(hookScanCodeFromEvdev(4096).code), 0);
}

void TestEvdevScanCodes::keyEvents_data()
{
    QTest::addColumn<int>("scan");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("altDown");
    QTest::addColumn<quint32>("message");
    QTest::addColumn<quint32>("flags");

    // Release adds FlagUp, an extended key adds FlagExtended, and a held Alt turns KeyDown and
    // KeyUp into their Sys forms and adds FlagAltDown.
    QTest::newRow("press") << 0x1E << false << true << false << KeyDown << quint32(0);
    QTest::newRow("release") << 0x1E << false << false << false << KeyUp << FlagUp;
    QTest::newRow("extended press") << 0x1D << true << true << false << KeyDown << FlagExtended;
    QTest::newRow("press with Alt")
        << 0x37 << true << true << true << SysKeyDown << (FlagExtended | FlagAltDown);
    QTest::newRow("release with Alt")
        << 0x1E << false << false << true << SysKeyUp << (FlagAltDown | FlagUp);
}

void TestEvdevScanCodes::keyEvents()
{
    QFETCH(int, scan);
    QFETCH(bool, extended);
    QFETCH(bool, pressed);
    QFETCH(bool, altDown);
    QFETCH(quint32, message);
    QFETCH(quint32, flags);
    // The scan code must come back unchanged in scanCode, whatever the other inputs are.
    const HookKeyEvent e = hookKeyEvent(HookScanCode{quint8(scan), extended}, pressed, altDown);
    QCOMPARE(e.message, message);
    QCOMPARE(e.scanCode, quint32(scan));
    QCOMPARE(e.flags, flags);
}

void TestEvdevScanCodes::mouseMessages_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<quint32>("message");
    // X button numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel, 8 a side button; a wheel
    // release (button 5 released) and the unknown button 12 both give 0.
    QTest::newRow("left down") << 1 << true << LButtonDown;
    QTest::newRow("left up") << 1 << false << LButtonUp;
    QTest::newRow("middle down") << 2 << true << MButtonDown;
    QTest::newRow("right up") << 3 << false << RButtonUp;
    QTest::newRow("wheel") << 4 << true << MouseWheel;
    QTest::newRow("wheel release") << 5 << false << quint32(0);
    QTest::newRow("side button") << 8 << true << XButtonDown;
    QTest::newRow("unknown") << 12 << true << quint32(0);
}

void TestEvdevScanCodes::mouseMessages()
{
    QFETCH(int, button);
    QFETCH(bool, pressed);
    QFETCH(quint32, message);
    QCOMPARE(hookMouseMessageFromXButton(button, pressed), message);
}

QTEST_GUILESS_MAIN(TestEvdevScanCodes)
#include "tst_evdevscancodes.moc"
