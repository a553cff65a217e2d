#pragma once

#include <QVariant>
#include <QVariantList>

// Values as QML hands them to the operations, made plain for the layers
// below, which know nothing of the script engine: a script value (an array,
// an object, null) becomes the plain variant it stands for, and so does
// every item of a list, at any depth. Plain values pass unchanged.
QVariant plainValue(const QVariant &value);
QVariantList plainValues(const QVariantList &values);
