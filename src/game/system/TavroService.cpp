#include "game/system/TavroService.h"

#include <exception>
#include <limits>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/io/RequestFailure.h"
#include "framework/util/EncodeUtil.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/system/FriendData.h"
#include "game/system/MyLineup.h"
#include "game/system/TavroText.h"
#include "game/system/form/FriendForm.h"
#include "game/system/form/LineupForm.h"

namespace {

void Pause(int millis) {
    try {
        JThread::Sleep(millis);
    } catch (const ThreadInterruptedException&) {
        // An interruption only shortens the pause.
    }
}

void ShowAndWait(const Ref<FormBase>& form) {
    FormManager::GetInstance().Push(form);
    while (form->CheckUsable()) Pause(10);
}

}  // namespace

TavroService::TavroService() {
    apdat_ = &AppData::GetInstance();
    friend_ = &MyFriend::GetInstance();
    lineup_ = &MyLineup::GetInstance();
}

TavroService& TavroService::GetInstance() {
    if (!instance_) instance_ = new TavroService;
    return dynamic_cast<TavroService&>(*instance_);
}

void TavroService::BeginStartUp() {
    TavroService& service = GetInstance();
    if (service.startUpBegun_.exchange(true)) return;
    service.OnInit();  // init_ stays false: it would let the surfaces show an advertising band
    if (!service.host_) {
        service.startedUp_ = true;
        return;
    }
    service.startCount_ = CountStart();
    New<JThread>([&service] { service.RunStartUp(); })->Start();
}

// The count reaches the disk with the login's save of the system record.
int TavroService::CountStart() {
    Bytes& stored = apdat_->sysSave_->bins[AppData::SYSSAVEB_SERVICE_STARTS];
    int starts = stored && stored.Length() == sizeof(int) ? EncodeUtil::ByteAryToInt(stored, true) : 0;
    if (starts < std::numeric_limits<int>::max()) ++starts;
    stored = EncodeUtil::IntToByteAry(starts, true);
    return starts;
}

// A login that fails leaves the steps out: they would only ask a server that cannot be reached.
void TavroService::RunStartUp() {
    const ScopeExit ended([this] { startedUp_ = true; });
    try {
        if (ConnectLogin(false, false)) OnStart();
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
}

void TavroService::OnInit() {
    lineup_->Init();
}

void TavroService::OnStart() {
    if (appliVersion_ < GetLatestVersion()) return DemandUpdate();

    if (CheckUserId() && !friend_->CheckRegistFriend()) {
        ShowAndWait(New<FriendForm>(FriendForm::TYPE_INPUT_NAME));
        friend_->UpdateRandomFriend();
    }
    if (friend_->CheckRegistFriend()) RegisterFriend();

    if (startCount_ > 1) lineup_->Start(1);
    if (lineup_->CheckShowableLineup()) {
        ShowAndWait(New<LineupForm>(LineupForm::TYPE_MAIN));
        Pause(500);
    }
}

// Sends the player to the store, and ends the game.
void TavroService::DemandUpdate() {
    IApplication& app = IApplication::GetCurrentApp();
    ShowAndWait(app.RunOnUiThread([] { return SubForm::MakeDialog(TavroText::LT(u"ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います")); }));
    const String package = app.GetPackageName();
    Canvas::OpenBrowser(Concat(u"market://details?id=", package,
                               u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D", package,
                               u"_lite%26utm_campaign%3Dbanner"));
    FormManager::GetInstance().RemoveAllForms();
}

void TavroService::RegisterFriend() {
    try {
        friend_->CgiRegistFriend(friend_->GetFriendName(), friend_->Saved(FriendData::FRISAVEI_MINUTE_MY).Get());
        friend_->RefreshFriendList();
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
    if (friend_->friendList_.Size() < friend_->FRIEND_MAX) friend_->UpdateRandomFriend();
}

// A block written as missing leaves its part as it is. Each block carries its length, so one whose content does not
// read leaves the other to be read and kept; a part whose block does not read, or cannot be found after a block that
// ran past the end, begins as a new player's. The first failure is passed on once both parts are settled.
void TavroService::OnLoad(InputStream& stream) {
    std::exception_ptr failure;
    bool lost = false;  // a block ran past the end, and none after it can be found
    const auto take = [&](const auto& load, const auto& forget) {
        try {
            if (lost) return forget();
            Bytes block;
            try {
                block = StreamUtil::Read(stream, true);
            } catch (const std::exception&) {
                lost = true;
                throw;
            }
            if (block) load(block);
        } catch (const std::exception&) {
            if (!failure) failure = std::current_exception();
            forget();
        }
    };
    take([](const Bytes& block) { friend_->Load(block); }, [] { friend_->Forget(); });
    take([](const Bytes& block) { lineup_->Load(block); }, [] { lineup_->ForgetShowCounts(); });
    if (failure) std::rethrow_exception(failure);
}

void TavroService::OnWrite(OutputStream& os) {
    StreamUtil::Write(os, friend_->Write(), true);
    StreamUtil::Write(os, lineup_->Write(), true);
}

void TavroService::OnNewGame(bool take) {
    friend_->NewGame(take);
}

void TavroService::OnLoadGame(InputStream& stream) {
    friend_->LoadGame(StreamUtil::Read(stream, true));
}

void TavroService::OnWriteGame(OutputStream& os) {
    StreamUtil::Write(os, friend_->WriteGame(), true);
}

void TavroService::Save() {
    IApplication::GetCurrentApp().RunOnUiThread([] { apdat_->SaveSystem(); });
}

void TavroService::SaveAll() {
    IApplication::GetCurrentApp().RunOnUiThread([] {
        if (apdat_->save_ && GameForm::SaveOrTell(*apdat_, true)) GameForm::SaveOrTell(*apdat_, false);
        apdat_->SaveSystem();
    });
}
