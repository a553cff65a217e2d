#pragma once

#include <QList>
#include <QVariantList>
#include <QtGlobal>

#include <array>

// The key matrix tells the mouse what each of its 16 button positions does.
//
// The interface keeps every button as a host record of four bytes
// [kind, b1, b2, b3] (mouse button, auto-fire, combination, media, macro, DPI,
// system function, editing shortcut, gun, fixed entry). The mouse wants its own
// entry [type, p1, p2, p3], and it holds the forward/back buttons (positions 3
// and 4) and positions 6 and 7 in swapped places. Gun models also get three
// further matrices, one per gun slot, built from the firmware's default
// matrix, whose entry 0 carries the fire period of that slot's gun.
//
// All values are cut to bytes without range checks; list values that are
// missing count as 0.

// One entry of a matrix: [type or kind, p1, p2, p3].
using KeyEntry = std::array<uchar, 4>;
// A whole matrix as it goes to the device: entry n at bytes 4n .. 4n+3.
using KeyMatrixBytes = std::array<uchar, 64>;

constexpr int kKeyPositions = 16;

// Device entry types the conversion produces.
enum KeyEntryType : uchar
{
    KeyTypeKeyboard = 0,
    KeyTypeMouseButton = 1,
    KeyTypeConsumer = 3,
    KeyTypeFixed = 4,
    KeyTypeDpi = 7,
    KeyTypeGun = 8,
    KeyTypeMacro = 9,
    KeyTypeRepeated = 10,
    KeyTypeSpecial = 11, // sniper on the 560 family; fire setting of a gun matrix
};

// Low 8 bits of a number handed over by the interface (int, double or text).
uchar keyByte(const QVariant &value);

// Converts one host record into the device entry of the chosen command family.
KeyEntry deviceKeyEntry(const KeyEntry &host, bool family560);

// Builds the user's device matrix from the 64 host values (record n at places
// 4n .. 4n+3): every record converted, then the swapped positions exchanged.
KeyMatrixBytes deviceKeyMatrix(const QVariantList &src64, bool family560);

// Exchanges entries 3 and 4, and entries 6 and 7.
void exchangeSwappedPositions(KeyMatrixBytes &matrix);

// True when some entry of the device matrix is a gun trigger.
bool hasGunEntry(const KeyMatrixBytes &matrix);

// A matrix from 16 lists of four numbers each (the firmware defaults, which
// are already in device format); missing lists or values count as 0.
KeyMatrixBytes keyMatrixFromLists(const QList<QVariantList> &entries);

// The matrices of a key matrix with gun entries.
struct GunMatrices
{
    KeyMatrixBytes user{};                // matrix 1, gun entries rewritten
    std::array<KeyMatrixBytes, 3> guns{}; // matrices 2, 3 and 4
    // New byte 2 of profile image 0 on the 560 family (the gun mask), or -1
    // when it stays as it is.
    int gunMask = -1;
};

// Builds the gun matrices from the user's device matrix, the firmware matrix
// and the fire periods of the three selected guns (firePeriods[0..2]).
GunMatrices gunMatrices(const KeyMatrixBytes &user, const KeyMatrixBytes &firmware, bool family560,
                        const QVariantList &firePeriods);
