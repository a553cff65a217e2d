/*
 * Checks, per data row, that a script evaluated in the context of a view loaded from main.qml
 * reaches the view's slots with the QML engine's argument conversion. Extra arguments are dropped,
 * number text becomes an int, and base-class slots are reachable, while unknown names and missing
 * arguments raise errors. Each row gives the script, an expected error fragment or result, and the
 * profile index the view must end on.
 */
#include "bridge/myqquickview.h"
#include "tests/bridge/settingsdir.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QtTest>

// How the interface reaches the bridge: by name, through the QML engine,
// with the engine's argument conversion.
class TestQmlCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callFromQml_data();
    void callFromQml();
};

void TestQmlCalls::callFromQml_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error"); // empty: the call must succeed
    QTest::addColumn<QVariant>("result");
    // Rows whose call fails expect 0, so a failed call must leave the profile untouched.
    QTest::addColumn<int>("currentProfile");

    QTest::newRow("extra argument dropped")
        << "ui_View.getGlobalData(\"mouse/icType\", true)" << QString() << QVariant("560") << 0;
    QTest::newRow("extra argument, int slot")
        << "ui_View.setCurrentProfile(3, 9)" << QString() << QVariant() << 3;
    QTest::newRow("number text converted to int")
        << "ui_View.setCurrentProfile(\"4\")" << QString() << QVariant() << 4;
    QTest::newRow("unknown name") << "ui_View.setCurrentProfil(3)"
                                  << "is not a function" << QVariant() << 0;
    QTest::newRow("missing argument") << "ui_View.setCurrentProfile()"
                                      << "Insufficient arguments" << QVariant() << 0;
    // The comma operator makes the value that of ui_View.enabled, read after setEnabled has run.
    QTest::newRow("slot of the base class")
        << "ui_View.setEnabled(false), ui_View.enabled" << QString() << QVariant(false) << 0;
}

void TestQmlCalls::callFromQml()
{
    QFETCH(QString, script);
    QFETCH(QString, error);
    QFETCH(QVariant, result);
    QFETCH(int, currentProfile);

    // Gives mouse/icType the value 560 that the first row reads back.
    SettingsDir dir({{"mouse/icType", "560"}});
    myQQuickView view;
    view.setSource(QUrl("qrc:modules/qml/main.qml"));
    view.rootContext()->setContextProperty("ui_View", &view);

    QQmlExpression expression(view.rootContext(), view.rootObject(), script);
    const QVariant value = expression.evaluate();
    // An error must appear exactly when the row names one.
    QCOMPARE(expression.hasError(), !error.isEmpty());
    if (!error.isEmpty())
        QVERIFY2(expression.error().description().contains(error),
                 qPrintable(expression.error().description()));
    else if (result.isValid())
        QCOMPARE(value.toString(), result.toString());
    QCOMPARE(view.currentProfileIndex(), currentProfile);
}

QTEST_MAIN(TestQmlCalls)
#include "tst_qmlcalls.moc"
