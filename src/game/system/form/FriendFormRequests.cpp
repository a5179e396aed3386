// The friend windows' workers. Each holds its window, and hands the outcome to the UI thread.
#include <memory>

#include "framework/app/IApplication.h"
#include "framework/compat/JThread.h"
#include "framework/io/Http.h"
#include "framework/io/RequestFailure.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"
#include "game/form/FormManager.h"
#include "game/main/AppData.h"
#include "game/system/FriendData.h"
#include "game/system/form/FriendForm.h"

namespace {

// The tasks given to this capture the worker's locals by reference, so they rely on RunOnUiThread
// not returning before the task has run.
template <class Task>
void OnUiThread(Task task) {
    IApplication::GetCurrentApp().RunOnUiThread(task);
}

// Looks through the whole stack, because the boot form may lie beneath other windows.
bool IsBooting() {
    const FormManager& stack = FormManager::GetInstance();
    for (int i = 0; i < stack.GetFormsNum(); ++i) {
        if (stack.GetForm(i)->GetId() == AppData::FORMID_BOOT) return true;
    }
    return false;
}

}  // namespace

// Runs the request on a worker, then either onSuccess or ReportFailure on the UI thread. The
// outcomes below capture a bare this, and the reference in self keeps the window alive until they
// have run.
void FriendForm::StartThread(Failure failure, const std::function<void()>& request,
                             const std::function<void()>& onSuccess) {
    // The analyzer loses track of the copies that std::function makes of the captured functions.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    th_ = New<JThread>([self = RefOf(*this), failure, request, onSuccess] {
        try {
            request();
            OnUiThread([&] {
                // Cleared before the outcome runs, since an outcome may start another request,
                // whose thread would otherwise be wiped from th_.
                self->th_ = nullptr;
                onSuccess();
            });
        } catch (const std::exception& e) {
            Log::Info(e);
            IgnoreRequestFailure(e);
            const String serviceText = Http::PopErrorText();
            OnUiThread([&] {
                self->th_ = nullptr;
                self->ReportFailure(failure, serviceText);
            });
        }
    });
    // Started only once th_ is set, because the worker's last act is to clear it.
    th_->Start();
}

// SERVICE_WITH_NAME needs friend_ to be set. The two network kinds show the general dialog without
// the service's text.
void FriendForm::ReportFailure(Failure failure, const String& serviceText) {
    if (failure == Failure::SERVICE) Push(MakeErrorDialog(serviceText));
    else if (failure == Failure::SERVICE_WITH_NAME) Push(MakeErrorDialog(serviceText, friend_->name_.Get()));
    else Push(MakeErrorDialog());
    if (failure == Failure::NETWORK_AND_CLOSE) Close();
}

// Sends the play time only when it has changed. With 130 minutes saved and 120 sent before, 130 is
// registered and then remembered, so the next opening only refreshes the list. If registering
// throws, the old value stays and the time is sent again next time.
void FriendForm::StartListThread() {
    const int minutes = friendData_->Saved(FriendData::FRISAVEI_MINUTE_MY).Get();
    const bool hasPlayed = minutes != friendData_->previousUpdateMinute_.Get();
    const auto request = [data = friendData_, minutes, hasPlayed] {
        TavroBase::GetInstance().Save();
        if (hasPlayed) {
            data->CgiRegistFriend({}, minutes);
            OnUiThread([&] { data->previousUpdateMinute_.Set(minutes); });
        }
        data->RefreshFriendList();
    };
    StartThread(Failure::NETWORK_AND_CLOSE, request, [] {});
}

// The first naming also registers the play time; a later renaming passes -1 in its place.
void FriendForm::StartNameThread() {
    const bool isFirst = type_ == TYPE_INPUT_NAME;
    const int minutes = isFirst ? friendData_->Saved(FriendData::FRISAVEI_MINUTE_MY).Get() : -1;
    const auto request = [data = friendData_, name = text_, minutes] { data->CgiRegistFriend(name, minutes); };
    StartThread(Failure::NETWORK, request, [this, isFirst] {
        // Stored only after the service has taken the name, so a failed request leaves the old
        // one.
        friendData_->SetFriendName(text_);
        TavroBase::GetInstance().Save();
        if (isFirst && !IsBooting()) Open(TYPE_FRIEND_LIST);
        Close();
    });
}

// std::function copies the lambdas, so the result sits in a shared slot that both the request and
// the outcome can reach.
void FriendForm::StartSearchThread() {
    const auto found = std::make_shared<Ref<Friend>>();
    const auto request = [data = friendData_, id = text2_, found] { *found = data->CgiSearchFriend(id); };
    StartThread(Failure::SERVICE, request, [this, found] { Open(TYPE_APPLY, *found); });
}

void FriendForm::StartApplyThread() {
    const auto request = [data = friendData_, id = friend_->GetId()] { data->CgiApplyFriend(id); };
    StartThread(Failure::SERVICE_WITH_NAME, request, [this] {
        Open(TYPE_APPLY_CONFIRM, friend_);
        Close();
    });
}

// The window stays open here and keeps the one it opened in next_.
void FriendForm::StartApproveThread() {
    const auto request = [data = friendData_, id = friend_->GetId()] { data->CgiApproveFriend(id); };
    StartThread(Failure::SERVICE_WITH_NAME, request, [this] { next_ = Open(TYPE_APPROVE2, friend_); });
}

// The lists are empty while they are being fetched, so only the outcome can tell whether an applicant is left.
void FriendForm::StartFollowUpThread() {
    StartThread(
        Failure::SERVICE, [data = friendData_] { data->RefreshFriendList(); }, [this] { TakeNextApplicant(); });
}

// The refusal and the refresh form one request, so the window closes only when both have
// succeeded.
void FriendForm::StartRefuseThread() {
    const auto request = [data = friendData_, id = friend_->GetId()] {
        data->CgiRefuseFriend(id);
        data->RefreshFriendList();
    };
    StartThread(Failure::SERVICE_WITH_NAME, request, [this] { Close(); });
}
