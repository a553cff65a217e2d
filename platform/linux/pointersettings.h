#pragma once

#include <QString>

// GSettings helpers of the Linux pointer settings, exposed for the tests.
namespace PointerSettings {

// The GSettings speed (-1..1, 0 the default) for a Windows pointer speed
// (1..20, 10 the default): (speed - 10) / 10, so 1 gives -0.9 and 20 gives 1.
double gsettingsSpeed(uint speed);

// Writes one key of a schema installed on the system and waits until the
// settings backend has it. False, with the reason on the debug channel, when
// the schema or the key does not exist or the value is out of the key's range.
bool writeDouble(const char *schemaId, const char *key, double value);
bool writeInt(const char *schemaId, const char *key, int value);

} // namespace PointerSettings
