// Recording a macro end to end: the program's window with the real interface
// on the virtual mouse, keys typed on the X display with xdotool and caught
// by the key capture, the editor driven by clicks at its layout positions.
#include "app/capturecallbacks.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/devicetable.h"
#include "device/virtualmouse.h"
#include "keys/capturehook.h"
#include "platform/capturesource.h"
#include "tests/qml/programwindow.h"

#include <QProcess>
#include <QQuickItem>
#include <QtTest>

class TestMacroRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordFromKeyboardAndMouse();
};

namespace {

bool xdotool(const QString &command)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), command.split(QLatin1Char(' ')));
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

} // namespace

void TestMacroRecording::recordFromKeyboardAndMouse()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");

    ProgramWindow program;
    {
        // Button 4 (position 3) of the profile in use plays the macro that
        // is about to be recorded.
        QSettings profile(program.filePath("modules/setting/p1.bin"), QSettings::IniFormat);
        profile.setValue("mouseKeyMatrix/3", QStringList{"4", "0", "3", "0"});
        profile.setValue("mouseMacroKey/3", "Macro_0");
    }
    QVERIFY(program.start());
    Widget &window = *program.window;
    VirtualMouse &mouse = *program.mouse;
    myQQuickView *view = program.view;

    CaptureHook capture;
    capture.initialise(false);
    capture.setKeyboardCallback(forwardCapturedKey, &window);
    capture.setMouseCallback(forwardCapturedMouse, &window);
    CaptureSource source(capture);
    QVERIFY(source.installHooks());
    auto removeHooks = qScopeGuard([&] { source.removeHooks(); });

    QObject *editor = [&] {
        QVariant made;
        QMetaObject::invokeMethod(view->rootObject(), "screen", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QStringLiteral("macroEditorMain")));
        return made.value<QObject *>();
    }();
    QVERIFY(editor);
    // The editor entry of the left panel's editor box (below the key list of
    // eight rows), then, in the editor centred at (192, 96) with its body
    // 40 px down: New, and Start Record beside the action list.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(140, 398));
    QTRY_VERIFY(editor->property("visible").toBool());
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(192 + 16 + 32, 136 + 376 + 12));
    QTRY_COMPARE(
        editor->property("macroNumber_lv").value<QObject *>()->property("currentIndex").toInt(), 0);
    const QPoint record(192 + 200 + 50, 136 + 376 + 12);
    QTest::mouseClick(view, Qt::LeftButton, {}, record);
    QVERIFY(editor->property("isInputting").toBool());

    // Shift+1 pressed and released in that order, as a person types it.
    for (const QString &command :
         {QStringLiteral("key a"), QStringLiteral("key b"), QStringLiteral("keydown shift"),
          QStringLiteral("key 1"), QStringLiteral("keyup shift"),
          QStringLiteral("mousemove 600 300"), QStringLiteral("click 1")}) {
        QVERIFY2(xdotool(command), qPrintable("xdotool " + command));
    }
    QObject *actions = view->rootObject()->findChild<QObject *>(QStringLiteral("actionList"));
    QVERIFY(actions);
    QTRY_COMPARE(actions->property("count").toInt(), 8);
    // The click travels as a mouse event, which the main screen hands to no
    // screen: it is not part of the macro. Let it arrive before stopping.
    QTest::qWait(200);
    QTest::mouseClick(view, Qt::LeftButton, {}, record);
    QVERIFY(!editor->property("isInputting").toBool());

    QSettings stored(program.filePath("modules/macro/Macro_0.bin"), QSettings::IniFormat);
    QCOMPARE(stored.value("config/total").toInt(), 8);
    QCOMPARE(stored.value("config/repeat").toInt(), 1);
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << stored.value(QStringLiteral("macro/%1").arg(i)).toString();
    QCOMPARE(texts,
             QStringList({"1,A", "2,A", "1,B", "2,B", "1,LShift", "1,1", "2,1", "2,LShift"}));

    // Macro slot 4 (button position 3): the repeat count, one pair per
    // action with T 1 (0x81 for a release), the end marker, zeros.
    QByteArray payload = QByteArray::fromHex("0001 0104 8104 0105 8105 01e1 011e 811e 81e1 0000");
    payload.append(128 - payload.size(), '\0');
    QCOMPARE(mouse.macro(4).toHex(' '), payload.toHex(' '));
}

QTEST_MAIN(TestMacroRecording)
#include "tst_macrorecording.moc"
