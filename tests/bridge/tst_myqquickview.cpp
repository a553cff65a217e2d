/*
 * Tests myQQuickView, the object that links the QML interface, the settings store and the HID
 * device thread. Each test starts with a SettingsDir holding the settings files. Some tests load a
 * recording QML root, through which the view's calls into QML are read back with recordedCalls.
 * The tests check how the view reads model flags and passes them to a Hid_Thread through setHid.
 * They also check the exact set and order of its published slots, the queued or direct delivery of
 * calls into QML, and the language texts of DPI switches. Finally, they check that file dialogs
 * are routed through an injected dialog function, and that script values are stored as plain
 * settings text.
 */
#include "bridge/myqquickview.h"
#include "device/driver.h"
#include "device/hidthread.h"
#include "store/settingsstore.h"
#include "tests/bridge/settingsdir.h"

#include <QFile>
#include <QJSValue>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <thread>

class TestMyQQuickView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsModelFlags_data();
    void readsModelFlags();
    void handsModelToDevice_data();
    void handsModelToDevice();
    void publishedOperations_data();
    void publishedOperations();
    void startCallsAreQueuedInOrder();
    void directCalls_data();
    void directCalls();
    void currentDpiFromListenerThreadRunsOnGuiThread();
    void clearHidBusyFreesLink();
    void languageRefillsDpiSwitchTexts_data();
    void languageRefillsDpiSwitchTexts();
    void fileDialogsBelongToTheView();
    void fileDialogsAskOnlyWhatTheStoreTakes_data();
    void fileDialogsAskOnlyWhatTheStoreTakes();
    void scriptValuesReachTheStorePlain_data();
    void scriptValuesReachTheStorePlain();

private:
    // A view with the recording stand-in loaded, as the controller builds it.
    static void load(myQQuickView &view)
    {
        // The view is a QQuickView, so setSource loads the QML root that records each call made on
        // it.
        view.setSource(QUrl("qrc:/tests/recorder.qml"));
        QVERIFY(view.rootObject());
    }
};

void TestMyQQuickView::readsModelFlags_data()
{
    QTest::addColumn<QVariantMap>("config");
    QTest::addColumn<bool>("colorful");
    QTest::addColumn<bool>("gun");
    QTest::addColumn<QString>("icType");
    QTest::addColumn<bool>("v55328");

    // With no settings values every flag reads false and the chip type is an empty string.
    QTest::newRow("no file values") << QVariantMap{} << false << false << QString() << false;
    QTest::newRow("560 gun colourful") << QVariantMap{{"mouse/isColorful", "true"},
                                                      {"mouse/isGun", "true"},
                                                      {"mouse/icType", "560"}}
                                       << true << true << "560" << false;
    QTest::newRow("553 55328") << QVariantMap{{"mouse/icType", "553"},
                                              {"mouse/is55328", "true"},
                                              {"mouse/isGun", "false"}}
                               << false << false << "553" << true;
}

void TestMyQQuickView::readsModelFlags()
{
    QFETCH(QVariantMap, config);
    QFETCH(bool, colorful);
    QFETCH(bool, gun);
    QFETCH(QString, icType);
    QFETCH(bool, v55328);

    SettingsDir dir(config);
    myQQuickView view;
    QCOMPARE(view.colorful(), colorful);
    QCOMPARE(view.gunModel(), gun);
    QCOMPARE(view.chipType(), icType);
    QCOMPARE(view.variant55328(), v55328);
    // A freshly built view starts at profile index 0 and has no device thread until setHid is
    // called.
    QCOMPARE(view.currentProfileIndex(), 0);
    QVERIFY(!view.hidThread());
}

void TestMyQQuickView::handsModelToDevice_data()
{
    QTest::addColumn<QString>("icType");
    QTest::addColumn<QString>("isGun");
    QTest::addColumn<bool>("family560");
    QTest::addColumn<bool>("gun");

    QTest::newRow("560 gun") << "560"
                             << "true" << true << true;
    QTest::newRow("553 plain") << "553"
                               << "false" << false << false;
    // Only the exact text selects the 560 family.
    QTest::newRow("5600 is not 560") << "5600"
                                     << "true" << false << true;
}

void TestMyQQuickView::handsModelToDevice()
{
    QFETCH(QString, icType);
    QFETCH(QString, isGun);
    QFETCH(bool, family560);
    QFETCH(bool, gun);

    SettingsDir dir({{"mouse/icType", icType}, {"mouse/isGun", isGun}});
    Hid_Thread device;
    // The device starts with the opposite family and gun flag, so the checks below pass only if
    // setHid overwrites both from the settings.
    device.setModel(DeviceModel{family560 ? "553" : "560"});
    device.setGunModel(!gun);
    myQQuickView view;
    view.setHid(&device);
    QCOMPARE(view.hidThread(), &device);
    QCOMPARE(device.driver()->family() == QLatin1String("560"), family560);
    QCOMPARE(device.isGunModel(), gun);
}

// The interface calls these by name; their order, parameter types and names
// are what the interface was written against.
void TestMyQQuickView::publishedOperations_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("parameterNames");
    QTest::addColumn<QString>("returnType");

    // Each row holds the slot signature, its parameter names joined by commas (an empty name where
    // a parameter is unnamed) and its return type name. Row n must be the slot at position n+1
    // after the base's methods.
    const char *table[][3] = {
        {"clearHidBusy()", "", "void"},
        {"initUI()", "", "void"},
        {"runUI()", "", "void"},
        {"resetApconfig()", "", "void"},
        {"loadMacroFile(QVariant)", "macroFileName", "bool"},
        {"saveMacroFile(QVariant)", "macroFileName", "void"},
        {"loadProfile(int)", "profile", "bool"},
        {"saveProfile(int)", "profile", "void"},
        {"resetProfile(int)", "profile", "void"},
        {"copyProfile(int,int)", "destprofile,srcprofile", "void"},
        {"getLangStrings(QString,QString)", "typeStr,langCode", "QStringList"},
        {"createMacroIni(QVariant,QVariant)", "name,macroIndex", "QVariant"},
        {"updataNameList(QVariant,QStringList)", "type,nameList", "QVariant"},
        {"modifyMacroNameUpdateProfile(QVariant,QVariant)", "oldname,newname", "QVariant"},
        {"deleteMacroUpdateProfile(QVariant)", "macroName", "void"},
        {"deleteMacroIni(QVariant)", "name", "QVariant"},
        {"getNameList(QVariant)", "type", "QVariantList"},
        {"saveMacroIni(QVariant,QStringList,QVariant)", "name,macros,repeat", "QVariant"},
        {"mouseSendMacroData(QVariantList,QVariant)", "macroData,macroIndex", "QVariant"},
        {"loadMacroIni(QVariant)", "name", "QStringList"},
        {"mouseSaveGundata(QVariant,QVariantList)", "index,src6", "void"},
        {"mouseSendGundata(int,QVariantList)", ",", "void"},
        {"modifyGundata(QVariant,QVariantList)", "modifyType,src6", "void"},
        {"getGunData(QVariant)", "name", "QVariantList"},
        {"getGunDataKey()", "", "QStringList"},
        {"getXYSensitive(QVariant)", "index", "QVariant"},
        {"getselectGun(QVariant)", "index", "QVariant"},
        {"setXYSensitive(QVariant,QVariant)", "index,xyData", "void"},
        {"setSelectGun(QVariant,QVariant)", "index,xyData", "void"},
        {"setCurrentProfile(int)", "profile", "void"},
        {"mouseSetKeyboardoption(uchar,uchar,uchar,uchar)", "byte1,byte2,byte3,byte4", "void"},
        {"mouseSetReportRate(uchar)", "rate", "void"},
        {"mouseSetCurrentDPI(uchar)", "currentDPI", "void"},
        {"mouseResetKeyMatrix()", "", "void"},
        {"mouseGetCurrentDPI()", "", "QVariant"},
        {"mouseSetKeyMatrix(QVariantList,bool,QVariantList)", "src64,isSendData,otherParam",
         "void"},
        {"mouseSetDpi(int,QString,QVariantList)", "dpiCount,sensorType,dpiValueArray", "void"},
        {"mouseSetRGBEffect(uchar,uchar,uchar)", "effect,option1,option2", "void"},
        {"mouseSetRGBColor(uchar,QVariantList)", "type,src24", "void"},
        {"mouseSetProfile(uint)", "profileNo", "void"},
        {"mouseReadProfile(uint)", "profileNo", "void"},
        {"mouseReadCurrentProfile()", "", "QVariant"},
        {"mouseSwitchKeyMatrix(int)", "indexNo", "void"},
        {"GetKeyboardoption()", "", "QVariantList"},
        {"mouseSetCursorSpeed(uint)", "cursorSpeed", "bool"},
        {"mouseSetVerticalScrollLines(uint)", "lines", "bool"},
        {"mouseSetDoubleClickSpeed(uint)", "speed", "bool"},
        {"pointerSettingAvailable(int)", "setting", "bool"},
        {"mouseGetKeydefine(QVariant,bool)", "index,", "QVariantList"},
        {"openUpdateExe()", "", "void"},
        {"getData(QVariant,bool)", "key,isRecovery", "QVariant"},
        {"getGlobalData(QVariant)", "key", "QVariant"},
        {"getDataList(QVariant,bool)", "key,isRecovery", "QVariantList"},
        {"setData(QVariant,QVariant)", "key,data", "void"},
        {"setGlobalData(QVariant,QVariant)", "key,tmpdata", "void"},
        {"setDataList(QVariant,QVariantList)", "key,datalist", "void"},
        {"setBusy(int)", "busyTime", "void"},
        {"setCurrentDPI(int)", "dpiValue", "void"},
        // The interface language, chosen from the help menu.
        {"getLanguage()", "", "QString"},
        {"getLanguages()", "", "QVariantList"},
        {"setLanguage(QString)", "langCode", "bool"},
    };
    int index = 0;
    for (const auto &row : table) {
        QTest::addRow("%d %s", index, row[0]) << index << row[0] << row[1] << row[2];
        ++index;
    }
}

void TestMyQQuickView::publishedOperations()
{
    QFETCH(int, index);
    QFETCH(QString, signature);
    QFETCH(QString, parameterNames);
    QFETCH(QString, returnType);

    const QMetaObject &mo = myQQuickView::staticMetaObject;
    // Exactly the published operations and the one signal (which the meta
    // object lists first), nothing else, after the base's.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 61 + 1);
    QCOMPARE(mo.method(mo.methodOffset()).methodSignature(),
             QByteArray("languageChanged(QString)"));
    const QMetaMethod m = mo.method(mo.methodOffset() + 1 + index);
    QCOMPARE(QString(m.methodSignature()), signature);
    QCOMPARE(m.methodType(), QMetaMethod::Slot);
    QCOMPARE(m.access(), QMetaMethod::Public);
    QCOMPARE(QString(m.parameterNames().join(',')), parameterNames);
    QCOMPARE(QString(m.typeName()), returnType);
}

void TestMyQQuickView::startCallsAreQueuedInOrder()
{
    SettingsDir dir;
    myQQuickView view;
    load(view);
    QObject *root = view.rootObject();

    // Called from the test's own thread, these are still posted rather than run at once, and they
    // keep the order of the calls.
    view.initUI();
    view.detectKeyboard(true, 0x1E);
    view.runUI();
    view.detectMouse(false, 0xF0, 100, 200);
    // Queued: nothing has run yet.
    QVERIFY(recordedCalls(root).isEmpty());

    QCoreApplication::processEvents();
    // Numbers reach QML as plain integers, so 0x1E and 0xF0 are recorded as 30 and 240; runUI
    // appears in QML as run().
    QCOMPARE(recordedCalls(root), (QStringList{"initUI()", "detectKeyboard(true, 30)", "run()",
                                               "detectMouse(false, 240, 100, 200)"}));
}

void TestMyQQuickView::directCalls_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    // setBusy forwards its value unchanged to setProtectUI in QML, zero included.
    QTest::newRow("setBusy(0)") << "setBusy" << 0 << "setProtectUI(0)";
    QTest::newRow("setBusy(800)") << "setBusy" << 800 << "setProtectUI(800)";
    QTest::newRow("setCurrentDPI(3)") << "setCurrentDPI" << 3 << "setCurrentDPI(3)";
}

void TestMyQQuickView::directCalls()
{
    QFETCH(QString, operation);
    QFETCH(int, value);
    QFETCH(QString, expected);

    SettingsDir dir;
    myQQuickView view;
    load(view);
    if (operation == "setBusy")
        view.setBusy(value);
    else
        view.setCurrentDPI(value);
    // No processEvents here: on the GUI thread these two calls reach QML at once.
    QCOMPARE(recordedCalls(view.rootObject()), QStringList{expected});
}

void TestMyQQuickView::currentDpiFromListenerThreadRunsOnGuiThread()
{
    SettingsDir dir;
    myQQuickView view;
    load(view);
    QObject *root = view.rootObject();

    // Calls from a thread other than the GUI thread are posted to the view's thread instead of
    // touching QML objects directly.
    std::thread listener([&view] {
        view.setCurrentDPI(2);
        view.setCurrentDPI(5);
    });
    listener.join();
    // Not run on the listener's thread ...
    QVERIFY(recordedCalls(root).isEmpty());
    // ... but on the GUI thread, in the reported order.
    QCoreApplication::processEvents();
    QCOMPARE(recordedCalls(root), (QStringList{"setCurrentDPI(2)", "setCurrentDPI(5)"}));
    // After both posted calls run, the QML property holds the last stage reported.
    QCOMPARE(root->property("currentDpiStage").toInt(), 5);
}

void TestMyQQuickView::clearHidBusyFreesLink()
{
    SettingsDir dir;
    Hid_Thread device;
    myQQuickView view;
    view.setHid(&device);
    // waitLinkFree takes the link, leaving it busy until clearHidBusy releases it.
    QVERIFY(device.waitLinkFree());
    QVERIFY(!device.isLinkFree());
    view.clearHidBusy();
    QVERIFY(device.isLinkFree());
}

void TestMyQQuickView::languageRefillsDpiSwitchTexts_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("Stage %1").arg(i + 1);
    // Eight default texts, one per balloon slot, that stay in place wherever no language text
    // replaces them.
    const QStringList untouched(8, QStringLiteral("DPI Switch to"));

    // Only group "other" feeds the DPI texts, at most its first eight entries; with three entries
    // only slots 0 to 2 change.
    QTest::newRow("other, ten texts: first eight") << "other" << 10 << ten.mid(0, 8);
    QTest::newRow("other, three texts: only three replaced")
        << "other" << 3 << (ten.mid(0, 3) + untouched.mid(3));
    QTest::newRow("another group leaves them") << "main" << 10 << untouched;
}

void TestMyQQuickView::languageRefillsDpiSwitchTexts()
{
    QFETCH(QString, group);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    SettingsDir dir;
    QDir(dir.path()).mkpath("modules/i18n");
    {
        QSettings lang(dir.path() + "/modules/i18n/en.ini", QSettings::IniFormat);
        lang.setValue(group + "/total", count);
        for (int i = 0; i < count; ++i)
            lang.setValue(group + "/" + QString::number(i), QStringLiteral("Stage %1").arg(i + 1));
    }
    Hid_Thread device;
    myQQuickView view;
    view.setHid(&device);

    // getLangStrings reads the ini file written above and returns total entries, which then become
    // the switch texts.
    QCOMPARE(view.getLangStrings(group, "en").size(), count);
    // The balloon of a DPI button press: stages 1..7 their own text, any
    // other stage the mouse reports the eighth.
    QStringList balloons;
    for (int stage = 1; stage <= 7; ++stage)
        balloons << view.dpiSwitchText(stage);
    // Stage 0 is outside 1 to 7, so it maps to the eighth text, as do 8 and 9 below.
    balloons << view.dpiSwitchText(0);
    QCOMPARE(balloons, expected);
    QCOMPARE(view.dpiSwitchText(8), expected.at(7));
    QCOMPARE(view.dpiSwitchText(9), expected.at(7));
}

void TestMyQQuickView::fileDialogsBelongToTheView()
{
    SettingsDir dir;
    myQQuickView view;
    QList<QWidget *> parents;
    // Answers every request with an empty path, as a cancelled dialog would, and records the
    // parent widget of each request.
    view.setFileDialog([&](const FileDialogRequest &r) {
        parents << r.parent;
        return QString();
    });
    // With no file chosen, both imports report false, and the exports write nothing.
    QVERIFY(!view.loadProfile(0));
    view.saveProfile(0);
    QVERIFY(!view.loadMacroFile(QStringLiteral("m")));
    // Creates macro n so that saveMacroFile has a macro to export; creating it asks no dialog.
    QCOMPARE(view.createMacroIni(QStringLiteral("n"), 0), QVariant(true));
    view.saveMacroFile(QStringLiteral("n"));
    // Four requests: the two loads and the two saves; each is parented to the view.
    QCOMPARE(parents, QList<QWidget *>(4, &view));
}

// Each import and export asks for a file with its own caption and filter,
// in the desktop folder, and hands the answer to the store; it asks nothing
// when the store would refuse the profile number or macro name anyway.
void TestMyQQuickView::fileDialogsAskOnlyWhatTheStoreTakes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("answer"); // a file in the program folder
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("filter");

    QTest::newRow("profile import")
        << "loadProfile" << QVariant(3) << "in.pf" << true << true << "Profile(*.pf)";
    QTest::newRow("profile export")
        << "saveProfile" << QVariant(0) << "out.pf" << true << false << "Profile(*.pf)";
    QTest::newRow("macro import") << "loadMacroFile" << QVariant("Macro_3") << "in.mc" << true
                                  << true << "Macro(*.mc)";
    QTest::newRow("macro export") << "saveMacroFile" << QVariant("m") << "out.mc" << true << false
                                  << "Macro(*.mc)";
    // Profile numbers 10 and -3 are refused by the store, so no dialog is shown and nothing is
    // imported or written.
    QTest::newRow("import into no profile")
        << "loadProfile" << QVariant(10) << "in.pf" << false << true << QString();
    QTest::newRow("export of no profile")
        << "saveProfile" << QVariant(-3) << "out.pf" << false << false << QString();
    QTest::newRow("import as a hostile name")
        << "loadMacroFile" << QVariant("../../evil") << "in.mc" << false << true << QString();
    QTest::newRow("export of a hostile name")
        << "saveMacroFile" << QVariant("../m") << "out.mc" << false << false << QString();
    // Name "absent" is acceptable but has no macro file, so the export is refused before any
    // dialog.
    QTest::newRow("export of a macro without file")
        << "saveMacroFile" << QVariant("absent") << "out.mc" << false << false << QString();
}

void TestMyQQuickView::fileDialogsAskOnlyWhatTheStoreTakes()
{
    QFETCH(QString, operation);
    QFETCH(QVariant, argument);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    SettingsDir dir;
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    // Import sources in the settings folder; the dialog stub answers with their paths.
    write(QStringLiteral("in.pf"), "[mouse]\nreportRate=5\n");
    write(QStringLiteral("in.mc"), "[config]\ntotal=0\nrepeat=1\n");
    myQQuickView view;
    // Something to export: a profile written once and a macro.
    view.setData(QStringLiteral("mouse/reportRate"), 2);
    QCOMPARE(view.createMacroIni(QStringLiteral("m"), 0), QVariant(true));
    QList<FileDialogRequest> requests;
    view.setFileDialog([&](const FileDialogRequest &r) {
        requests << r;
        return dir.filePath(answer);
    });

    // Whether the chosen file went where it should: an import reports it,
    // an export writes the file.
    bool done = false;
    if (operation == QLatin1String("loadProfile"))
        done = view.loadProfile(argument.toInt());
    else if (operation == QLatin1String("loadMacroFile"))
        done = view.loadMacroFile(argument);
    else if (operation == QLatin1String("saveProfile"))
        view.saveProfile(argument.toInt());
    else
        view.saveMacroFile(argument);
    // An export's success is seen only as the chosen file now existing.
    if (operation.startsWith(QLatin1String("save")))
        done = QFile::exists(dir.filePath(answer));
    QCOMPARE(done, asked);

    QCOMPARE(requests.size(), asked ? 1 : 0);
    // When nothing was asked there is no request, so the remaining columns are not fetched.
    if (!asked)
        return;
    QFETCH(bool, open);
    const FileDialogRequest &r = requests.first();
    QCOMPARE(r.mode, open ? FileDialogMode::Open : FileDialogMode::Save);
    QCOMPARE(r.caption, open ? QStringLiteral("Open File") : QStringLiteral("Save File"));
    // QTEST compares the request's filter with the row's "filter" column.
    QTEST(r.filter, "filter");
    QCOMPARE(r.directory, desktopFolder());
    QCOMPARE(r.parent, &view);
}

// QML hands arrays and null over as script values; the store gets them as
// plain values and writes texts, never a blob of the script engine.
void TestMyQQuickView::scriptValuesReachTheStorePlain_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("script");
    // A row's expected line must appear as a whole line, between newlines; an empty one means no
    // line with key= may remain.
    QTest::addColumn<QByteArray>("line"); // in the file; empty: the key is gone
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("null") << "setData"
                          << "null" << QByteArray() << QVariant();
    QTest::newRow("array") << "setData"
                           << "[400, 800]" << QByteArray("key=400, 800")
                           << QVariant(QStringList{"400", "800"});
    QTest::newRow("one-item array")
        << "setData"
        << "['Solo']" << QByteArray("key=Solo") << QVariant(QStringLiteral("Solo"));
    QTest::newRow("text") << "setData"
                          << "'plain'" << QByteArray("key=plain")
                          << QVariant(QStringLiteral("plain"));
    // The script value is the first item of the list, the second is 2.
    QTest::newRow("text in a list")
        << "setDataList"
        << "'1,A'" << QByteArray("key=\"1,A\", 2") << QVariant(QStringList{"1,A", "2"});
    QTest::newRow("configuration array")
        << "setGlobalData"
        << "[0, 1, 2]" << QByteArray("key=0, 1, 2") << QVariant(QStringList{"0", "1", "2"});
    QTest::newRow("configuration null") << "setGlobalData"
                                        << "null" << QByteArray() << QVariant();
}

void TestMyQQuickView::scriptValuesReachTheStorePlain()
{
    QFETCH(QString, operation);
    QFETCH(QString, script);
    SettingsDir dir;
    myQQuickView view;
    const QString key = QStringLiteral("mouse/key");
    const bool global = operation == QLatin1String("setGlobalData");
    // The key first gets "before", so each row proves the script value replaced or removed it.
    if (global)
        view.setGlobalData(key, QStringLiteral("before"));
    else
        view.setData(key, QStringLiteral("before"));
    // Evaluated in the view's own engine, the value is a QJSValue; wrapping it in a QVariant
    // passes it on exactly as QML would.
    const QJSValue value = view.engine()->evaluate(script);
    QVERIFY(!value.isError());
    if (operation == QLatin1String("setDataList"))
        view.setDataList(key, {QVariant::fromValue(value), 2});
    else if (global)
        view.setGlobalData(key, QVariant::fromValue(value));
    else
        view.setData(key, QVariant::fromValue(value));

    // Global data lives in the configuration file; per-profile data lives in
    // modules/setting/p1.bin under the settings folder.
    QFile file(global ? dir.configPath() : dir.filePath(QStringLiteral("modules/setting/p1.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // "@Variant" is how QSettings writes a value it can only serialise as a binary blob, so its
    // absence shows the store received plain values.
    QVERIFY2(!text.contains("@Variant") && !text.contains("key=before"), text.constData());
    QFETCH(QByteArray, line);
    if (line.isEmpty())
        QVERIFY2(!text.contains("key="), text.constData());
    else
        QVERIFY2(text.contains("\n" + line + "\n"), text.constData());
    // The value read back through the view matches what the file holds: a null removes the key,
    // and an array with more than one item reads back as a QStringList.
    QTEST(global ? view.getGlobalData(key) : view.getData(key, false), "readBack");
}

QTEST_MAIN(TestMyQQuickView)
#include "tst_myqquickview.moc"
