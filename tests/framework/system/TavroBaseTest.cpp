/*
 * Runs the client's requests against a loopback server and checks what arrives there and what the
 * client keeps from the answers. The fixture scripts a login that succeeds and a plain a.php; a
 * test replaces or adds answers with server_.On and reads the requests back through Requests or
 * Received. Static calls such as TavroBase::Connect act on the same login, counters and queue of
 * deferred requests as client_, so the order of calls in a test matters: a login comes first
 * wherever the queue is to be sent. The later tests cover batching, the app list and the
 * notifications of the device.
 */
#include "framework/system/TavroBase.h"

#include "framework/io/Http.h"
#include "framework/io/Storage.h"
#include "framework/native/DeviceBridge.h"
#include "framework/system/NotifyManager.h"
#include "framework/util/ClockTime.h"
#include "framework/util/Encrypter.h"
#include "platform/Settings.h"
#include "support/ServiceTest.h"
#include "support/TestApplication.h"
#include "support/VirtualClock.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Starts each test with answers for login.php and a.php in place but not yet logged in, so a test
// about a failing login has to replace the first answer itself.
class TavroBaseTest : public ServiceTest {
protected:
    // The login answer holds one value a line: latest version, time, user id, friend id, package
    // id, then a line left empty and the integer arguments. TheFirstRequestLogsIn reads them back
    // one by one.
    TavroBaseTest() {
        server_.On("login.php", LoopbackServer::Ok("300\n1000000\nU 1\nF2\n9\n\n3,0x1f,abc"));
        server_.On("a.php", LoopbackServer::Ok("answer"));
    }

    // Queues task.php?n=..., which the server refuses with that code unless it is 0.
    void Defer(int code, int count = TavroBase::NO_LIMIT, int day = TavroBase::NO_LIMIT) {
        // The handler captures nothing and takes the code from the query, so requests queued with
        // different codes can wait side by side although each call registers it anew.
        server_.On("task.php", [](const Request& request) {
            const int n = std::stoi(request.query.at("n"));
            return n == 0 ? LoopbackServer::Ok() : LoopbackServer::Refusal(n);
        });
        // Nothing is sent here. The request stays queued until a pass runs, and count and day
        // limit how long a failing one is tried again.
        TavroBase::ConnectAsync(Concat(u"task.php", TavroBase::MakeQuery(u"n", code)), nullptr, count, day);
    }

    // The list's date goes into the last of four leading bytes, so a date of 5 is read back as 5
    // by LoadAppList.
    static std::string AppList(char date, const std::string& text) {
        return std::string{0, 0, 0, date} + LoopbackServer::Records({text});
    }

    // Keeps the order of the list, which the ElementsAre checks depend on.
    std::vector<int> ListedApps(bool languageOnly, bool releaseOnly) {
        std::vector<int> ids;
        for (const GameAppli& app : client_->GetAppList(languageOnly, releaseOnly)) ids.push_back(app.Pid);
        return ids;
    }
};

}  // namespace

// No test code logs in here: the first Connect does it by itself and the second finds the login
// done, hence one login.php request for two calls.
TEST_F(TavroBaseTest, TheFirstRequestLogsIn) {
    const VirtualClock clock;
    // Before a login the latest version equals the 206 that requests send as ver. Afterwards it is
    // the 300 of the answer.
    EXPECT_EQ(client_->GetLatestVersion(), 206);
    // The ampersand has to reach the server as part of the value, the backspace is dropped on the
    // way, and an empty value yields no parameter at all.
    const String cgi =
        Concat(u"sub/a.php", TavroBase::MakeQuery(u"name", u"村 & co\b"), TavroBase::MakeQuery(u"none", u""));
    EXPECT_EQ(ToText(TavroBase::Connect(cgi, ToBytes("body"))), "answer");
    TavroBase::Connect(u"a.php");

    EXPECT_THAT(server_.Requests("login.php"), SizeIs(1));
    EXPECT_EQ(client_->GetFriendId(), u"F2");
    EXPECT_EQ(client_->GetLatestVersion(), 300);
    EXPECT_EQ(client_->pkgId_, 9);
    // Arguments may be decimal or hexadecimal, and one that is no number counts as 0, so
    // 3,0x1f,abc gives 3, 31 and 0.
    EXPECT_TRUE(std::ranges::equal(client_->argumentsInt_, std::vector{3, 31, 0}));
    // The clock now follows the time in the login answer. The margin allows for what passes
    // between the answer and this check.
    EXPECT_NEAR(ClockTime::GetTime(), 1'000'000, 60'000);
    EXPECT_EQ(client_->saves, 1);

    // The server finds a script by its file name, so the request for sub/a.php is listed under
    // a.php. Its path shows the directory that the client puts in front.
    Request request = server_.Requests("a.php").at(0);
    EXPECT_EQ(request.path, "/android/gm64/cgi/sub/a.php");
    EXPECT_EQ(request.body, "body");
    EXPECT_FALSE(request.query.contains("none"));
    for (const auto& [key, value] : {std::pair{"name", "村 & co"},
                                     {"pid", "64"},
                                     {"ver", "206"},
                                     {"userid", "U 1"},
                                     {"hl", "en"},
                                     {"log", "222"},
                                     {"pkg", "games.tavro.gloamvale"}}) {
        EXPECT_EQ(request.query[key], value);
    }
}

TEST_F(TavroBaseTest, AFailedLoginIsSilentUnlessEnforced) {
    server_.On("login.php", LoopbackServer::Refusal(3, "closed"));
    // A refused login does not stop the request that caused it; a.php is still sent and answered.
    EXPECT_EQ(ToText(TavroBase::Connect(u"a.php")), "answer");
    EXPECT_THROW(client_->ConnectLogin(true, true), IOException);
    EXPECT_EQ(Http::GetErrorText(), u"closed");
    EXPECT_FALSE(Http::IsRetryEnable());
    // At this level even ConnectLogin(false, false) reports a failure. It stays set for the loop
    // below, which relies on the exception.
    client_->networkLevel_ = 2;
    EXPECT_THROW(client_->ConnectLogin(false, false), IOException);

    // A time past the calendar would have dated every later request with a time stamp that cannot be written.
    for (const char* garbled : {"300\n1000\nU1", "300\nnoon\nU1\nF2\n9", "", "300\n1000000000000000000\nU1\nF2\n9"}) {
        // The answers are too short, have a time that is no number, are empty, or have a time out
        // of range. Each must fail as a whole.
        server_.On("login.php", LoopbackServer::Ok(garbled));
        EXPECT_THROW(client_->ConnectLogin(false, false), Exception) << garbled;
        EXPECT_EQ(ToText(client_->HttpConnect(client_->MakeUrl(u"a.php"), nullptr, true)), "answer") << garbled;
    }
    // A garbled answer may start with sound lines, so this makes sure that no part of one was
    // taken over or saved.
    EXPECT_FALSE(client_->IsLogin());
    EXPECT_FALSE(client_->CheckUserId());
    EXPECT_EQ(client_->saves, 0);
}

TEST_F(TavroBaseTest, ALoginThatTimesOutLeavesTheRequestToItself) {
    VirtualClock clock;
    // The wall clock jumps 59 seconds while login.php hangs, without the test waiting. The a.php
    // request that follows must still get its answer.
    server_.Stall("login.php", [&] { clock.SetWallMillis(clock.WallMillis() + 59'000); });
    EXPECT_EQ(ToText(TavroBase::Connect(u"a.php")), "answer");
    EXPECT_FALSE(client_->IsLogin());
    EXPECT_THAT(server_.Requests("login.php"), SizeIs(1));
    // A missing key reads as an empty string too, so this holds whether userid is left out or sent
    // empty.
    EXPECT_EQ(server_.Requests("a.php").at(0).query["userid"], "");
    EXPECT_EQ(client_->saves, 0);
}

TEST_F(TavroBaseTest, WithoutSettingsEveryRequestFailsAtOnce) {
    // The settings are emptied before the second Client is made, so that one is built without
    // them, unlike client_.
    platform::Settings::Current() = {};
    Client client;
    EXPECT_THROW(TavroBase::Connect(u"a.php"), IOException);
    EXPECT_THROW(client.ConnectLangPackCheck(u"a.csv", 1, 2), IOException);
    EXPECT_FALSE(Http::PopErrorText().IsEmpty());
    // The failures come before anything is sent, not from a server that did not answer.
    EXPECT_THAT(server_.Requests(), IsEmpty());
}

TEST_F(TavroBaseTest, AnAddressDecodesToItsClearForm) {
    const String common = u"pid=64&ver=206&pkg=games.tavro.gloamvale";
    // A bare script name gets the game's directory and the common parameters, and a doubled
    // ampersand collapses. A parameter that is already there, like ver=206 after startUpSync.php,
    // is not added twice, and its leading ampersand becomes a question mark. An address from Url
    // keeps its path, while the one on example.org keeps just its script name.
    const std::pair<String, String> cases[] = {
        {u"time.php", Url("android/gm64/cgi/time.php?") + common},
        {u"a.php?x=1&&y=2", Url("android/gm64/cgi/a.php?x=1&y=2&") + common},
        {u"startUpSync.php&ver=206",
         Url("android/gm64/cgi/startUpSync.php?ver=206&pid=64&pkg=games.tavro.gloamvale&sus=1")},
        {Url("common/com/b.php"), Url("common/com/b.php?") + common},
        {u"https://example.org/dir/c.php", Url("android/gm64/cgi/c.php?") + common},
    };
    for (const auto& [cgi, clear] : cases) {
        const String url = client_->MakeUrl(cgi);
        // The parameters travel encoded, so pid= shows up in the decoded form alone.
        EXPECT_FALSE(url.Contains(u"pid="));
        EXPECT_EQ(TavroBase::DecodeUrl(url), clear);
    }
    // An address that carries the UID is refused before it is built, and a _1 parameter that
    // cannot be decoded is an error, not an empty result.
    EXPECT_THROW(client_->MakeUrl(Concat(u"a.php&uid=", Config::UID)), IOException);
    EXPECT_THROW(TavroBase::DecodeUrl(u"http://example.org/a.php?_1=***"), FormatException);
}

TEST_F(TavroBaseTest, LanguagePacksGoToTheCommonServer) {
    // The answer 1 is what makes the check return true.
    server_.On("langpack.php", LoopbackServer::Ok("1"));
    EXPECT_TRUE(client_->ConnectLangPackCheck(u"a.csv", 206, -7));
    client_->ConnectLangPackSet(u"a.csv", 206, -7, u"村");

    EXPECT_THAT(Received("langpack.php", "mode"), ElementsAre("check", "set"));
    const Request upload = server_.Requests("langpack.php").at(1);
    EXPECT_EQ(upload.path, "/common/com/cgi/langpack.php");
    // The hash may be negative and has to keep its sign in the query.
    EXPECT_EQ(upload.query.at("hash"), "-7");
    EXPECT_EQ(upload.body, "村");
}

TEST_F(TavroBaseTest, CountersAreKeptUntilTheyArrive) {
    client_->AccessCounter(0, u"a", 2, false);
    client_->AccessCounter(0, u"b", -1, false);
    // Kind 1 is sent to user_counter.php, apart from the counters of kind 0, and counts 1 when no
    // amount is given.
    client_->AccessCounter(1, u"u");
    EXPECT_TRUE(client_->ConnectLogin(true, false));  // whose upload finds no counter.php

    server_.On("counter.php", LoopbackServer::Ok());
    server_.On("user_counter.php", LoopbackServer::Ok());
    // The failed upload has kept a at 2, so another 2 makes it 4 in the next one.
    client_->AccessCounter(0, u"a", 2, false);
    // A Connect without a script just delivers what is pending. The second call has nothing left
    // to send, which is why the lists below hold no third upload.
    TavroBase::Connect(std::nullopt);
    TavroBase::Connect(std::nullopt);
    // The first entry is the upload that failed during the login, since the server records
    // requests it has no answer for. As u+1 arrives once, that failure also kept the user counters
    // from being tried.
    EXPECT_THAT(Received("counter.php", "values"), ElementsAre("a+2,b-1", "a+4,b-1"));
    EXPECT_THAT(Received("user_counter.php", "values"), ElementsAre("u+1"));
}

TEST_F(TavroBaseTest, DeferredRequestsWaitForTheLoginAndAFailureEndsThePass) {
    for (const int code : {0, 5, 0}) Defer(code);
    // Without a login the pass sends nothing and keeps the three requests.
    TavroBase::ExecuteAsyncConnects();
    EXPECT_THAT(server_.Requests(), IsEmpty());

    // The login itself starts a pass. It sends 0, fails at 5 and stops, so the second 0 has to
    // wait.
    client_->ConnectLogin(true, false);
    EXPECT_THAT(Received("task.php", "n"), ElementsAre("0", "5"));
    TavroBase::ExecuteAsyncConnects();
    // The failed request went behind the waiting one: the next pass sends 0 before it tries 5
    // again. Otherwise 5 would come first and end the pass at once.
    EXPECT_THAT(Received("task.php", "n"), ElementsAre("0", "5", "0", "5"));
    // The user id is added when a request is sent, as these were queued before there was one.
    EXPECT_THAT(Received("task.php", "userid"), testing::Each("U 1"));
    EXPECT_EQ(client_->GetAsyncConnectNum(), 1);
}

TEST_F(TavroBaseTest, DeferredRequestsAreGivenUp) {
    VirtualClock clock;
    client_->ConnectLogin(true, false);
    const auto connection = client_->ReadyConnection();
    // Counts the passes until the queue is empty, with the given time between them. The limit of
    // 10 ends the loop if a request is never given up.
    const auto passesUntilGone = [&](int64_t millisBetween) {
        int passes = 0;
        for (; client_->GetAsyncConnectNum() > 0 && passes < 10; ++passes) {
            client_->ExecuteConnectTask();
            clock.Advance(millisBetween);
        }
        return passes;
    };
    Defer(2);
    EXPECT_EQ(passesUntilGone(0), 1) << "the server's code for never again";
    Defer(5, 3);
    EXPECT_EQ(passesUntilGone(0), 3) << "attempts";
    Defer(5, TavroBase::NO_LIMIT, 2);
    // The passes fall on day 0, 1 and 2, and with a limit of two days the request is gone after
    // the third.
    EXPECT_EQ(passesUntilGone(86'400'000), 3) << "days";
    EXPECT_EQ(Http::GetErrorCode(), 0) << "the connection object keeps the errors";
}

TEST_F(TavroBaseTest, AStalledDeferredRequestBlocksNeitherTheUiThreadNorQuitting) {
    TestApplication app;
    // The login runs on a worker, and task.php is stalled only afterwards, so the deferred request
    // is the one that hangs.
    app.RunOnWorker([&] { client_->ConnectLogin(true, false); });
    Defer(0);
    server_.Stall("task.php");
    app.StartAsyncConnectThread();
    // Waits until the request has reached the server. Without this the call below might run before
    // anything is stalled.
    ASSERT_TRUE(app.StepUntil([&] { return !server_.Requests("task.php").empty(); }));

    // Called while the other request hangs, so it has to return without waiting for it. The test
    // then ends with task.php still stalled, which makes the teardown of app the quitting part.
    TavroBase::ConnectAsync(u"a.php", nullptr, 1, 1);
    EXPECT_EQ(client_->GetAsyncConnectNum(), 1);
}

TEST_F(TavroBaseTest, BatchingAnswersOnceAndRecordsByPattern) {
    const String url = client_->MakeUrl(u"a.php");
    TavroBase::isStartConnectBatching_ = true;
    // The pattern is matched against the decoded address, because pid does not appear in the one
    // that is sent.
    TavroBase::connectBatchingCgiList_.Add({0, u"/a\\.php\\?pid"});
    TavroBase::connectBatching_.Add({url, u"", nullptr, ToBytes("OK\nstored")});

    // The stored answer is used up by the first request. The second goes to the server, and its
    // answer is recorded as new.
    EXPECT_EQ(ToText(client_->HttpConnect(url, nullptr, true)), "stored");
    EXPECT_EQ(ToText(client_->HttpConnect(url, nullptr, true)), "answer");
    client_->HttpConnect(client_->MakeUrl(u"login.php"), nullptr, true);
    EXPECT_EQ(TavroBase::connectBatchingNew_.Size(), 1);
    // The login.php request matches no pattern, so it is merely listed, marked with a cross, and
    // not recorded.
    EXPECT_TRUE(TavroBase::connectBatchingCgi_.LastElement().StartsWith(u"×\t"));
    // Batching is static state and would carry over into later tests.
    TavroBase::isStartConnectBatching_ = false;
}

TEST_F(TavroBaseTest, TheNewestSoundAppListIsUsedAndFiltered) {
    // A downloaded list is stored encoded, unlike the packaged one, so the key must be set before
    // the first call.
    const auto download = [](const std::string& list) {
        const Bytes data = ToBytes(list);
        Encrypter::Encode(data);
        Storage::Write(Storage::MEDIA_FILES, true, u"app/list.bin", data);
    };
    Encrypter::SetEncryptionKey({1, 2, 3});
    assets_.Write("applist.txt", AppList(100, "0,12,1\n1,-5, EN \n2,-1,\n3,7,ja"));
    download(AppList(90, "0\n9"));
    // The packaged list dated 100 wins over the downloaded one dated 90, so app 9 is absent.
    EXPECT_THAT(ListedApps(false, false), ElementsAre(1, 2, 3));
    // The language filter drops the Japanese app 3 but keeps app 2, which names no language. The
    // release filter then drops app 2 for its -1, while -5 passes.
    EXPECT_THAT(ListedApps(true, false), ElementsAre(1, 2));
    EXPECT_THAT(ListedApps(true, true), ElementsAre(1));

    // A number with blanks around it is no number: only the language is trimmed.
    for (const char* broken : {"0\n9\n", "0,50\n9,9", "0,2\n9", "0\nnine", "0\n 9 ", "0\n9 ", "0,11\n9, 100",
                               "0,12\n9,5 ", "0,22\n9,\t-1"}) {
        // Date 110 beats the packaged 100, so each broken list is really tried. Its error is
        // swallowed, and taking the errors every round keeps the count at one.
        download(AppList(110, broken));
        client_->LoadAppList();
        EXPECT_THAT(TakeSwallowedErrors(), SizeIs(1)) << broken;
    }
    download(AppList(110, "0\n9"));
    client_->LoadAppList();
    // The new list has neither a language nor a release column, and its app passes both filters.
    EXPECT_THAT(ListedApps(true, true), ElementsAre(9));
}

// Blanks belong to a title, a package or a store id as written; only the language is trimmed.
TEST_F(TavroBaseTest, OnlyTheLanguageOfAnAppIsTrimmed) {
    int date = 0;
    // The first row names the columns by number: 0, 2, 1, 10 and 20 are read as Pid, Name,
    // Language, AndPkg and IOSId.
    const Array<GameAppli> apps =
        TavroBase::LoadAppList(ToBytes(AppList(5, "0,2,1,10,20\n7,  Title  , JA ,pkg , id \n8,x,,y,z ")), date);
    EXPECT_EQ(date, 5);
    ASSERT_EQ(apps.Length(), 2);
    EXPECT_EQ(apps[0].Pid, 7);
    EXPECT_EQ(apps[0].Name, u"  Title  ");
    EXPECT_EQ(apps[0].Language, u"ja");
    EXPECT_EQ(apps[0].AndPkg, u"pkg ");
    EXPECT_EQ(apps[0].IOSId, u" id ");
    EXPECT_EQ(apps[1].IOSId, u"z ") << "at the end of its line";
}

TEST_F(TavroBaseTest, NotificationsAreKeptCancelledAndRegistered) {
    struct Phone : DeviceBridge {
        Array<String> GetNotificationData() override { return waiting; }
        void RemoveNotificationData() override { waiting = Array<String>(0); }
        void CancelNotifications(bool notify, bool alarm) override { cancels.emplace_back(notify, alarm); }
        std::optional<String> GetGCMRegistrationId() override { return u"push"; }

        Array<String> waiting = {u"a", u"b", u"c"};
        std::vector<std::pair<bool, bool>> cancels;
    } phone;
    struct Notify : NotifyManager {
        Notify() {
            // Static code reaches the manager through instance_, so the local object installs
            // itself there and its destructor clears the pointer again.
            instance_ = this;
            pushEnable_ = true;
        }
        ~Notify() override { instance_ = nullptr; }
    } notify;
    DeviceBridge::Install(&phone);

    notify.UpdateValues();
    // The first call took the three values and removed them from the device. The second finds none
    // and must neither lose nor double those already kept.
    notify.UpdateValues();
    // The indexes are unsorted, with a duplicate and one out of range. They all refer to the list
    // before the removal, so a and c go and b stays, even though 2 is named twice.
    notify.RemoveValues({2, 0, 2, 7});
    // A new manager reads the stored values, which shows that the removal was saved.
    EXPECT_EQ(NotifyManager().GetValuesNum(), 1);
    EXPECT_EQ(NotifyManager().GetValue(0), u"b");

    notify.DoNotify();
    client_->SetGameState(true);
    client_->SetGameState(true);
    notify.DoNotify();
    // The four calls above cancel just twice, first notifications and alarms, then alarms alone.
    EXPECT_THAT(phone.cancels, ElementsAre(std::pair(true, true), std::pair(false, true)));

    server_.On("notification.php", LoopbackServer::Ok());
    // The push id is registered alongside an ordinary request; no call here asks for it.
    TavroBase::Connect(u"a.php");
    EXPECT_THAT(Received("notification.php", "gcmid"), ElementsAre("push"));
    // The bridge points to the local phone, so it is taken out before phone goes out of scope.
    DeviceBridge::Install(nullptr);
}
