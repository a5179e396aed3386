#pragma once

// LeakSanitizer reports as the process ends, when the GL driver has been unloaded and its allocations, which it keeps
// for the life of the process, have no names. A pinned driver keeps its name, so that leaks.supp can pass over them.
// Does nothing in a build without the sanitizers.
void PinGraphicsDriver();
