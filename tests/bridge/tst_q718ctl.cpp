/*
 * Runs the q718ctl program as a child process on a temporary settings folder whose device table
 * describes the virtual mouse of --demo, feeds it a script of operation lines on standard input,
 * and checks what it prints, its exit status, its standard error and the trace of what reached the
 * mouse. run starts one such process, waits for it, and collects stdout lines, stderr and the
 * trace file. The script test first runs an empty script to learn how many trace lines detection
 * alone writes, then compares only the sent lines after those, with times counted from the first
 * of them. command and output build each expected trace line byte for byte.
 */
#include "tests/bridge/settingsdir.h"

#include <QProcess>
#include <QtTest>

// q718ctl end to end on the virtual mouse: what it prints for each call, its
// exit status, and what went to the mouse (bytes and timing) as the wire
// trace shows it.
class TestQ718ctl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void script_data();
    void script();
    void onlyDeclaredOperationsAndNoDialogs_data();
    void onlyDeclaredOperationsAndNoDialogs();

private:
    // What one run left behind; on a timeout every field keeps its default, so exitCode is -1 and
    // the lists are empty.
    struct Run
    {
        int exitCode = -1;
        QStringList out;
        QString err;
        // Non-empty lines of the trace file, or none when the file could not be opened.
        QStringList trace;
    };
    static Run run(const QString &root, const QStringList &script,
                   const QStringList &extraArgs = {});
};

namespace {

// A device-table entry matching the virtual mouse of --demo.
QVariantMap mouseConfig(const QString &icType)
{
    // Keys are group/key pairs of the settings folder; the table holds one entry, 0, whose vid:pid
    // 1209:0002 is what stderr names as the virtual mouse in the 553 row.
    return {{"mouse/icType", icType},  {"mouse/isGun", "false"}, {"mouse/isColorful", "true"},
            {"common/deviceCount", 1}, {"0/type", "1"},          {"0/vid", "1209"},
            {"0/pid", "0002"},         {"0/usagePage", "ff00"},  {"0/usage", "ff00"},
            {"0/usagePage2", "ff01"},  {"0/usage2", "ff01"},     {"0/reportLength", 32}};
}

// Prints the first size values as two-digit lowercase hex separated by spaces, with zeros past the
// end of values: bytes({1, 0x81}, 4) gives "01 81 00 00".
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
    // Worked example: block {0x01, 4} sums to 5, ~5 & 0xff is 0xfa, so command(0, {0x01, 4}) is "0
    // > feature 00 01 04 00 00 00 00 00 fa".
    int sum = 0;
    for (int b : block)
        sum += b;
    QList<int> report{0};
    report += block;
    // The padding zeros add nothing to the sum, so a short block still gets the checksum of all
    // seven block bytes, and it lands in the ninth byte.
    while (report.size() < 8)
        report << 0;
    report << (~sum & 0xff);
    return QString::number(ms) + " > feature " + bytes(report, 9);
}

// An output report of a data stage: report id 0 and 32 bytes.
QString output(int ms, const QList<int> &chunk)
{
    // The chunk is zero-padded to 32 bytes after the report id, so output(752, {}) is a stage
    // chunk of 32 zero bytes.
    return QString::number(ms) + " > output " + bytes(QList<int>{0} + chunk, 33);
}

// Lines sent to the device, with times relative to the first of them.
QStringList sentLines(const QStringList &trace)
{
    QStringList sent;
    qint64 start = -1;
    for (const QString &line : trace) {
        const QStringList parts = line.split(' ');
        // Trace lines read "ms > kind bytes"; any line whose second word is not ">" is not a send
        // and is skipped.
        if (parts.value(1) != ">")
            continue;
        const qint64 ms = parts.value(0).toLongLong();
        // start < 0 means no send was seen yet; the first send becomes time 0, so sends at 5000
        // and 5128 come out as 0 and 128.
        if (start < 0)
            start = ms;
        // Cutting off only the first word keeps the rest of the line, its leading space included,
        // so it matches what command and output build.
        sent << QString::number(ms - start) + line.mid(parts.value(0).size());
    }
    return sent;
}

} // namespace

TestQ718ctl::Run TestQ718ctl::run(const QString &root, const QStringList &script,
                                  const QStringList &extraArgs)
{
    // The trace file lives inside root, so each test folder has its own and a later run in the
    // same folder writes to the same path.
    const QString traceFile = root + "/trace.txt";
    QProcess process;
    // The whole script is written at once and the write channel closed, so the program meets end
    // of input right after the last line and can exit on its own.
    process.start(Q718CTL, QStringList{"--root", root, "--demo", "--trace", traceFile} + extraArgs);
    process.write((script.join('\n') + '\n').toUtf8());
    process.closeWriteChannel();
    Run r;
    // A run that takes over 60 s is killed and returned empty; its exitCode of -1 fails every row,
    // since they expect 0, 1 or 2.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return r;
    }
    // A crash gives -1, since QProcess's exit code means nothing without a normal exit.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Empty stdout lines are dropped, so the expected out lists hold only the "=>" results and
    // "!!" errors.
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
    // As the rows show: 0 when every line succeeded, 1 when some line failed with a device
    // connected, 2 when no device connected.
    QTest::addColumn<int>("exitCode");
    // A substring expected in stderr, not the whole of it.
    QTest::addColumn<QString>("stderrHas");

    // The bytes the scripts give as [0, 1, 129, 4, 1, 4, 0, 0], 129 being 0x81. Timing in the 553
    // row: the DPI block at 128 is followed by its chunk at 256 (128 ms after the block), and the
    // next block comes at 504 = 256 + 120 after the chunk + 128 at the end; the macro's four
    // chunks run 632 to 992, so the last block is at 992 + 120 + 128 = 1240.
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

    // The folder has icType but no device table, so nothing connects: exit 2, no output at all,
    // and the test checks that nothing was sent.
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

    // Both runs share the folder, so the script run's trace starts with the same detection lines
    // the empty run wrote.
    SettingsDir dir(config);
    // Detection alone, to know how much of the trace it takes.
    const Run detection = run(dir.path(), {});
    const Run r = run(dir.path(), script);

    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(stderrHas), qPrintable(r.err));
    QCOMPARE(r.out, out);
    // Rows that expect exit 2 stop here, because detection lines cannot be compared when no device
    // was found.
    if (exitCode == 2) {
        // Nothing connected, so nothing was sent and no call ran.
        QVERIFY(sentLines(r.trace).isEmpty());
        return;
    }
    QCOMPARE(detection.exitCode, 0);
    QVERIFY(detection.out.isEmpty());
    // Dropping as many lines as detection alone wrote leaves only what the script's calls sent.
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
    // reportRate 2 is set in profile 0, saved to p.pf, loaded into profile 1 and read back as "2",
    // so the file carries the value from one profile to the other.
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

    // The copied pD.bin serves as profile file p1.bin, so profile operations find a file in the
    // folder.
    SettingsDir dir(mouseConfig("553"));
    QDir(dir.path()).mkpath("modules/setting");
    QFile::copy(QStringLiteral(Q718_SOURCE_DIR "/modules/setting/pD.bin"),
                dir.path() + "/modules/setting/p1.bin");
    // The temporary path is known only now, so {root} is filled into the arguments and into the
    // expected messages that quote paths.
    args.replaceInStrings("{root}", dir.path());
    out.replaceInStrings("{root}", dir.path());

    const Run r = run(dir.path(), script, args);
    // QTEST reads exitCode straight from the data row, since it is not fetched above.
    QTEST(r.exitCode, "exitCode");
    QCOMPARE(r.out, out);
}

QTEST_MAIN(TestQ718ctl)
#include "tst_q718ctl.moc"
