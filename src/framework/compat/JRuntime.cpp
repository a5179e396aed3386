/*
 * Passes the memory questions on to JavaPlugin and Gc to JSystem, through one instance made at
 * first use.
 */
#include "framework/compat/JRuntime.h"

#include "framework/compat/JSystem.h"
#include "framework/native/JavaPlugin.h"

JRuntime& JRuntime::GetRuntime() {
    static JRuntime instance;
    return instance;
}

int64_t JRuntime::FreeMemory() const {
    return JavaPlugin::FreeMemory();
}

int64_t JRuntime::TotalMemory() const {
    return JavaPlugin::TotalMemory();
}

void JRuntime::Gc() const {
    JSystem::Gc();
}
