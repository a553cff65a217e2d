#pragma once

#include <QtGlobal>

// The lighting screen passes an effect number and two steps 0..4 (speed and
// brightness); the mouse wants an effect code and two option bytes whose
// meaning depends on whether it has full-colour lighting.

struct LightingBytes
{
    uchar effect = 0;
    uchar option1 = 0;
    uchar option2 = 0;
};

// Full-colour models: effect code, then brightness or 0, then speed or 0.
LightingBytes colorfulLighting(uchar effect, uchar speedStep, uchar brightnessStep);

// Other models: effect code and first option; option2 holds the third byte
// that the 553-family variant 55328 wants (the other models send 2 there).
LightingBytes plainLighting(uchar effect, uchar speedStep, uchar brightnessStep);
