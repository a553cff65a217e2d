/*
 * Computes an 8-bit complemented sum of a command block's first seven bytes.
 */
#include "device/checksum.h"

uchar commandChecksum(const uchar *block)
{
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += block[i];
    return static_cast<uchar>(~sum);
}
