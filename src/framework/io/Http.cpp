/*
 * Sends requests and remembers the last one of each calling thread, so that its error can be asked
 * for afterwards. Connect takes the thread's slot through BusySlot, which marks it busy and frees
 * it at the end; the error getters find a slot through GetHttp and read its HttpObject. The slot
 * list and its entries are changed under one lock, which Connect does not hold while the request
 * runs.
 */
#include "framework/io/Http.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "framework/io/HttpObject.h"
#include "framework/native/TavroPlugin.h"

namespace {

using Slot = Ref<Http::HttpThread>;

constexpr int MAX_SLOTS = 20;

// Recursive because LatestRequest holds it while GetHttp takes it again.
std::recursive_mutex lock_;
Vector<Slot> httpThreads_;  // the most recently used first
std::atomic<bool> retryEnable_ = false;

Slot FindOwnSlot() {
    for (const Slot& slot : httpThreads_) {
        if (JThread::IsCurrentThread(slot->thread_)) return slot;
    }
    return nullptr;
}

void MoveToFront(const Slot& slot) {
    httpThreads_.RemoveElement(slot);
    httpThreads_.InsertElementAt(slot, 0);
}

void DropOldestIdleSlot() {
    for (int i = httpThreads_.Size() - 1; i >= 0; --i) {
        if (!httpThreads_[i]->connect_) return httpThreads_.RemoveElementAt(i);
    }
}

// Holds the calling thread's slot for one request.
class BusySlot {
public:
    ~BusySlot() {
        // Runs also when the request throws, so the slot does not stay busy. Moving it forward
        // makes the latest finished request the first that GetHttp offers to a thread without a
        // slot.
        const std::lock_guard guard(lock_);
        MoveToFront(slot_);
        slot_->connect_ = false;
    }

    HttpObject* operator->() const { return slot_->http_.Get(); }

private:
    const Slot slot_ = Http::MakeHttp();
};

// Null before the first request.
Ref<HttpObject> LatestRequest() {
    const std::lock_guard guard(lock_);
    const Slot slot = Http::GetHttp();
    return slot ? slot->http_ : nullptr;
}

}  // namespace

Array<Bytes> Http::Connect(const String& url, const Bytes& send, bool check, bool split, int maxReply) {
    const BusySlot slot;
    if (Config::DEBUG && IApplication::HasCurrentApp() && IApplication::GetCurrentApp().CheckUiThread()) {
        TavroPlugin::ShowToast(Concat(u"UIスレッドで通信が行われました。\niOS版ではフリーズします。\n", url), 0);
    }
    return slot->Connect(url, send, check, split, maxReply);
}

Bytes Http::Connect(const String& url, const Bytes& send, bool check) {
    return Connect(url, send, check, false)[0];
}

Ref<Http::HttpThread> Http::MakeHttp() {
    const std::lock_guard guard(lock_);
    const Slot own = FindOwnSlot();
    const Slot slot = own ? own : New<HttpThread>(HttpThread{JThread::CurrentThread(), nullptr, false});
    MoveToFront(slot);
    if (!own && httpThreads_.Size() > MAX_SLOTS) DropOldestIdleSlot();
    // Each request gets a new object, which replaces the thread's earlier error and takes the
    // retry setting as it is now.
    slot->http_ = New<HttpObject>(IsRetryEnable());
    slot->connect_ = true;
    return slot;
}

Ref<Http::HttpThread> Http::GetHttp() {
    const std::lock_guard guard(lock_);
    if (httpThreads_.IsEmpty()) return nullptr;
    // The thread's own slot comes first, even when busy; then the most recently used idle one;
    // when all are busy, the first in the list.
    if (const Slot own = FindOwnSlot()) return own;
    for (const Slot& slot : httpThreads_) {
        if (!slot->connect_) return slot;
    }
    return httpThreads_.FirstElement();
}

void Http::ForgetSlots() {
    const std::lock_guard guard(lock_);
    // A request under way keeps its slot through its own reference and puts it back into the list
    // when it ends.
    httpThreads_.RemoveAllElements();
}

int Http::GetErrorCode() {
    const Ref<HttpObject> http = LatestRequest();
    return http ? http->GetErrorCode() : 0;
}

String Http::GetErrorText() {
    const Ref<HttpObject> http = LatestRequest();
    return http ? http->GetErrorText() : u"";
}

String Http::GetErrorUrl() {
    const Ref<HttpObject> http = LatestRequest();
    return http ? http->GetErrorUrl() : u"";
}

int Http::PopErrorCode() {
    const Ref<HttpObject> http = LatestRequest();
    return http ? http->PopErrorCode() : 0;
}

String Http::PopErrorText() {
    const Ref<HttpObject> http = LatestRequest();
    return http ? http->PopErrorText() : u"";
}

bool Http::IsRetryEnable() {
    return retryEnable_;
}

void Http::SetRetryEnable(bool enable) {
    retryEnable_ = enable;
}
