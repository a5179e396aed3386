#pragma once

#include "framework/compat/Types.h"
#include "platform/Engine.h"

// The folder for the application's files on that kind of device. On iOS the folder depends on Config::ICLOUD, and files
// that lie in the other one are moved over.
String ChooseDataPath(platform::Host host);
