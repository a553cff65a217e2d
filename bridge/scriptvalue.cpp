/*
 * Unwraps QML script values into plain variants, with plainValue and plainValues recursing into
 * each other.
 */
#include "bridge/scriptvalue.h"

#include <QJSValue>

QVariant plainValue(const QVariant &value)
{
    const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>()
                               ? value.value<QJSValue>().toVariant()
                               : value;
    // Lists, even ones just unwrapped, are walked item by item so nested values become plain.
    if (plain.metaType().id() == QMetaType::QVariantList)
        return plainValues(plain.toList());
    return plain;
}

QVariantList plainValues(const QVariantList &values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant &value : values)
        out.append(plainValue(value));
    return out;
}
