#pragma once

#include <QString>

// What the application configuration says about the mouse model (the
// "mouse/..." keys): its command family and the hardware it has. Read once
// from the settings and handed to the device object, which picks the
// driver of the family.
struct DeviceModel
{
    // Command family (mouse/icType): "553" or "560".
    QString family = QStringLiteral("553");
    bool gun = false;          // mouse/isGun: three gun slots with their own matrices
    bool colorful = false;     // mouse/isColorful: full-colour lighting
    bool variant55328 = false; // mouse/is55328: 553 variant with its own lighting bytes
};
