#pragma once

#include "platform/pointersettings.h"

// The pointer settings of a Linux session, in GSettings; the helpers are
// exposed for the tests.
class GSettingsPointerSettings final : public PointerSettings
{
public:
    bool setPointerSpeed(uint speed) override;
    bool setDoubleClickTime(uint milliseconds) override;
    bool setWheelScrollLines(uint lines) override;

    // The GSettings speed (-1..1, 0 the default) for a Windows pointer speed
    // (1..20, 10 the default): (speed - 10) / 10, so 1 gives -0.9 and 20
    // gives 1.
    static double gsettingsSpeed(uint speed);

    // Writes one key of a schema installed on the system and waits until the
    // settings backend has it. False, with the reason on the debug channel,
    // when the schema or the key does not exist or the value is out of the
    // key's range.
    static bool writeDouble(const char *schemaId, const char *key, double value);
    static bool writeInt(const char *schemaId, const char *key, int value);
};
