/*
 * Calls functions of the QML root object by name, converts their results to Qt values, and builds
 * the automatic profile's hooks on top of those calls. Each hook asks root() anew, so a root that
 * appears or changes later is picked up.
 */
#include "app/interfacecalls.h"

#include <QDebug>
#include <QJSValue>
#include <QMetaObject>
#include <QObject>

QVariant callInterface(QObject *root, const char *function, const QVariantList &args)
{
    if (!root)
        return {};
    QVariant result;
    bool ok = false;
    // invokeMethod needs its arguments spelled out at compile time, so only zero or one QVariant
    // argument is supported; more are refused before any call.
    switch (args.size()) {
    case 0:
        ok = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result));
        break;
    case 1:
        ok = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result),
                                       Q_ARG(QVariant, args.at(0)));
        break;
    default:
        qDebug() << "callInterface: too many arguments for" << function;
        return {};
    }
    if (!ok) {
        qDebug() << "The interface has no function" << function;
        return {};
    }
    // A QML function returning an object or array hands back a QJSValue; converting it lets
    // callers use toMap and toList.
    if (result.userType() == qMetaTypeId<QJSValue>())
        return result.value<QJSValue>().toVariant();
    return result;
}

AutoProfile::Hooks autoProfileHooks(std::function<QObject *()> root, std::function<bool()> usable)
{
    // Every hook call runs trayState afresh; nothing is kept between calls.
    auto state = [root] { return callInterface(root(), "trayState").toMap(); };
    AutoProfile::Hooks hooks;
    hooks.profiles = [state] {
        QList<int> numbers;
        for (const QVariant &p : state().value(QStringLiteral("profiles")).toList())
            numbers << p.toMap().value(QStringLiteral("number")).toInt();
        return numbers;
    };
    // With no root or no "active" key the result is -1.
    hooks.activeProfile = [state] { return state().value(QStringLiteral("active"), -1).toInt(); };
    hooks.allowed = [root, usable] {
        // usable is checked first, so the interface is not asked while the window is not usable; a
        // missing root gives an invalid result, which reads as not allowed.
        return usable() && callInterface(root(), "autoSwitchAllowed").toBool();
    };
    hooks.switchTo = [root](int number) { callInterface(root(), "autoChangeProfile", {number}); };
    return hooks;
}
