#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>

#include "framework/compat/Swallow.h"

namespace {

// A test that expects a swallowed error takes it with TakeSwallowedErrors; any other fails the test.
class SwallowedErrorCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& error : TakeSwallowedErrors()) ADD_FAILURE() << "swallowed: " << error;
    }
};

// LeakSanitizer reports as the process ends, when the GL driver has been unloaded and its allocations, which it keeps
// for the life of the process, have no names. A pinned driver keeps its name, so that leaks.supp can pass over them.
void PinGraphicsDriver() {
#if defined(__SANITIZE_ADDRESS__)
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_NODELETE);
    link_map* library = nullptr;
    if (!egl || dlinfo(egl, RTLD_DI_LINKMAP, &library) != 0) return;
    const std::string path = library->l_name;
    dlopen((path.substr(0, path.rfind('/')) + "/dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PinGraphicsDriver();
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SwallowedErrorCheck);
    return RUN_ALL_TESTS();
}
