#include "support/GraphicsDriver.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

void PinGraphicsDriver() {
#if defined(__SANITIZE_ADDRESS__)
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
    link_map* library = nullptr;
    if (!egl || dlinfo(egl, RTLD_DI_LINKMAP, &library) != 0) return;
    const std::string path = library->l_name;
    dlopen((path.substr(0, path.rfind('/')) + "/dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
#endif
}
