#pragma once

#include "framework/compat/Types.h"
#include "framework/io/HttpObject.h"

class JThread;

// Web requests for any thread. Each thread has a slot that keeps its latest request, so that it can ask afterwards
// why that failed; a thread without a slot learns of the request that ended last.
class Http {
public:
    struct HttpThread {
        Ref<JThread> thread_;
        Ref<HttpObject> http_;
        bool connect_ = false;
    };

    // See HttpObject::Connect, which also gives the bounds for `maxReply`.
    static Array<Bytes> Connect(const String& url, const Bytes& send, bool check, bool split,
                                int maxReply = HttpObject::MAX_REPLY_SERVICE);
    static Bytes Connect(const String& url, const Bytes& send, bool check);

    // 0 and empty texts before the first request.
    static int GetErrorCode();
    static String GetErrorText();
    static String GetErrorUrl();
    static int PopErrorCode();
    static String PopErrorText();

    static bool IsRetryEnable();
    static void SetRetryEnable(bool enable);

    static Ref<HttpThread> MakeHttp();
    static Ref<HttpThread> GetHttp();
    // Forgets every thread's slot, as at the program's start; for the tests of the framework, which share a process. A
    // request under way puts its slot back when it ends.
    static void ForgetSlots();
};
