#pragma once

#include "platform/pointersettings.h"

// Writes one key of a schema installed on the system and waits until the
// settings backend has it. False, with the reason on the debug channel, when
// the schema or the key does not exist, the value is out of the key's range
// or the key is locked.
bool writeGSettingsDouble(const char *schemaId, const char *key, double value);
bool writeGSettingsInt(const char *schemaId, const char *key, int value);

// The mouse schema of a GSettings desktop (GNOME, Cinnamon, MATE): one key
// for the pointer speed on the desktop's own scale, one for the double-click
// time in milliseconds, none for the wheel lines (none of them has one). The
// desktop's settings daemon applies a change to every mouse at once.
class GSettingsMouse : public PointerSettings
{
public:
    struct Schema
    {
        const char *desktop;
        const char *id;
        const char *speedKey;
        double (*speed)(uint windowsSpeed);
        const char *doubleClickKey;
    };

    explicit GSettingsMouse(const Schema &schema) : m_schema(schema) {}

    bool setPointerSpeed(uint speed) override;
    bool setDoubleClickTime(uint milliseconds) override;
    bool setWheelScrollLines(uint lines) override;
    QString desktop() const override { return QString::fromLatin1(m_schema.desktop); }
    bool supports(Setting setting) const override { return setting != WheelScrollLines; }

private:
    Schema m_schema;
};
