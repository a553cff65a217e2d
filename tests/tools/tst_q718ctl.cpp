#include "platform/devicelock.h"
#include "tests/bridge/settingsdir.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// q718ctl end to end on the virtual mouse: what it prints for each call and
// verb, its exit status, what went to the mouse (bytes and timing) as the
// wire trace shows it and what was stored; and how it shares the mouse with
// another talker.
class TestQ718ctl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void script_data();
    void script();
    void onlyDeclaredOperationsAndNoDialogs_data();
    void onlyDeclaredOperationsAndNoDialogs();
    void verbs_data();
    void verbs();
    void badArgumentsChangeNothing_data();
    void badArgumentsChangeNothing();
    void hostileInputIsRefused_data();
    void hostileInputIsRefused();
    void helpNamesThisInstallation();
    void anotherTalkerHoldsTheMouse_data();
    void anotherTalkerHoldsTheMouse();
    void twoTalkersNeverInterleave();
    void resendSendsWhatTheMouseHolds_data();
    void resendSendsWhatTheMouseHolds();
    void autoTurnsTheSwitchAndLeavesTheMouseAlone();

private:
    struct Run
    {
        int exitCode = -1;
        QStringList out;
        QString err;
        QStringList trace;
    };
    // fileSizeLimit: the largest file q718ctl may write, in bytes (a full
    // disk, as it looks to the writer); 0 for none.
    static Run run(const QString &root, const QStringList &script,
                   const QStringList &extraArgs = {}, qint64 fileSizeLimit = 0);

    // The lock files of every q718ctl started here, and the desktop
    // settings the profile verb applies, stay in folders of the test's own.
    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
};

namespace {

// A device-table entry matching the virtual mouse of --demo.
QVariantMap mouseConfig(const QString &icType)
{
    return {{"mouse/icType", icType},  {"mouse/isGun", "false"}, {"mouse/isColorful", "true"},
            {"common/deviceCount", 1}, {"0/type", "1"},          {"0/vid", "1209"},
            {"0/pid", "0002"},         {"0/usagePage", "ff00"},  {"0/usage", "ff00"},
            {"0/usagePage2", "ff01"},  {"0/usage2", "ff01"},     {"0/reportLength", 32}};
}

QString bytes(const QList<int> &values, int size)
{
    QStringList hex;
    for (int i = 0; i < size; ++i)
        hex << QString::asprintf("%02x", i < values.size() ? values.at(i) : 0);
    return hex.join(' ');
}

// A command report: report id 0, the block, its checksum (complement of the
// sum of the seven block bytes).
QString command(int ms, const QList<int> &block)
{
    int sum = 0;
    for (int b : block)
        sum += b;
    QList<int> report{0};
    report += block;
    while (report.size() < 8)
        report << 0;
    report << (~sum & 0xff);
    return QString::number(ms) + " > feature " + bytes(report, 9);
}

// An output report of a data stage: report id 0 and 32 bytes.
QString output(int ms, const QList<int> &chunk)
{
    return QString::number(ms) + " > output " + bytes(QList<int>{0} + chunk, 33);
}

// Lines sent to the device, with times relative to the first of them.
QStringList sentLines(const QStringList &trace)
{
    QStringList sent;
    qint64 start = -1;
    for (const QString &line : trace) {
        const QStringList parts = line.split(' ');
        if (parts.value(1) != ">")
            continue;
        const qint64 ms = parts.value(0).toLongLong();
        if (start < 0)
            start = ms;
        sent << QString::number(ms - start) + line.mid(parts.value(0).size());
    }
    return sent;
}

// A program folder holding a copy of the shipped settings, language files
// and gun presets, with the settings given as "<file>:<group>/<key>" (file
// under modules/setting/) changed; English, for readable output.
class SettingsFolder : public ProgramFolder
{
public:
    explicit SettingsFolder(const QVariantMap &changes)
    {
        QVariantMap all{{"apConfig.bin:common/language", "English"}};
        all.insert(changes);
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            const QStringList parts = it.key().split(':');
            QSettings file(settingPath(parts.at(0)), QSettings::IniFormat);
            file.setValue(parts.at(1), it.value());
        }
    }

    QString path() const { return root(); }
    QString settingPath(const QString &file) const
    {
        return filePath(QStringLiteral("modules/setting/") + file);
    }
    // A stored value as its file holds it ("a, b" for a list).
    QString value(const QString &fileAndKey) const
    {
        const QStringList parts = fileAndKey.split(':');
        const QVariant v =
            QSettings(settingPath(parts.at(0)), QSettings::IniFormat).value(parts.at(1));
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(", ") : v.toString();
    }
    // A fingerprint of every settings file, to tell that nothing was written
    // (not even the same bytes again: a write makes a new file).
    QByteArray fingerprint() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QDirIterator it(filePath("modules/setting"), QDir::Files);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString &f : files) {
            QFile file(f);
            file.open(QIODevice::ReadOnly);
            hash.addData(f.toUtf8());
            hash.addData(file.readAll());
            struct stat st;
            if (::stat(QFile::encodeName(f).constData(), &st) == 0)
                hash.addData(QByteArray::number(qulonglong(st.st_ino)) + ':' +
                             QByteArray::number(qint64(st.st_mtim.tv_nsec)));
        }
        return hash.result();
    }
};

// Families and models of the verb tests; the sensor is the shipped 3389.
QVariantMap model(bool family560, bool gun, bool colorful = true)
{
    return {{"apConfig.bin:mouse/icType", family560 ? "560" : "553"},
            {"apConfig.bin:mouse/isGun", gun ? "true" : "false"},
            {"apConfig.bin:mouse/isColorful", colorful ? "true" : "false"}};
}

// The command blocks sent (the 7 bytes between report id and checksum) and
// the data stage of each (the output reports' bytes without report id,
// joined), in the order sent.
struct Sent
{
    QStringList blocks;
    QList<QByteArray> data;
};

Sent sentOf(const QStringList &trace)
{
    Sent sent;
    for (const QString &line : trace) {
        const QStringList parts = line.split(' ');
        if (parts.value(1) != ">")
            continue;
        const QByteArray bytes = QByteArray::fromHex(parts.mid(3).join("").toLatin1());
        if (parts.value(2) == "feature") {
            sent.blocks << QString::fromLatin1(bytes.mid(1, 7).toHex(' '));
            sent.data << QByteArray();
        } else if (parts.value(2) == "output" && !sent.data.isEmpty()) {
            sent.data.last() += bytes.mid(1);
        }
    }
    return sent;
}

} // namespace

void TestQ718ctl::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QVERIFY(m_config.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    // GNOME's settings, so that they land in that backend whatever desktop
    // runs the tests.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
}

TestQ718ctl::Run TestQ718ctl::run(const QString &root, const QStringList &script,
                                  const QStringList &extraArgs, qint64 fileSizeLimit)
{
    const QString traceFile = root + "/trace.txt";
    QProcess process;
    if (fileSizeLimit > 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit then fails with EFBIG instead of
            // ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
        });
    }
    process.start(Q718CTL, QStringList{"--root", root, "--demo", "--trace", traceFile} + extraArgs);
    process.write((script.join('\n') + '\n').toUtf8());
    process.closeWriteChannel();
    Run r;
    if (!process.waitForFinished(60000)) {
        process.kill();
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(process.readAllStandardError());
    QFile file(traceFile);
    if (file.open(QIODevice::ReadOnly))
        r.trace = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    return r;
}

void TestQ718ctl::script_data()
{
    QTest::addColumn<QVariantMap>("config");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("sent"); // after detection, times from the first
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");

    const QList<int> macro{0, 1, 0x81, 4, 1, 4, 0, 0};

    // Family 553: each setting its own command. Set commands wait 128 ms
    // after the block, 120 ms after each data chunk and 128 ms at the end.
    QTest::newRow("553")
        << mouseConfig("553")
        << QStringList{"ui_View.mouseSetReportRate [4]",
                       "ui_View.mouseSetDpi [4, \"3360\", [400, 800, 1600, 3200, 4000, 5000, "
                       "6000, 6400]]",
                       "# comments and empty lines are skipped",
                       "",
                       "ui_View.mouseSendMacroData [[0, 1, 129, 4, 1, 4, 0, 0], 0, \"extra\"]",
                       "ui_View.mouseSendMacroData [[1, 2], 12]",
                       "ui_View.getGlobalData [\"mouse/icType\"]",
                       "ui_View.setCurrentProfile []",
                       "ui_View.noSuchOperation [1]",
                       "ui_View.setCurrentProfile {\"profile\": 1}",
                       "hid.hid553_8BH_GetCurrentDPI [0]",
                       "ui_View.GetKeyboardoption []"}
        << QStringList{"=> null", "=> null", "=> true", "=> true", "=> \"553\"",
                       "!! Insufficient arguments", "!! unknown operation noSuchOperation",
                       "!! arguments must be a JSON array",
                       "!! Unknown method parameter type: uchar&",
                       // The DPI report bit was set when the device connected.
                       "=> [0,0,0,64]"}
        << QStringList{command(0, {0x01, 4}),
                       command(128, {0x11, 4, 8}),
                       output(256, {3, 7, 15, 31, 0x80, 0x80, 0x80, 0x80}),
                       command(504, {0x13, 1, 0x80}),
                       output(632, macro),
                       output(752, {}),
                       output(872, {}),
                       output(992, {}),
                       command(1240, {0x83})}
        << 1 << "connected device entry 0, 1209:0002 (virtual mouse), family 553";

    // Family 560: report rate and DPI stage once per profile p = 1..4 on a
    // model without guns; a set without wait takes 8 ms.
    QTest::newRow("560") << mouseConfig("560")
                         << QStringList{"ui_View.mouseSetReportRate [2]",
                                        "hid.hid560_02H_SetCurrentProfile [1]",
                                        "ui_View.mouseSendMacroData [[0, 1, 129, 4, 1, 4, 0, "
                                        "0], 11]",
                                        "ui_View.mouseSetCurrentDPI [3]",
                                        "ui_View.mouseReadCurrentProfile []"}
                         << QStringList{"=> null", "=> null", "=> true", "=> null", "=> 1"}
                         << QStringList{command(0, {0x03, 1, 2}),
                                        command(128, {0x03, 2, 2}),
                                        command(256, {0x03, 3, 2}),
                                        command(384, {0x03, 4, 2}),
                                        command(512, {0x02, 1}),
                                        command(520, {0x0f, 12, 0x80}),
                                        output(648, macro),
                                        output(768, {}),
                                        output(888, {}),
                                        output(1008, {}),
                                        command(1256, {0x04, 1, 3}),
                                        command(1384, {0x04, 2, 3}),
                                        command(1512, {0x04, 3, 3}),
                                        command(1640, {0x04, 4, 3}),
                                        command(1768, {0x82})}
                         << 0 << "family 560";

    QTest::newRow("no device table")
        << QVariantMap{{"mouse/icType", "553"}} << QStringList{"ui_View.mouseSetReportRate [4]"}
        << QStringList() << QStringList() << 2 << "no device connected";
}

void TestQ718ctl::script()
{
    QFETCH(QVariantMap, config);
    QFETCH(QStringList, script);
    QFETCH(QStringList, out);
    QFETCH(QStringList, sent);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);

    SettingsDir dir(config);
    // Detection alone, to know how much of the trace it takes.
    const Run detection = run(dir.path(), {});
    const Run r = run(dir.path(), script);

    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
    QCOMPARE(r.out, out);
    if (exitCode == 2) {
        // Nothing connected, so nothing was sent and no call ran.
        QVERIFY(sentLines(r.trace).isEmpty());
        return;
    }
    QCOMPARE(detection.exitCode, 0);
    QVERIFY(detection.out.isEmpty());
    QVERIFY(r.trace.size() >= detection.trace.size());
    QCOMPARE(sentLines(r.trace.mid(detection.trace.size())), sent);
}

void TestQ718ctl::onlyDeclaredOperationsAndNoDialogs_data()
{
    QTest::addColumn<QStringList>("args"); // {root} stands for the program folder
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<int>("exitCode");

    // What the objects inherit is not theirs to offer; the objects stay.
    QTest::newRow("inherited slots and signals")
        << QStringList()
        << QStringList{"hid.start []",
                       "hid.quit []",
                       "ui_View.setSource [\"file:///x.qml\"]",
                       "ui_View.close []",
                       "ui_View.deleteLater []",
                       "hid.dpiStageReported [3]",
                       "ui_View.getGlobalData [\"mouse/icType\"]"}
        << QStringList{"!! unknown operation start",
                       "!! unknown operation quit",
                       "!! unknown operation setSource",
                       "!! unknown operation close",
                       "!! unknown operation deleteLater",
                       "!! unknown operation dpiStageReported",
                       "=> \"553\""}
        << 1;
    // No dialog that nobody can answer: the file comes from --file.
    QTest::newRow("file operations without --file")
        << QStringList()
        << QStringList{"ui_View.loadProfile [0]", "ui_View.saveProfile [0]",
                       "ui_View.loadMacroFile [\"m\"]", "ui_View.saveMacroFile [\"m\"]"}
        << QStringList{"!! loadProfile works on a file: give it with --file PATH",
                       "!! saveProfile works on a file: give it with --file PATH",
                       "!! loadMacroFile works on a file: give it with --file PATH",
                       "!! saveMacroFile works on a file: give it with --file PATH"}
        << 1;
    QTest::newRow("export and import with --file")
        << QStringList{"--file", "{root}/p.pf"}
        << QStringList{"ui_View.setData [\"mouse/reportRate\", 2]", "ui_View.saveProfile [0]",
                       "ui_View.setCurrentProfile [1]", "ui_View.loadProfile [1]",
                       "ui_View.getData [\"mouse/reportRate\", false]"}
        << QStringList{"=> null", "=> null", "=> null", "=> true", "=> \"2\""} << 0;
    // A write that did not happen is no success.
    QTest::newRow("failed writes")
        << QStringList{"--file", "{root}/none.pf"}
        << QStringList{"ui_View.setData [\"mouse/name\", \"" + QString(70000, 'x') + "\"]",
                       "ui_View.loadProfile [0]", "ui_View.setData [\"mouse/reportRate\", 1]"}
        << QStringList{"!! failed: Value of mouse/name in {root}/modules/setting/p1.bin refused: "
                       "70010 bytes, more than the 65536 any setting takes",
                       "!! failed: Import of {root}/none.pf refused: it is not a profile (a "
                       "settings file of at most 1048576 bytes with the group [mouse]); profile 0 "
                       "keeps its settings",
                       "=> null"}
        << 1;
}

void TestQ718ctl::onlyDeclaredOperationsAndNoDialogs()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, script);
    QFETCH(QStringList, out);

    SettingsDir dir(mouseConfig("553"));
    QDir(dir.path()).mkpath("modules/setting");
    QFile::copy(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/pD.bin"),
                dir.path() + "/modules/setting/p1.bin");
    args.replaceInStrings("{root}", dir.path());
    out.replaceInStrings("{root}", dir.path());

    const Run r = run(dir.path(), script, args);
    QTEST(r.exitCode, "exitCode");
    QCOMPARE(r.out, out);
}

void TestQ718ctl::verbs_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    // After detection: the blocks sent (each expected text the start of
    // the block), data stages as "<block>@<offset>=<hex>", stored values.
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QVariantMap>("stored");

    // The setting verbs start the interface as the program does once a
    // mouse is connected: 553 reads the current stage (8b), 560 the
    // device's profile (82) and the stage (84).
    const QString dpiStored = "800, 1600, 3200, 3200, 6400, 8000, 12000, 16000";
    QTest::newRow("dpi, 553") << model(false, false) << QStringList{"dpi", "800", "1600", "3200"}
                              << 0 << QStringList()
                              << QStringList{"8b 00 00 00 00 00 00", "11 03 08 00 00 00 00"}
                              << QStringList{"1@0=1020408080808080"}
                              << QVariantMap{{"p1.bin:mouse/dpiValueArray", dpiStored},
                                             {"p1.bin:mouse/currentDpiCount", "3"}};
    // Every profile image of a gun model: the codes twice, the stage mask,
    // the high bit of 16000 (above 12799) at 82 and 83.
    QStringList images;
    for (int i = 2; i <= 5; ++i) {
        images << QStringLiteral("%1@82=80801020404080a0f040").arg(i)
               << QStringLiteral("%1@92=1020404080a0f040").arg(i)
               << QStringLiteral("%1@100=07").arg(i);
    }
    QTest::newRow("dpi, 560 gun") << model(true, true) << QStringList{"dpi", "800", "1600", "3200"}
                                  << 0 << QStringList()
                                  << QStringList{"82 00 00 00 00 00 00", "84 01 00 00 00 00 00",
                                                 "0c 01 80 00 00 00 00", "0c 02 80 00 00 00 00",
                                                 "0c 03 80 00 00 00 00", "0c 04 80 00 00 00 00"}
                                  << images
                                  << QVariantMap{{"p1.bin:mouse/dpiValueArray", dpiStored},
                                                 {"p1.bin:mouse/currentDpiCount", "3"}};

    QTest::newRow("rate, 553") << model(false, false) << QStringList{"rate", "250"} << 0
                               << QStringList()
                               << QStringList{"8b 00 00 00 00 00 00", "01 04 00 00 00 00 00"}
                               << QStringList() << QVariantMap{{"p1.bin:mouse/reportRate", "1"}};
    QTest::newRow("rate, 560 gun: p = 1 only")
        << model(true, true) << QStringList{"rate", "125"} << 0 << QStringList()
        << QStringList{"82 00 00 00 00 00 00", "84 01 00 00 00 00 00", "03 01 08 00 00 00 00"}
        << QStringList() << QVariantMap{{"p1.bin:mouse/reportRate", "0"}};

    // Static sets the brightness row to its start (100 %), then 50 %; the
    // speed step stays as stored; colour 1 changes, the others stay.
    const QString colours = "00ff0000ff000000ffff00ffffff0000ffffff7f00ff007f";
    QTest::newRow("light, 553") << model(false, false)
                                << QStringList{"light", "static",  "--brightness",
                                               "50",    "--color", "00ff00"}
                                << 0 << QStringList()
                                << QStringList{"8b 00 00 00 00 00 00", "0d 01 80 00 00 00 00",
                                               "10 00 18 00 00 00 00", "10 00 18 00 00 00 00"}
                                << QStringList{"2@0=" + colours, "3@0=" + colours}
                                << QVariantMap{{"p1.bin:mouse/lightValue", "0, 2, 2"},
                                               {"p1.bin:mouse/colorValue",
                                                "0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, "
                                                "255, 255, 0, 0, 255, 255, 255, 127, 0, 255, 0, "
                                                "127"}};
    // Breath takes a speed (start 0, then 75 %: code 3) and no brightness.
    QTest::newRow("light, 560 gun")
        << model(true, true) << QStringList{"light", "Breath", "--speed", "75"} << 0
        << QStringList()
        << QStringList{"82 00 00 00 00 00 00",
                       "84 01 00 00 00 00 00",
                       "0c 01 80",
                       "0c 02 80",
                       "0c 03 80",
                       "0c 04 80",
                       "0c 00 80"}
        << QStringList{"2@71=030003", "5@71=030003"}
        << QVariantMap{{"p1.bin:mouse/lightValue", "1, 3, 4"}};

    // The second entry of the profile list is profile number 1 (p2.bin):
    // everything of it goes out as on a profile change in the title bar.
    QVariantMap twoProfiles = model(false, false);
    twoProfiles.insert("name.bin:profile/profileName", QStringList{"Standard0", "Game1"});
    twoProfiles.insert("p2.bin:mouse/reportRate", "0");
    twoProfiles.insert("p2.bin:mouse/currentDpiCount", "2");
    QTest::newRow("profile, 553") << twoProfiles << QStringList{"profile", "2"} << 0
                                  << QStringList()
                                  << QStringList{"8b", "12 01 40 08", "01 08",   "11 02 08",
                                                 "0d", "10 00 18",    "10 00 18"}
                                  << QStringList{"3@0=0810808080808080"}
                                  << QVariantMap{{"apConfig.bin:mouse/profileNo", "1"},
                                                 {"p2.bin:mouse/currentDpiCount", "2"}};

    // Status reads the settings as the screens do and asks the mouse only
    // for its stage.
    QTest::newRow("status, 560 gun")
        << model(true, true) << QStringList{"status"} << 0
        << QStringList{"device: 1209:0002, virtual mouse",
                       "family: 560",
                       "profile: 1 Standard (of 1)",
                       "dpi stages: 400 800 1600 3200 6400",
                       "current stage: 1 (400 DPI)",
                       "report rate: 1000 Hz",
                       "pointer settings: GNOME: pointer speed yes, double-click time yes, wheel "
                       "lines no",
                       "lighting: breath, speed 50%, colours ff0000 00ff00 0000ff ff00ff ffff00 "
                       "00ffff ff7f00 ff007f"}
        << QStringList{"84 01 00 00 00 00 00"} << QStringList() << QVariantMap();
    QVariantMap noTable = model(false, false);
    noTable.insert("apConfig.bin:common/deviceCount", 0);
    QTest::newRow("status, no mouse")
        << noTable << QStringList{"status"} << 2
        << QStringList{"device: not connected",
                       "family: 553",
                       "profile: 1 Standard (of 1)",
                       "dpi stages: 400 800 1600 3200 6400",
                       "report rate: 1000 Hz",
                       "pointer settings: GNOME: pointer speed yes, double-click time yes, wheel "
                       "lines no",
                       "lighting: breath, speed 50%, colours ff0000 00ff00 0000ff ff00ff ffff00 "
                       "00ffff ff7f00 ff007f"}
        << QStringList() << QStringList() << QVariantMap();
}

void TestQ718ctl::verbs()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, args);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, data);
    QFETCH(QVariantMap, stored);

    SettingsFolder dir(changes);
    const Run detection = run(dir.path(), {});
    const Run r = run(dir.path(), {}, args);

    QTEST(r.exitCode, "exitCode");
    QTEST(r.out, "out");
    QVERIFY(r.trace.size() >= detection.trace.size());
    const Sent sent = sentOf(r.trace.mid(detection.trace.size()));
    QCOMPARE(sent.blocks.size(), blocks.size());
    for (int i = 0; i < blocks.size(); ++i)
        QVERIFY2(sent.blocks.at(i).startsWith(blocks.at(i)),
                 qPrintable(QString("block %1: %2").arg(i).arg(sent.blocks.join(" | "))));
    for (const QString &d : data) {
        const int block = d.section('@', 0, 0).toInt();
        const int offset = d.section('@', 1).section('=', 0, 0).toInt();
        const QByteArray want = QByteArray::fromHex(d.section('=', 1).toLatin1());
        QCOMPARE(sent.data.value(block).mid(offset, want.size()).toHex(), want.toHex());
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(dir.value(it.key()), it.value().toString());
}

void TestQ718ctl::badArgumentsChangeNothing_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("stderrHas");

    const QVariantMap shipped = model(true, true);
    QTest::newRow("unknown effect")
        << shipped << QStringList{"light", "disco"}
        << "q718ctl light: unknown effect 'disco'; this mouse offers static, breath, neon, off, "
           "twinkling";
    QTest::newRow("effect of a full-colour model")
        << model(false, false, false) << QStringList{"light", "twinkling"}
        << "unknown effect 'twinkling'; this mouse offers static, breath, neon, off\n";
    QTest::newRow("DPI out of range")
        << shipped << QStringList{"dpi", "800", "16050"}
        << "q718ctl dpi: 16050 is out of range: the sensor takes 200 to 16000 DPI";
    QTest::newRow("DPI off the step") << shipped << QStringList{"dpi", "825"}
                                      << "825 is not a multiple of 50, the sensor's DPI step";
    QVariantMap fourStages = shipped;
    fourStages.insert("p1.bin:mouse/dpiCount", 4);
    QTest::newRow("too many stages")
        << fourStages << QStringList{"dpi", "400", "800", "1600", "3200", "6400"}
        << "5 stages given; the mouse takes at most 4";
    QTest::newRow("not a number") << shipped << QStringList{"dpi", "800", "fast"}
                                  << "'fast' is not a whole number";
    QTest::newRow("bad colour") << shipped << QStringList{"light", "static", "--color", "00ff0g"}
                                << "'00ff0g' is not a colour";
    QTest::newRow("rate not offered") << shipped << QStringList{"rate", "300"}
                                      << "300 Hz is not offered; choose 125, 250, 500 or 1000";
    QTest::newRow("profile not in the list") << shipped << QStringList{"profile", "2"}
                                             << "there is no profile 2: the profile list holds 1";
    QTest::newRow("unknown verb") << shipped << QStringList{"jump"}
                                  << "q718ctl: unknown verb 'jump'";
    QTest::newRow("unknown option")
        << shipped << QStringList{"--fast", "status"} << "Unknown option 'fast'";
    QTest::newRow("bad wait") << shipped << QStringList{"--wait", "soon", "status"}
                              << "--wait takes a number of seconds";
}

void TestQ718ctl::badArgumentsChangeNothing()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QStringList, args);
    QFETCH(QString, stderrHas);

    SettingsFolder dir(changes);
    const QByteArray before = dir.fingerprint();
    const Run r = run(dir.path(), {}, args);

    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(sentLines(r.trace).isEmpty());
    QCOMPARE(dir.fingerprint(), before);
}

void TestQ718ctl::hostileInputIsRefused_data()
{
    QTest::addColumn<QStringList>("args"); // {root}: the program folder; {fifo}: a pipe in it
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("emptied"); // a settings file made empty first
    QTest::addColumn<qint64>("fileSizeLimit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<bool>("changesNothing");

    const QString getType = "ui_View.getGlobalData [\"mouse/icType\"]";
    // A key that names no setting would empty a file or remove a group.
    QTest::newRow("empty key, null")
        << QStringList() << QStringList{"ui_View.setData [\"\", null]"} << QString() << qint64(0)
        << 1
        << "!! failed: Key '' in {root}/modules/setting/p1.bin refused: a setting is named "
           "<group>/<name>"
        << QString() << true;
    QTest::newRow("bare group, null")
        << QStringList() << QStringList{"ui_View.setGlobalData [\"mouse\", null]"} << QString()
        << qint64(0) << 1 << "!! failed: Key 'mouse' in {root}/modules/setting/apConfig.bin refused"
        << QString() << true;
    // Long lines are values, never script source.
    QTest::newRow("400 KB argument list")
        << QStringList()
        << QStringList{"ui_View.setData [" + QStringList(200000, "1").join(',') + "]", getType}
        << QString() << qint64(0) << 1
        << "!! 200000 arguments refused: no operation takes more than 64\n=> \"560\"" << QString()
        << true;
    QTest::newRow("line beyond the bound")
        << QStringList() << QStringList{QString(1100000, 'x'), getType} << QString() << qint64(0)
        << 1 << "!! line refused: longer than 1048576 characters, which no call needs\n=> \"560\""
        << QString() << true;
    QTest::newRow("empty verb") << QStringList{""} << QStringList{getType} << QString() << qint64(0)
                                << 2 << QString() << "q718ctl: the verb is empty" << true;
    QTest::newRow("wait nan") << QStringList{"--wait", "nan", "status"} << QStringList()
                              << QString() << qint64(0) << 2 << QString()
                              << "--wait takes a number of seconds from 0 to 3600, not 'nan'"
                              << true;
    QTest::newRow("dpi with a line break")
        << QStringList{"dpi", "800\n"} << QStringList() << QString() << qint64(0) << 2 << QString()
        << "is not a whole number" << true;
    QTest::newRow("trace to a pipe")
        << QStringList{"--trace", "{fifo}", "status"} << QStringList() << QString() << qint64(0)
        << 2 << QString() << "--trace takes a regular file or a new one" << true;
    QTest::newRow("trace to a full disk")
        << QStringList{"status"} << QStringList() << QString() << qint64(2048) << 1
        << "report rate: 1000 Hz"
        << "q718ctl: the trace in {root}/trace.txt is incomplete" << true;
    // Choosing the profile in use again changes nothing, not even by
    // writing the same again.
    QTest::newRow("profile in use")
        << QStringList{"profile", "1"} << QStringList() << QString() << qint64(0) << 0 << QString()
        << "profile 1 (Standard) is already in use; nothing changed" << true;
    // A damaged profile is restored, and said.
    QTest::newRow("empty profile") << QStringList{"status"} << QStringList() << "p1.bin"
                                   << qint64(0) << 0 << "dpi stages: 400 800 1600 3200 6400"
                                   << "q718ctl: Profile file {root}/modules/setting/p1.bin is "
                                      "damaged (empty, cut short or not a profile); restored "
                                      "from the default profile"
                                   << false;
}

void TestQ718ctl::hostileInputIsRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, script);
    QFETCH(QString, emptied);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QString, outHas);
    QFETCH(QString, stderrHas);
    QFETCH(bool, changesNothing);

    SettingsFolder dir(model(true, true));
    if (!emptied.isEmpty()) {
        QFile f(dir.settingPath(emptied));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    const QString fifo = dir.path() + "/fifo";
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    args.replaceInStrings("{fifo}", fifo);
    outHas.replace("{root}", dir.path());
    stderrHas.replace("{root}", dir.path());
    const QByteArray before = dir.fingerprint();

    const Run r = run(dir.path(), script, args, fileSizeLimit);
    QTEST(r.exitCode, "exitCode");
    QVERIFY2(r.out.join('\n').contains(outHas), qPrintable(r.out.join('\n').left(2000)));
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err.left(2000)));
    if (changesNothing)
        QCOMPARE(dir.fingerprint(), before);
}

// auto on|off|status works on the rules file alone: the rules stay, the file
// is private, nothing reaches the mouse.
void TestQ718ctl::autoTurnsTheSwitchAndLeavesTheMouseAlone()
{
    SettingsFolder dir({{"autoProfile.bin:rules/size", 1},
                        {"autoProfile.bin:rules/1/app", "cs2"},
                        {"autoProfile.bin:rules/1/profile", 1}});
    const QString file = dir.path() + "/modules/setting/autoProfile.bin";
    const Run on = run(dir.path(), {}, {"auto", "on"});
    QCOMPARE(on.exitCode, 0);
    QCOMPARE(on.out, (QStringList{"automatic profile: on", "rule: cs2 -> profile 1"}));
    QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Run off = run(dir.path(), {}, {"auto", "off"});
    QCOMPARE(off.out.value(0), QStringLiteral("automatic profile: off"));
    const Run status = run(dir.path(), {}, {"auto", "status"});
    QCOMPARE(status.out, (QStringList{"automatic profile: off", "rule: cs2 -> profile 1"}));
    const Run bad = run(dir.path(), {}, {"auto", "sometimes"});
    QCOMPARE(bad.exitCode, 2);
    QVERIFY(bad.err.contains("auto takes one of on, off or status"));
    QVERIFY(sentLines(on.trace + off.trace + status.trace).isEmpty());
}

void TestQ718ctl::helpNamesThisInstallation()
{
    SettingsFolder dir({{"apConfig.bin:mouse/minDPI", 100},
                        {"apConfig.bin:mouse/maxDPI", 12000},
                        {"apConfig.bin:mouse/dpiBase", 100},
                        {"apConfig.bin:mouse/isColorful", "false"}});
    const Run dpi = run(dir.path(), {}, {"dpi", "--help"});
    QCOMPARE(dpi.exitCode, 0);
    QVERIFY2(dpi.out.join('\n').contains("100 to 12000 DPI in steps of 100, at most 8 stages"),
             qPrintable(dpi.out.join('\n')));
    const Run light = run(dir.path(), {}, {"light", "--help"});
    QCOMPARE(light.exitCode, 0);
    QVERIFY(light.out.contains("  breath      --speed, --color (up to 8)"));
    QVERIFY(!light.out.join('\n').contains("twinkling"));
    QVERIFY(sentLines(dpi.trace + light.trace).isEmpty());
}

void TestQ718ctl::anotherTalkerHoldsTheMouse_data()
{
    QTest::addColumn<QString>("wait");
    QTest::addColumn<int>("releaseAfterMs"); // -1: never
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<QString>("storedRate");

    QTest::newRow("gives up") << "0.5" << -1 << 1
                              << "q718ctl: the program is busy: another program kept the mouse "
                                 "for 0.5 s, so q718ctl gave up"
                              << "3";
    QTest::newRow("goes on once released") << "30" << 500 << 0 << "waiting for the mouse"
                                           << "1";
}

void TestQ718ctl::anotherTalkerHoldsTheMouse()
{
    QFETCH(QString, wait);
    QFETCH(int, releaseAfterMs);

    // This test is the other talker: it holds the lock of the virtual
    // mouse's ids as the program does during a transfer.
    SettingsFolder dir(model(false, false));
    DeviceLock holder(DeviceLock::pathFor(0x1209, 0x0002));
    QCOMPARE(holder.tryLock(), DeviceLock::Result::Taken);
    const QString traceFile = dir.path() + "/trace.txt";
    const auto sentSoFar = [&traceFile] {
        QFile f(traceFile);
        return f.open(QIODevice::ReadOnly)
                   ? sentLines(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
                   : QStringList();
    };
    QProcess process;
    process.start(Q718CTL, {"--root", dir.path(), "--demo", "--trace", traceFile, "--wait", wait,
                            "rate", "250"});
    process.closeWriteChannel();
    QString err;
    const auto errSoFar = [&] {
        err += QString::fromUtf8(process.readAllStandardError());
        return err;
    };

    // It waits, says so, and sends nothing meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(errSoFar().contains("waiting for the mouse: another program is "
                                                 "talking to it"),
                             20000);
    if (releaseAfterMs >= 0) {
        QTest::qWait(releaseAfterMs);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(sentSoFar().isEmpty());
        holder.unlock();
    }
    QVERIFY(process.waitForFinished(60000));
    errSoFar();

    QTEST(process.exitCode(), "exitCode");
    QFETCH(QString, stderrHas);
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    QTEST(dir.value("p1.bin:mouse/reportRate"), "storedRate");
    const QStringList sent = sentSoFar();
    if (releaseAfterMs < 0)
        QVERIFY(sent.isEmpty());
    else
        QVERIFY2(sent.last().endsWith(" > feature 00 01 04 00 00 00 00 00 fa"),
                 qPrintable(sent.join('\n')));
}

void TestQ718ctl::twoTalkersNeverInterleave()
{
    // Two q718ctl on mice of the same ids, in real time, each sending two
    // 128-byte macros (a command report and four data reports, 736 ms
    // each). Every data report must come while the command report before it
    // in time is its own.
    //
    // Each talker traces into a file of its own, with times on its own
    // clock. The two are put on one time line by the moment a line was first
    // seen: a line is never seen before it was written, so the smallest
    // (seen - written) over a talker's lines is its clock's offset, late by
    // no more than the quickest sighting. Ordering by the moment a line was
    // read would not do: a stall of this process between reading the two
    // files shows a later line first. A hand-over between talkers spans at
    // least 248 ms of pauses, far beyond that error.
    SettingsFolder folderA(model(false, false));
    SettingsFolder folderB(model(false, false));
    const QStringList script{"ui_View.mouseSendMacroData [[0, 1, 129, 4, 1, 4, 0, 0], 1]",
                             "ui_View.mouseSendMacroData [[0, 1, 129, 4, 1, 4, 0, 0], 2]"};
    struct Sent
    {
        qint64 ms;     // on the talker's clock
        qint64 seenAt; // on this test's clock
        QString kind;
    };
    struct Talker
    {
        QString name;
        QString traceFile;
        QProcess process;
        qint64 offset = 0;
        QByteArray partial;
        QList<Sent> sent;
    };
    Talker talkers[2];
    talkers[0].name = "A";
    talkers[1].name = "B";
    talkers[0].traceFile = folderA.path() + "/trace.txt";
    talkers[1].traceFile = folderB.path() + "/trace.txt";
    const QString roots[2] = {folderA.path(), folderB.path()};
    for (int i = 0; i < 2; ++i) {
        Talker &t = talkers[i];
        t.process.start(Q718CTL, {"--root", roots[i], "--demo", "--real-time", "--trace",
                                  t.traceFile, "--wait", "30"});
        t.process.write((script.join('\n') + '\n').toUtf8());
        t.process.closeWriteChannel();
    }

    QElapsedTimer running;
    running.start();
    const auto poll = [&] {
        for (Talker &t : talkers) {
            QFile f(t.traceFile);
            if (!f.open(QIODevice::ReadOnly) || !f.seek(t.offset))
                continue;
            const QByteArray more = f.readAll();
            const qint64 seenAt = running.elapsed();
            t.offset += more.size();
            t.partial += more;
            qsizetype end;
            while ((end = t.partial.indexOf('\n')) >= 0) {
                const QString line = QString::fromLatin1(t.partial.left(end));
                t.partial.remove(0, end + 1);
                if (line.contains(" > "))
                    t.sent.append(
                        {line.section(' ', 0, 0).toLongLong(), seenAt, line.section(' ', 2, 2)});
            }
        }
    };
    while ((talkers[0].process.state() != QProcess::NotRunning ||
            talkers[1].process.state() != QProcess::NotRunning) &&
           running.elapsed() < 60000) {
        poll();
        QTest::qWait(2);
    }
    poll();

    // Lines sent to a device, tagged by talker, in the order they were sent.
    QList<QPair<qint64, QString>> timeline;
    for (const Talker &t : talkers) {
        QVERIFY2(!t.sent.isEmpty(), qPrintable(t.name + " sent nothing"));
        qint64 offset = std::numeric_limits<qint64>::max();
        for (const Sent &s : t.sent)
            offset = qMin(offset, s.seenAt - s.ms);
        for (const Sent &s : t.sent)
            timeline.append({s.ms + offset, t.name + ": " + s.kind});
    }
    std::stable_sort(timeline.begin(), timeline.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList merged;
    for (const auto &entry : timeline)
        merged << QString::number(entry.first) + " " + entry.second;

    QString waited;
    for (Talker &t : talkers) {
        QCOMPARE(t.process.state(), QProcess::NotRunning);
        QCOMPARE(t.process.exitCode(), 0);
        waited += QString::fromUtf8(t.process.readAllStandardError());
    }
    QString owner;
    int outputs = 0;
    for (const auto &entry : timeline) {
        const QString talker = entry.second.section(':', 0, 0);
        if (entry.second.endsWith("feature")) {
            owner = talker;
            continue;
        }
        ++outputs;
        if (talker != owner)
            QFAIL(qPrintable("a report of one talker inside a transfer of the other:\n" +
                             merged.join('\n')));
    }
    // Both macros of both talkers, four data reports each.
    QCOMPARE(outputs, 16);
    // They did meet: one waited for the other.
    QVERIFY2(waited.contains("waiting for the mouse"), qPrintable(waited));
}

void TestQ718ctl::resendSendsWhatTheMouseHolds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sent");
    QTest::newRow("what the mouse holds is left out") << QStringList() << 1;
    QTest::newRow("--resend sends everything") << QStringList{"--resend"} << 2;
}

void TestQ718ctl::resendSendsWhatTheMouseHolds()
{
    QFETCH(QStringList, args);
    QFETCH(int, sent);
    SettingsDir dir(mouseConfig("553"));
    const Run detection = run(dir.path(), {}, args);
    const Run r =
        run(dir.path(), {"ui_View.mouseSetReportRate [4]", "ui_View.mouseSetReportRate [4]"}, args);
    QCOMPARE(r.exitCode, 0);
    QStringList expected;
    for (int i = 0; i < sent; ++i)
        expected << command(128 * i, {0x01, 4});
    QCOMPARE(sentLines(r.trace.mid(detection.trace.size())), expected);
}

QTEST_MAIN(TestQ718ctl)
#include "tst_q718ctl.moc"
