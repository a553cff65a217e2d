// q718-shots: renders every screen of the interface to PNG files for review.
//
//     q718-shots OUTDIR
//
// For each language (Chinese and English) and each model (with and without
// the gun feature) the program's window is built on the virtual mouse in a
// throw-away copy of the shipped settings, started as on a real connection,
// and grabbed: the main screen, then each modal screen opened in turn, as
// OUTDIR/<language>-<model>-<screen>.png.

#include "app/autoprofilerules.h"
#include "app/widget.h"
#include "bridge/myqquickview.h"
#include "device/clock.h"
#include "device/demomouse.h"
#include "tests/support/programfolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QQuickItem>
#include <QSettings>
#include <QTextStream>

#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Runs the event loop until the condition holds or the time is up.
template <typename Condition> bool waitFor(Condition condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A modal screen: the root function that opens it and the id-named object
// that is hidden again afterwards.
struct Modal
{
    const char *name;
    const char *open;
    QVariantList args;
    const char *object;
};

bool shootModel(const QString &programDir, const QString &outDir, const QString &language, bool gun,
                bool mainOnly)
{
    ProgramFolder folder(ProgramFolder::settingsData(), programDir + QStringLiteral("/modules"));
    {
        // A recorded macro, so that the macro editor shows its actions.
        QDir().mkpath(folder.filePath(QStringLiteral("modules/macro")));
        QSettings macro(folder.filePath(QStringLiteral("modules/macro/Macro_0.bin")),
                        QSettings::IniFormat);
        const QStringList actions{"1,LShift", "0,120",  "1,1",    "0,80", "2,1",   "0,40",
                                  "2,LShift", "0,2000", "3,MS-L", "0,50", "4,MS-L"};
        macro.setValue(QStringLiteral("config/index"), 0);
        macro.setValue(QStringLiteral("config/total"), actions.size());
        macro.setValue(QStringLiteral("config/repeat"), 3);
        macro.setValue(QStringLiteral("config/did"), -1);
        for (int i = 0; i < actions.size(); ++i)
            macro.setValue(QStringLiteral("macro/%1").arg(i), actions.at(i));
        QSettings names(folder.filePath(QStringLiteral("modules/setting/name.bin")),
                        QSettings::IniFormat);
        names.setValue(QStringLiteral("macro/macroName"), QStringList{"Macro_0", "Macro_1"});
        QSettings(folder.filePath(QStringLiteral("modules/macro/Macro_1.bin")),
                  QSettings::IniFormat)
            .setValue(QStringLiteral("config/total"), 0);
    }
    {
        // Two rules, so that the automatic-profile screen shows its list: one
        // on the standard profile and one whose profile is gone.
        QSettings rules(folder.filePath(QStringLiteral("modules/setting/autoProfile.bin")),
                        QSettings::IniFormat);
        AutoProfileConfig config;
        config.rules = {{QStringLiteral("cs2"), QString(), 0},
                        {QStringLiteral("*minecraft*"), QString(), 77}};
        writeAutoProfileConfig(rules, config);
    }
    {
        QSettings config(folder.configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("common/language"), language);
        config.setValue(QStringLiteral("mouse/isGun"), gun);
    }
    folder.makeCurrent();

    QSettings config(folder.configPath(), QSettings::IniFormat);
    VirtualClock clock;
    const std::unique_ptr<VirtualMouse> mouse = makeDemoMouse(config, &clock);

    bool ok = true;
    {
        Widget window;
        window.hid().setBackend(mouse.get());
        window.hid().setClock(&clock);
        myQQuickView *view = window.view();
        window.show();
        window.checkDevice();
        QQuickItem *root = view ? view->rootObject() : nullptr;
        if (!root ||
            !waitFor([&] { return root->property("mainScreenUp").toBool() && view->isEnabled(); },
                     5000)) {
            out() << "the interface did not start for " << language << Qt::endl;
            window.hid().stopReportListener();
            return false;
        }

        const QString stem = outDir + QLatin1Char('/') + language + (gun ? "-gun-" : "-nogun-");
        auto grab = [&](const QString &name) {
            waitFor([] { return false; }, 300); // let slides and fades finish
            const QString file = stem + name + QStringLiteral(".png");
            if (view->grabFramebuffer().save(file)) {
                out() << file << Qt::endl;
            } else {
                out() << "could not write " << file << Qt::endl;
                ok = false;
            }
        };
        grab(QStringLiteral("main"));
        if (mainOnly) {
            window.hid().stopReportListener();
            return ok;
        }

        // The open lists of the main screen and the help menu, opened by a
        // click as the user opens them: nothing may cover them.
        auto clickAt = [&](QQuickItem *item, QPointF at) {
            const QPointF p = item->mapToScene(at);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, p, p, view->mapToGlobal(p.toPoint()), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                QCoreApplication::sendEvent(view, &event);
            }
        };
        for (const char *list : {"reportRateList", "dpiSegment", "lightModel"}) {
            auto *control = root->findChild<QQuickItem *>(QString::fromLatin1(list));
            if (!control)
                continue;
            clickAt(control, {40, 12});
            grab(QString::fromLatin1(list) + QStringLiteral("Open"));
            clickAt(control, {40, 12});
        }
        if (auto *ask = root->findChild<QQuickItem *>(QStringLiteral("askButton"))) {
            clickAt(ask, {ask->width() / 2, ask->height() / 2});
            grab(QStringLiteral("helpMenu"));
            clickAt(ask, {ask->width() / 2, ask->height() / 2});
        }

        const QList<Modal> modals{
            {"macroEditor", "openMacroEditor", {}, "macroEditorMain"},
            {"gunEditor", "openGunEditor", {}, "gunControlMain"},
            {"keyAssignment", "openKey", {1}, "keyAssigmentMain"},
            {"profile", "openProfile", {}, "profileMain"},
            {"systemSetting", "openSystemSetting", {}, "systemSettingMain"},
            {"factoryReset", "openFactoryReset", {}, "resetDialog"},
            {"unsavedChanges", "requestProfileChange", {1}, "unsavedDialog"},
            {"languageMenu", "openLanguageMenu", {}, "languageMenu"},
            {"autoSwitch", "openAutoSwitch", {}, "autoSwitchMain"},
        };
        for (const Modal &m : modals) {
            if (!gun && QByteArray(m.name) == "gunEditor")
                continue;
            // The question before a profile change needs an unsaved edit.
            QObject *dpiScreen = root->findChild<QObject *>(QStringLiteral("dpiSettingMain"));
            const bool asks = QByteArray(m.name) == "unsavedChanges";
            if (asks && dpiScreen)
                dpiScreen->setProperty("isSave", true);
            QVariant result;
            if (m.args.isEmpty())
                QMetaObject::invokeMethod(root, m.open, Q_RETURN_ARG(QVariant, result));
            else
                QMetaObject::invokeMethod(root, m.open, Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, m.args.value(0)));
            if (QByteArray(m.name) == "macroEditor") {
                if (QObject *editor = root->findChild<QObject *>(QStringLiteral("macroEditorMain")))
                    QMetaObject::invokeMethod(editor, "selectMacro", Q_ARG(QVariant, 0));
            }
            grab(QString::fromLatin1(m.name));
            // The key assignment's choices are taller than the screen: its
            // body scrolled to the end shows the rest.
            if (QObject *body = root->findChild<QObject *>(QStringLiteral("keyAssigmentBody"));
                body && QByteArray(m.name) == "keyAssignment") {
                body->setProperty("contentY", 830 - 360);
                grab(QStringLiteral("keyAssignmentEnd"));
            }
            if (asks) {
                QMetaObject::invokeMethod(root, "answerUnsaved", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, 0));
                if (dpiScreen)
                    dpiScreen->setProperty("isSave", false);
            }
            if (QObject *screen = root->findChild<QObject *>(QString::fromLatin1(m.object)))
                screen->setProperty("visible", false);
            if (QObject *mask = root->findChild<QObject *>(QStringLiteral("mask")))
                mask->setProperty("visible", false);
            // The next picture starts with no button selected.
            if (QObject *mouseScreen = root->findChild<QObject *>(QStringLiteral("mouseMain")))
                mouseScreen->setProperty("selectKey", -1);
        }
        window.hid().stopReportListener();
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("q718-config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(Q718_VERSION));
    QStringList args = app.arguments();
    // Internal: the run that writes the main screen at the scale it was
    // started with (see below).
    const bool mainOnly = args.size() == 3 && args.at(1) == QLatin1String("--main-only");
    if (mainOnly)
        args.removeAt(1);
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        out() << "usage: q718-shots OUTDIR" << Qt::endl;
        return 2;
    }
    const QString outDir = QDir(args.at(1)).absolutePath();
    if (!QDir().mkpath(outDir)) {
        out() << "cannot create " << outDir << Qt::endl;
        return 1;
    }
    const QString programDir = QCoreApplication::applicationDirPath();
    bool ok = true;
    if (mainOnly)
        return shootModel(programDir, outDir, QStringLiteral("English"), true, true) ? 0 : 1;
    for (const QString &language :
         {QStringLiteral("ChineseSimplified"), QStringLiteral("English")}) {
        for (bool gun : {true, false})
            ok = shootModel(programDir, outDir, language, gun, false) && ok;
    }
    // The main screen as a 4K monitor shows it: the scale is read once at
    // start, so a second run of this tool at scale 2 writes it, into a
    // folder of its own (same file names, twice the pixels).
    QProcess scaled;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    scaled.setProcessEnvironment(env);
    scaled.setProcessChannelMode(QProcess::ForwardedChannels);
    scaled.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--main-only"), outDir + QStringLiteral("/scale2")});
    if (!scaled.waitForFinished(120000) || scaled.exitStatus() != QProcess::NormalExit ||
        scaled.exitCode() != 0) {
        out() << "the main screen at scale 2 could not be written" << Qt::endl;
        ok = false;
    }
    return ok ? 0 : 1;
}
