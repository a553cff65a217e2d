#include "keys/keymatrix.h"

namespace {

// Host kinds of the interface's key records.
enum HostKind : uchar
{
    HostMouseButton = 0x00,
    HostAutoFire = 0x01,
    HostCombination = 0x02,
    HostMedia = 0x03,
    HostMacro = 0x04,
    HostDpi = 0x05,
    HostSystem = 0x06,
    HostEditing = 0x07,
    HostGun = 0x08,
    HostFixed = 0xFF,
};

constexpr uchar kDoubleClickInterval = 0x1E;
constexpr uchar kDoubleClickCount = 0x02;
constexpr uchar kSniper = 4;

// Consumer usages that the interface offers as system functions and that the
// mouse only understands as consumer-control entries: 0x0221, 0x0223, 0x0194
// (low byte in p2, high byte in p3).
bool isConsumerUsage(uchar low, uchar high)
{
    return ((low == 0x21 || low == 0x23) && high == 0x02) || (low == 0x94 && high == 0x01);
}

void setEntry(KeyMatrixBytes &matrix, int position, const KeyEntry &entry)
{
    for (int i = 0; i < 4; ++i)
        matrix[position * 4 + i] = entry[i];
}

KeyEntry entryAt(const KeyMatrixBytes &matrix, int position)
{
    return {matrix[position * 4], matrix[position * 4 + 1], matrix[position * 4 + 2],
            matrix[position * 4 + 3]};
}

} // namespace

uchar keyByte(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok ? uchar(number & 0xFF) : 0;
}

KeyEntry deviceKeyEntry(const KeyEntry &host, bool family560)
{
    KeyEntry entry = host;
    switch (host[0]) {
    case HostMouseButton:
        entry[0] = (host[2] == kDoubleClickInterval && host[3] == kDoubleClickCount)
                       ? KeyTypeRepeated
                       : KeyTypeMouseButton;
        break;
    case HostAutoFire:
        entry[0] = KeyTypeRepeated;
        break;
    case HostCombination:
    case HostSystem:
    case HostEditing:
        entry[0] = KeyTypeKeyboard;
        break;
    case HostMedia:
        entry[0] = KeyTypeConsumer;
        break;
    case HostMacro:
        // The mouse counts macro buttons from 1.
        entry[0] = KeyTypeMacro;
        entry[2] = uchar(host[2] + 1);
        break;
    case HostDpi:
        entry[0] = KeyTypeDpi;
        if (host[2] == kSniper)
            entry = family560 ? KeyEntry{KeyTypeSpecial, 0, 1, 1} : KeyEntry{KeyTypeDpi, 0, 4, 1};
        break;
    case HostGun:
        entry[0] = KeyTypeGun;
        break;
    case HostFixed:
        entry[0] = KeyTypeFixed;
        break;
    default:
        break;
    }
    // An auto-fire entry carries an interval and a count in these bytes, not a
    // usage: 33 or 35 ms with two repeats must stay auto-fire.
    if (entry[0] != KeyTypeRepeated && isConsumerUsage(entry[2], entry[3]))
        entry[0] = KeyTypeConsumer;
    return entry;
}

KeyMatrixBytes deviceKeyMatrix(const QVariantList &src64, bool family560)
{
    KeyMatrixBytes matrix{};
    for (int n = 0; n < kKeyPositions; ++n) {
        KeyEntry host{};
        for (int i = 0; i < 4; ++i) {
            const int place = n * 4 + i;
            host[i] = place < src64.size() ? keyByte(src64.at(place)) : 0;
        }
        setEntry(matrix, n, deviceKeyEntry(host, family560));
    }
    exchangeSwappedPositions(matrix);
    return matrix;
}

void exchangeSwappedPositions(KeyMatrixBytes &matrix)
{
    const auto exchange = [&matrix](int a, int b) {
        const KeyEntry first = entryAt(matrix, a);
        setEntry(matrix, a, entryAt(matrix, b));
        setEntry(matrix, b, first);
    };
    exchange(3, 4);
    exchange(6, 7);
}

bool hasGunEntry(const KeyMatrixBytes &matrix)
{
    for (int n = 0; n < kKeyPositions; ++n) {
        if (matrix[n * 4] == KeyTypeGun)
            return true;
    }
    return false;
}

KeyMatrixBytes keyMatrixFromLists(const QList<QVariantList> &entries)
{
    KeyMatrixBytes matrix{};
    for (int n = 0; n < kKeyPositions && n < entries.size(); ++n) {
        const QVariantList &values = entries.at(n);
        for (int i = 0; i < 4 && i < values.size(); ++i)
            matrix[n * 4 + i] = keyByte(values.at(i));
    }
    return matrix;
}

GunMatrices gunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware, bool family560,
                        const QVariantList &firePeriods)
{
    GunMatrices result;
    result.user = user;
    result.guns = {firmware, firmware, firmware};

    for (int n = 0; n < kKeyPositions; ++n) {
        if (user[n * 4] != KeyTypeGun)
            continue;
        const uchar gun = user[n * 4 + 2];
        uchar *const u = &result.user[n * 4];
        uchar *m[3];
        for (int i = 0; i < 3; ++i) {
            m[i] = &result.guns[i][n * 4];
            m[i][0] = KeyTypeGun;
        }

        if (!family560) {
            // p3 of matrices 2, 3 and 4 by gun number; other numbers keep the
            // firmware's bytes.
            u[1] = 0;
            u[2] = 1;
            for (uchar *entry : m) {
                entry[1] = 0;
                entry[2] = 1;
            }
            static const uchar next[3][3] = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}};
            if (gun >= 1 && gun <= 3) {
                u[3] = 1;
                for (int i = 0; i < 3; ++i)
                    m[i][3] = next[gun - 1][i];
            }
        } else {
            // p2 of matrices 2, 3 and 4 and the gun mask of image 0, by gun
            // number; other numbers keep the firmware's bytes and the mask.
            static const uchar next[3][3] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
            static const uchar mask[3] = {0x07, 0x0F, 0x1F};
            if (gun >= 1 && gun <= 3) {
                u[2] = 1;
                for (int i = 0; i < 3; ++i)
                    m[i][2] = next[gun - 1][i];
                result.gunMask = mask[gun - 1];
            }
        }
    }

    // Entry 0 of each gun matrix is the fire setting of its gun.
    for (int i = 0; i < 3; ++i) {
        const uchar period = i < firePeriods.size() ? keyByte(firePeriods.at(i)) : 0;
        setEntry(result.guns[i], 0, {KeyTypeSpecial, uchar(i), period, 0});
    }
    return result;
}
