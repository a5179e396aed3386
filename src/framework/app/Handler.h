#pragma once

#include <functional>

#include "framework/compat/Types.h"

class JThread;

// Holds tasks that are posted for later.
class Handler {
public:
    struct PostData {
        std::function<void()> start;
        int64_t uptimeMillis = 0;
        int64_t delayMillis = 0;
        int64_t beginTime = 0;
    };

    Vector<PostData> postQueue_;
    Ref<JThread> thread_;
};
