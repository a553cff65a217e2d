/*
 * Converts values between the forms a QSettings INI file gives back and the forms callers hand in.
 * Lists are flattened to lists of texts, read values are normalised to a text, a text list or
 * invalid, and whole numbers are parsed without wrapping. toStorable prepares a value for writing,
 * and asReadBack gives a freshly cached value and a parsed one the same shape.
 */
#include "store/inivalue.h"

#include <QStringList>

#include <limits>

bool textToBool(const QVariant &value)
{
    if (!value.isValid())
        return false;
    const QString text = value.toString();
    // Example: "00" and "no" are both true, since only the exact text "0" counts as false.
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QVariantList toTextList(const QVariant &value)
{
    QVariantList out;
    if (value.metaType().id() == QMetaType::QStringList) {
        const QStringList items = value.toStringList();
        out.reserve(items.size());
        for (const QString &item : items)
            out.append(item);
    } else if (value.metaType().id() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        out.reserve(items.size());
        for (const QVariant &item : items)
            out.append(item.toString());
    }
    return out;
}

namespace {

bool isList(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

QStringList itemTexts(const QVariant &list)
{
    if (list.metaType().id() == QMetaType::QStringList)
        return list.toStringList();
    QStringList out;
    const QVariantList items = list.toList();
    out.reserve(items.size());
    for (const QVariant &item : items)
        out.append(item.toString());
    return out;
}

} // namespace

QVariant toStorable(const QVariant &value)
{
    if (isList(value))
        return itemTexts(value);
    return value;
}

QVariant asReadBack(const QVariant &value)
{
    if (!value.isValid())
        return value;
    if (isList(value)) {
        const QStringList items = itemTexts(value);
        if (items.isEmpty())
            return {};
        // A single item comes back as its plain text, the same shape a one-item list has once read
        // from the file.
        if (items.size() == 1)
            return items.first();
        return items;
    }
    return value.toString();
}

bool isNullValue(const QVariant &value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

std::optional<qint64> toInteger(const QVariant &value)
{
    if (!value.isValid() || isNullValue(value))
        return std::nullopt;
    bool ok = false;
    qint64 n = 0;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // 2^63 is the first double beyond qint64.
        if (d != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0 ||
            d != static_cast<double>(static_cast<qint64>(d)))
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(value.toULongLong());
    default:
        // Other types, int and text among them, go through their text form. " 42 " gives 42, while
        // "4.0" or "x" gives nothing.
        n = value.toString().trimmed().toLongLong(&ok);
        break;
    }
    if (!ok)
        return std::nullopt;
    return n;
}
