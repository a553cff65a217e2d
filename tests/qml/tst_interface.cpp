#include "app/uicontroller.h"
#include "tests/bridge/settingsdir.h"

#include <QAbstractItemModel>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

// Guards of the interface module: the root the program calls into, every
// compiled-in QML file, and every image the interface names.
class TestInterface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rootFunctions_data();
    void rootFunctions();
    void everyQmlFileCompiles_data();
    void everyQmlFileCompiles();
    void everyImageExistsWithItsSize();
};

void TestInterface::rootFunctions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("arguments");
    QTest::newRow("initUI") << "initUI" << 0;
    QTest::newRow("run") << "run" << 0;
    QTest::newRow("setProtectUI") << "setProtectUI" << 1;
    QTest::newRow("setCurrentDPI") << "setCurrentDPI" << 1;
    QTest::newRow("detectKeyboard") << "detectKeyboard" << 2;
    QTest::newRow("detectMouse") << "detectMouse" << 4;
}

void TestInterface::rootFunctions()
{
    QFETCH(QString, name);
    QFETCH(int, arguments);

    QCOMPARE(Ui_Controller::interfaceSource(), QUrl("qrc:modules/qml/main.qml"));
    QQmlEngine engine;
    QQmlComponent component(&engine, Ui_Controller::interfaceSource());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    // The program invokes them by name with variant arguments.
    const QMetaObject *meta = root->metaObject();
    int found = -1;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() != QMetaMethod::Signal && QString::fromLatin1(m.name()) == name) {
            found = i;
            QCOMPARE(m.parameterCount(), arguments);
            for (int p = 0; p < arguments; ++p)
                QCOMPARE(m.parameterMetaType(p), QMetaType::fromType<QVariant>());
        }
    }
    QVERIFY2(found >= 0, qPrintable(name));
}

void TestInterface::everyQmlFileCompiles_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator it(QStringLiteral(":/modules/qml"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(path)) << path;
        ++count;
    }
    QVERIFY2(count >= 20, "the interface's files are not compiled in");
}

void TestInterface::everyQmlFileCompiles()
{
    QFETCH(QString, file);
    // Compiling resolves every type and import a file uses: a screen that
    // forgets an import fails here.
    QQmlEngine engine;
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    if (source.readAll().startsWith("pragma Singleton")) {
        // A singleton is not made as a component of its own: it is reached
        // through its folder's qmldir, as the screens reach it.
        const QFileInfo info(file);
        QQmlComponent user(&engine);
        user.setData("import QtQml\nimport \"qrc" + info.path().toUtf8() +
                         "\"\nQtObject { property var made: " + info.completeBaseName().toUtf8() +
                         " }\n",
                     QUrl(QStringLiteral("qrc:/modules/qml/singletonuser.qml")));
        QVERIFY2(user.isReady(), qPrintable(user.errorString()));
        std::unique_ptr<QObject> made(user.create());
        QVERIFY2(made && made->property("made").value<QObject *>(), qPrintable(user.errorString()));
        return;
    }
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

// Checks one image path the interface names; size is the size the layout
// is built for, or invalid where only the existence matters.
static void checkImage(const QString &url, const QSize &size)
{
    QVERIFY2(url.startsWith(QLatin1String("qrc:/")) && url.endsWith(QLatin1String(".png")),
             qPrintable(url));
    QImageReader reader(url.mid(3));
    QVERIFY2(reader.canRead(), qPrintable(url + QStringLiteral(" is missing")));
    if (size.isValid())
        QCOMPARE(reader.size(), size);
    // The same drawing at twice the size, for a screen of device pixel
    // ratio 2 (Qt picks name@2x.png by itself).
    QString url2x = url;
    url2x.insert(url2x.size() - 4, QStringLiteral("@2x"));
    QImageReader reader2x(url2x.mid(3));
    QVERIFY2(reader2x.canRead(), qPrintable(url2x + QStringLiteral(" is missing")));
    QCOMPARE(reader2x.size(), reader.size() * 2);
}

void TestInterface::everyImageExistsWithItsSize()
{
    SettingsDir dir;
    QQmlEngine engine;
    QQmlComponent component(&engine, Ui_Controller::interfaceSource());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    const QHash<QString, QSize> bound{
        {"background", {1024, 640}}, {"ask", {16, 16}},         {"askH", {16, 16}},
        {"minBtn", {16, 16}},        {"minBtnH", {16, 16}},     {"closeBtn", {16, 16}},
        {"closeBtnH", {16, 16}},     {"dropBtn", {12, 7}},      {"dropBtnU", {12, 7}},
        {"slide", {12, 12}},         {"checkBtn", {10, 11}},    {"mousePicture", {243, 414}},
        {"colorBar", {185, 24}},     {"gunTarget", {190, 190}},
    };
    // Every image property of the root.
    const QMetaObject *meta = root->metaObject();
    int images = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString value = meta->property(i).read(root.get()).toString();
        if (!value.endsWith(QLatin1String(".png")))
            continue;
        const QString name = QString::fromLatin1(meta->property(i).name());
        checkImage(value, bound.value(name));
        ++images;
    }
    QVERIFY(images >= bound.size());
    for (const QString &name : bound.keys())
        QVERIFY2(meta->indexOfProperty(qPrintable(name)) >= 0, qPrintable(name));

    // The gun presets' pictures.
    QObject *gun = [&] {
        QVariant made;
        QMetaObject::invokeMethod(root.get(), "screen", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QStringLiteral("gunControlMain")));
        return made.value<QObject *>();
    }();
    QVERIFY(gun);
    auto *presets =
        qobject_cast<QAbstractItemModel *>(gun->property("gunNumberModel").value<QObject *>());
    QVERIFY(presets);
    QCOMPARE(presets->rowCount(), 6);
    const int imageRole = presets->roleNames().key("gunImage", -1);
    QVERIFY(imageRole >= 0);
    for (int i = 0; i < 6; ++i)
        checkImage(presets->index(i, 0).data(imageRole).toString(), QSize(154, 49));
}

QTEST_MAIN(TestInterface)
#include "tst_interface.moc"
