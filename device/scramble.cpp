/*
 * Scrambles one 8-byte block in four keyed steps: it swaps byte pairs, XORs code bytes 1..6,
 * rotates the block left by three bits as one 64-bit number, then adds a nibble-swapped table byte
 * to each byte. unscrambleBlock runs the inverse steps in reverse order.
 */
#include "device/scramble.h"

#include <utility>

namespace {

const uchar kTable[8] = {'K', 'q', 'W', 'm', 'Z', 'p', 'T', 's'};

uchar swapNibbles(uchar x)
{
    // The shift works in int and keeps bits above bit 7, which the cast drops: 0x12 gives 0x121,
    // then 0x21.
    return static_cast<uchar>((x << 4) | (x >> 4));
}

// The block read as one big-endian 64-bit number (byte 0 most significant).
quint64 toNumber(const uchar *b)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | b[i];
    return v;
}

void fromNumber(quint64 v, uchar *b)
{
    for (int i = 7; i >= 0; --i) {
        b[i] = static_cast<uchar>(v & 0xff);
        v >>= 8;
    }
}

void swapPairs(uchar *b)
{
    std::swap(b[0], b[5]);
    std::swap(b[1], b[4]);
    std::swap(b[2], b[7]);
    std::swap(b[3], b[6]);
}

void xorCode(uchar *b, const uchar *code)
{
    for (int i = 1; i <= 6; ++i)
        b[i] ^= code[i];
}

} // namespace

void scrambleBlock(uchar block[8], const uchar secrecyCode[8])
{
    swapPairs(block);
    xorCode(block, secrecyCode);
    const quint64 v = toNumber(block);
    // Bits 61..63 wrap round to the bottom, so the rotation loses no bit.
    fromNumber((v << 3) | (v >> 61), block);
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<uchar>(block[i] + swapNibbles(kTable[i]));
}

void unscrambleBlock(uchar block[8], const uchar secrecyCode[8])
{
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<uchar>(block[i] - swapNibbles(kTable[i]));
    const quint64 v = toNumber(block);
    fromNumber((v >> 3) | (v << 61), block);
    xorCode(block, secrecyCode);
    swapPairs(block);
}
