#pragma once

#include <QtGlobal>

// Checksum of an 8-byte command block: the complement of the sum of the first
// seven bytes, truncated to 8 bits. It goes into byte 7 of the block and is
// computed on the plain block, before any scrambling.
uchar commandChecksum(const uchar *block);
