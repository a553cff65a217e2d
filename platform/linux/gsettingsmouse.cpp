// GLib's headers use "signals" as a member name, which Qt defines as a
// keyword macro: they come first.
#include <gio/gio.h>

#include "platform/linux/gsettingsmouse.h"

#include <QDebug>

#include <climits>

namespace {

// Takes ownership of a (floating) value and writes it.
bool writeValue(const char *schemaId, const char *key, GVariant *value)
{
    g_variant_ref_sink(value);
    bool written = false;
    GSettingsSchema *schema = nullptr;
    GSettingsSchemaKey *schemaKey = nullptr;
    GSettings *settings = nullptr;

    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (source)
        schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema) {
        qDebug() << "GSettings schema" << schemaId << "is not installed";
    } else if (!g_settings_schema_get_path(schema)) {
        qDebug() << "GSettings schema" << schemaId << "has no fixed path";
    } else if (!g_settings_schema_has_key(schema, key)) {
        qDebug() << "GSettings schema" << schemaId << "has no key" << key;
    } else {
        schemaKey = g_settings_schema_get_key(schema, key);
        if (!g_variant_is_of_type(value, g_settings_schema_key_get_value_type(schemaKey)) ||
            !g_settings_schema_key_range_check(schemaKey, value)) {
            gchar *text = g_variant_print(value, FALSE);
            qDebug() << "GSettings key" << schemaId << key << "does not take" << text;
            g_free(text);
        } else {
            settings = g_settings_new_full(schema, nullptr, nullptr);
            if (!g_settings_is_writable(settings, key)) {
                qDebug() << "GSettings key" << schemaId << key << "is locked";
            } else {
                written = g_settings_set_value(settings, key, value);
                // The backend may write later (dconf); the change must be
                // stored before the program can exit.
                g_settings_sync();
            }
        }
    }

    if (settings)
        g_object_unref(settings);
    if (schemaKey)
        g_settings_schema_key_unref(schemaKey);
    if (schema)
        g_settings_schema_unref(schema);
    g_variant_unref(value);
    return written;
}

} // namespace

bool writeGSettingsDouble(const char *schemaId, const char *key, double value)
{
    return writeValue(schemaId, key, g_variant_new_double(value));
}

bool writeGSettingsInt(const char *schemaId, const char *key, int value)
{
    return writeValue(schemaId, key, g_variant_new_int32(value));
}

bool GSettingsMouse::setPointerSpeed(uint speed)
{
    return writeGSettingsDouble(m_schema.id, m_schema.speedKey, m_schema.speed(speed));
}

bool GSettingsMouse::setDoubleClickTime(uint milliseconds)
{
    if (milliseconds > uint(INT_MAX)) {
        qDebug() << "Double-click time" << milliseconds << "ms is out of range";
        return false;
    }
    return writeGSettingsInt(m_schema.id, m_schema.doubleClickKey, int(milliseconds));
}

bool GSettingsMouse::setWheelScrollLines(uint lines)
{
    // These desktops scroll by their own rules and offer no setting for this.
    qDebug() << m_schema.desktop << "has no setting for" << lines << "wheel lines per notch";
    return false;
}
