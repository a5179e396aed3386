/*
 * Asks JavaPlugin for a named zone's offset and for the device's default zone.
 */
#include "framework/compat/JTimeZone.h"

#include "framework/native/JavaPlugin.h"

JTimeZone::JTimeZone(const String& id) : JTimeZone(id, JavaPlugin::GetUtcOffset(id)) {}

JTimeZone JTimeZone::GetDefault() {
    return JTimeZone(JavaPlugin::GetDefaultTimeZone());
}
