#pragma once

#include "app/autoprofile.h"

#include <QVariant>
#include <QVariantList>

#include <functional>

class QObject;

// Calls a function of the interface's root (main.qml) and returns what it
// returned, JavaScript objects and arrays as QVariantMap and QVariantList.
// An invalid QVariant when there is no root or no such function.
QVariant callInterface(QObject *root, const char *function, const QVariantList &args = {});

// The automatic profile's hooks into the interface whose root `root`
// returns: the profiles and the one in use as the tray lists them, whether a
// switch may happen now (also only while `usable` says the window is), and
// the switch itself, the same change as the title bar's.
AutoProfile::Hooks autoProfileHooks(std::function<QObject *()> root, std::function<bool()> usable);
