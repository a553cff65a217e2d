#pragma once

#include "app/uicontroller.h"
#include "tests/bridge/bridgerig.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSettings>

// The real interface on the real bridge: a BridgeRig (settings copied to a
// temporary program folder, the virtual mouse on a virtual clock) whose view
// loads main.qml with the three objects the program publishes. Nothing is
// mocked: tests read the reports the mouse received and the files written.
struct MainScreenRig
{
    explicit MainScreenRig(const BridgeRig::Model &model) : bridge(model)
    {
        bridge.root.copy(QStringLiteral("i18n"));
        myQQuickView *view = bridge.view.get();
        view->setResizeMode(QQuickWidget::SizeViewToRootObject);
        view->rootContext()->setContextProperty(QStringLiteral("ui_View"), view);
        view->rootContext()->setContextProperty(QStringLiteral("hid"), &bridge.hid);
        view->rootContext()->setContextProperty(QStringLiteral("ui_Ctl"), &controller);
        view->setSource(Ui_Controller::interfaceSource());
        root = view->rootObject();
    }

    // Calls a root function (or any function of an object of the
    // interface) with variant arguments, as the program does.
    QVariant call(QObject *target, const char *function, const QVariantList &args = {})
    {
        QVariant result;
        QGenericArgument a[4];
        for (int i = 0; i < args.size() && i < 4; ++i)
            a[i] = Q_ARG(QVariant, args[i]);
        QMetaObject::invokeMethod(target, function, Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2], a[3]);
        return result;
    }
    QVariant call(const char *function, const QVariantList &args = {})
    {
        return call(root, function, args);
    }

    // A screen or control of the interface by its id-named property or
    // objectName.
    // A screen or control by its objectName; the modal screens are made on
    // first use, so they are asked of the root, which makes them.
    QObject *screen(const char *name) const
    {
        QVariant made;
        QMetaObject::invokeMethod(root, "screen", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QString::fromLatin1(name)));
        if (QObject *o = made.value<QObject *>())
            return o;
        QObject *o = root->property(name).value<QObject *>();
        return o ? o : root->findChild<QObject *>(QString::fromLatin1(name));
    }

    // Evaluates script in the interface's own scope, where the ids of
    // main.qml (keyMatrixMain, macroEditorMain, ...) are visible.
    QVariant eval(const QString &script)
    {
        QQmlExpression expression(qmlContext(root), root, script);
        const QVariant value = expression.evaluate();
        if (expression.hasError())
            qWarning() << "script failed:" << script << expression.error().toString();
        return value;
    }

    // Runs initUI and lets its protect interval pass, so that the main
    // screen is up and input is enabled again.
    void start()
    {
        call("initUI");
        QTRY_VERIFY_WITH_TIMEOUT(bridge.view->isEnabled(), 5000);
        bridge.clearRecords();
    }

    QVariant profileValue(const QString &key, int profileFile = 1) const
    {
        QSettings s(
            bridge.root.filePath(QStringLiteral("modules/setting/p%1.bin").arg(profileFile)),
            QSettings::IniFormat);
        return s.value(key);
    }

    QVariant configValue(const QString &key) const
    {
        QSettings s(bridge.root.configPath(), QSettings::IniFormat);
        return s.value(key);
    }

    BridgeRig bridge;
    // Not attached to a window: the window's own tests cover what it does.
    Ui_Controller controller;
    QQuickItem *root = nullptr;
};
