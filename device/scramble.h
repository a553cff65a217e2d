#pragma once

#include <QtGlobal>

// Keyed scrambling of one 8-byte command or answer block, in place.
//
// The key is the fixed table "KqWmZpTs" plus the device's secrecy code; only
// code bytes 1..6 take part, bytes 0 and 7 of the code are never read.
// unscrambleBlock() is the exact inverse of scrambleBlock() for every block
// and every code.
void scrambleBlock(uchar block[8], const uchar secrecyCode[8]);
void unscrambleBlock(uchar block[8], const uchar secrecyCode[8]);
