/*
 * Reads the device table from the application configuration: a checked entry count, then one
 * numbered group per entry. Ids are hexadecimal text, and the report length and count are
 * range-checked so that oversized values cannot wrap into usable ones. The two helpers in the
 * anonymous namespace read single keys.
 */
#include "device/devicetable.h"

#include "store/inivalue.h"

#include <QDebug>
#include <QSettings>

#include <climits>

quint16 parseHex16(const QString &text)
{
    bool ok = false;
    const uint v = text.trimmed().toUInt(&ok, 16);
    // Example: "12345" parses to 0x12345, which is beyond 16 bits, so the result is 0, the same as
    // for unparsable text.
    if (!ok || v > 0xffff)
        return 0;
    return static_cast<quint16>(v);
}

namespace {

int readHexInt(QSettings &config, const QString &key, int fallback)
{
    const QVariant v = config.value(key);
    // Only an absent key gives the fallback. A present key that is not hexadecimal gives 0, so
    // type becomes 0 rather than -1.
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok, 16);
    return ok ? n : 0;
}

quint16 readHex16(QSettings &config, const QString &key)
{
    return parseHex16(config.value(key).toString());
}

} // namespace

DeviceEntry readDeviceEntry(QSettings &config, int n)
{
    // Entry n's keys sit in the group named by its number; for example, entry 2 reads "2/vid".
    const QString g = QString::number(n) + QLatin1Char('/');
    DeviceEntry e;
    e.type = readHexInt(config, g + QStringLiteral("type"), -1);
    e.vid = readHex16(config, g + QStringLiteral("vid"));
    e.pid = readHex16(config, g + QStringLiteral("pid"));
    e.usagePage = readHex16(config, g + QStringLiteral("usagePage"));
    e.usage = readHex16(config, g + QStringLiteral("usage"));
    e.usagePage2 = readHex16(config, g + QStringLiteral("usagePage2"));
    e.usage2 = readHex16(config, g + QStringLiteral("usage2"));
    // A length that is no whole number, or beyond 32 bits, must not wrap
    // round into a usable one: it becomes 0, which no transfer uses.
    const QVariant length = config.value(g + QStringLiteral("reportLength"));
    // An absent key keeps the default length of 32.
    if (length.isValid()) {
        const std::optional<qint64> given = toInteger(length);
        e.reportLength = given && *given >= INT_MIN && *given <= INT_MAX ? int(*given) : 0;
    }
    e.isEncode = config.value(g + QStringLiteral("isEncode"), false).toBool();
    e.sCode = config.value(g + QStringLiteral("sCode"), QStringLiteral("731904")).toString();
    // The entry is still returned; only the debug message marks it, with the raw text cut to 40
    // characters.
    if (!hasUsableReportLength(e))
        qDebug() << "Device table: entry" << n << "has reportLength"
                 << config.value(g + QStringLiteral("reportLength")).toString().left(40)
                 << "outside 1 ..." << kMaxReportLength << "- it will not be used for transfers";
    return e;
}

QList<DeviceEntry> readDeviceTable(QSettings &config)
{
    QList<DeviceEntry> table;
    // Read with its range checked: a count beyond 32 bits must not wrap round
    // to a small one.
    const QVariant raw = config.value(QStringLiteral("common/deviceCount"));
    const std::optional<qint64> given = toInteger(raw);
    int count = 0;
    // An absent count leaves given empty and raw invalid, so no branch matches and the table stays
    // empty without a message. A count of 300 reads 256 entries.
    if (raw.isValid() && !given) {
        qDebug() << "Device table: common/deviceCount" << raw.toString().left(40)
                 << "is not a number, no entries read";
    } else if (given && *given < 0) {
        qDebug() << "Device table: common/deviceCount" << *given << "is negative, no entries read";
    } else if (given && *given > kMaxDeviceCount) {
        qDebug() << "Device table: common/deviceCount" << *given << "is beyond" << kMaxDeviceCount
                 << "- only the first" << kMaxDeviceCount << "entries are read";
        count = kMaxDeviceCount;
    } else if (given) {
        count = int(*given);
    }

    for (int n = 0; n < count; ++n)
        table.append(readDeviceEntry(config, n));
    return table;
}
