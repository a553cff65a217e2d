/*
 * Translates the lighting screen's effect number and two 0..4 steps into the three bytes a mouse
 * takes, by looking the steps up in per-effect tables; colorfulLighting and plainLighting use
 * their own tables and codes and share only the bounds-checked lookup.
 */
#include "device/lighting.h"

namespace {

// Value of a five-entry step table, 0 for steps outside 0..4.
uchar step(const uchar (&table)[5], uchar index)
{
    return index < 5 ? table[index] : 0;
}

} // namespace

LightingBytes colorfulLighting(uchar effect, uchar speedStep, uchar brightnessStep)
{
    static const uchar brightness[5] = {0, 0x40, 0x80, 0xC0, 0xFF};
    static const uchar speed1[5] = {10, 7, 5, 3, 1};
    static const uchar speed2[5] = {20, 17, 15, 13, 11};
    static const uchar speed3[5] = {15, 13, 10, 7, 5};
    static const uchar speed4[5] = {30, 27, 24, 22, 20};

    // Brightness is looked up once, but effects 1, 2 and 6 send 0 in its place; effect 8 with
    // speed step 2 and brightness step 3 gives {8, 0xC0, 15}.
    const uchar b = step(brightness, brightnessStep);
    switch (effect) {
    case 0:
        return {1, b, 0};
    case 1:
        return {3, 0, step(speed1, speedStep)};
    case 2:
        return {4, 0, step(speed1, speedStep)};
    case 4:
        return {2, b, 0};
    case 5:
        return {5, b, step(speed1, speedStep)};
    case 6:
        return {6, 0, 0};
    case 7:
        return {7, b, 0};
    case 8:
        return {8, b, step(speed2, speedStep)};
    case 9:
        return {9, b, step(speed3, speedStep)};
    case 10:
        return {10, b, step(speed4, speedStep)};
    default: // effect 3 and unknown effects
        return {0, 0, 0};
    }
}

LightingBytes plainLighting(uchar effect, uchar speedStep, uchar brightnessStep)
{
    static const uchar brightness[5] = {1, 3, 5, 7, 10};
    static const uchar period[5] = {30, 24, 18, 12, 6};

    switch (effect) {
    case 0:
        return {1, step(brightness, brightnessStep), 1};
    case 1:
        // Here the speed step is not looked up but sent plus one: step 4 sends 5, and the cast
        // turns 255 into 0.
        return {2, uchar(speedStep + 1), 1};
    case 2:
        return {3, step(period, speedStep), 1};
    case 4:
        return {2, uchar(speedStep + 1), 3};
    default:
        return {0, 0, 0};
    }
}
