// The support screen against a support service on this machine.
#include "game/form/SpForm.h"

#include <gmock/gmock.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <tuple>

#include "framework/io/HttpObject.h"
#include "framework/io/RecordStore.h"
#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "platform/Files.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using platform::Key;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

namespace {

constexpr int PIECE = 51200;

// The commands of a release build, from the top.
constexpr int AUTO1 = 0;
constexpr int SAVE1 = 1;
constexpr int ALL = 4;
constexpr int RECEIVE = 5;  // in a developer's build, and with no error to show

// The blocks of a support container.
int CountBlocks(const std::string& container) {
    int blocks = 0;
    for (size_t at = 7; at + 4 <= container.size(); ++blocks) {
        const auto byte = [&](size_t i) { return static_cast<uint8_t>(container[at + i]); };
        const int32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        at += 4 + std::max(length, 0);
    }
    return blocks;
}

std::string AsText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The smallest payloads of a game and of the system save.
std::string GamePayload() {
    return AsText(
        Property(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_, AppData::defSaveB_)
            .ToByteArray());
}

std::string SystemPayload() {
    return AsText(Property(AppData::defSysSaveP_, AppData::defSysSaveI_, AppData::defSysSaveL_, AppData::defSysSaveS_,
                           AppData::defSysSaveB_)
                      .ToByteArray());
}

std::string GameContainer(const std::string& block) {
    const auto size = static_cast<uint32_t>(block.size());
    std::string container("save0\x02\x0b", 7);
    for (const int shift : {24, 16, 8, 0}) container += static_cast<char>(size >> shift & 0xff);
    return container + block;
}

std::string Text(const char16_t* japanese) {
    return Language::TranslateText(japanese, true).ToUtf8();
}

class SpFormTest : public testing::Test {
protected:
    explicit SpFormTest(bool debug = false) : play({.debug = debug}) {
        server.On("save.php", [this](const LoopbackServer::Request& request) { return Answer(request); });
    }

    void Open() {
        play.BootToTitle();
        support = New<SpForm>();
        FormManager::GetInstance().Push(support);
        play.Await("the support screen", [&] { return play.TopScreen() == support; });
    }

    // Chooses a command and says yes to the question.
    void Send(int command) {
        while (support->select_ != command) play.PressKey(Key::DownArrow);
        play.PressSelect();
        play.AwaitWindow(SubForm::TYPE_DIALOG);
        play.PressSelect();
    }

    void AwaitAnswer(const std::string& what) {
        play.Await(what, [&] { return play.IsOnTop(SubForm::TYPE_DIALOG) || !support->IsAlive(); });
    }

    virtual LoopbackServer::Reply Answer(const LoopbackServer::Request&) { return LoopbackServer::Ok(); }

    LoopbackServer server;
    const bool routed_ = (server.UseForAllServices(), true);  // before the game reads the settings
    GameHarness play;
    Ref<SpForm> support;
};

TEST_F(SpFormTest, SendsAllRecordsWithTheInformationFirst) {
    Open();
    play.App().sysSave_->strs[AppData::SYSSAVES_ERROR] = u"boom";
    Send(ALL);
    play.Await("the upload", [&] { return !support->IsAlive(); });

    const auto requests = server.Requests("save.php");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query.at("file"), "info");
    EXPECT_EQ(requests[0].query.at("ver"), "206");
    EXPECT_THAT(requests[0].body, HasSubstr("\nver206\nerr=boom\nsystem"));
    EXPECT_EQ(requests[1].query.at("file"), "save");
    EXPECT_EQ(requests[1].query.at("index"), "0");
    EXPECT_EQ(requests[0].query.at("date"), requests[1].query.at("date"));
    EXPECT_THAT(requests[0].query.at("date"), MatchesRegex("\\([0-9]{4}(\\.[0-9]{2}){2}_[0-9]{2}(\\.[0-9]{2}){2}\\)"));
    // "save", the version, an Android build, every record; the first of four is the system save.
    EXPECT_THAT(requests[1].body, StartsWith(std::string("save0\x02\xff", 7)));
    EXPECT_EQ(CountBlocks(requests[1].body), RecordStore(AppData::RS_SYSTEM).GetNumRecords());

    ASSERT_EQ(play.dialogs.messages.size(), 1u);
    EXPECT_EQ(play.dialogs.messages[0].title, Text(u"完了"));
    EXPECT_EQ(play.App().sysSave_->strs[AppData::SYSSAVES_ERROR], u"");
}

TEST_F(SpFormTest, ASlotGoesInPiecesWithItsRecordAsOneBlock) {
    play.BootToTitle();
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, Bytes(60000));
    play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 10203;
    Open();
    Send(SAVE1);
    play.Await("the upload", [&] { return !support->IsAlive(); });

    const auto requests = server.Requests("save.php");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[0].body, testing::EndsWith("\nsave1"));
    EXPECT_EQ(requests[1].body.size(), PIECE);
    EXPECT_EQ(requests[2].body.size(), 8811u);
    EXPECT_EQ(requests[2].query.at("index"), "1");
    EXPECT_THAT(requests[1].body, StartsWith(std::string("save0\x02\x00\x00\x00\xea\x60", 11)));
}

// A file of gigabytes in a slot's place shows as the largest size a record can show, and the sum of all the records
// stays above it instead of turning negative.
TEST_F(SpFormTest, ARecordOfGigabytesShowsNoNegativeSize) {
    play.BootToTitle();
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, Bytes(100));
    play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 10203;
    const std::string record = platform::files::DataFolder() + "/saves/0001";
    std::filesystem::resize_file(record, uintmax_t{4} << 30);  // sparse: no disk is used
    Open();
    play.Step(2);  // the list is made in the screen's first update
    EXPECT_EQ(support->SizeShown(SAVE1), INT_MAX);
    EXPECT_GT(support->SizeShown(ALL), int64_t{INT_MAX});
}

TEST_F(SpFormTest, AnEmptySlotCannotBeChosen) {
    Open();
    while (support->select_ != SAVE1) play.PressKey(Key::DownArrow);
    play.PressSelect();
    play.Step(3);
    EXPECT_EQ(play.TopScreen(), support);
    EXPECT_EQ(support->state_, SpForm::STATE_MAIN);
    EXPECT_TRUE(server.Requests("save.php").empty());
}

// The service fails the second step once.
class SpFormRetryTest : public SpFormTest {
protected:
    LoopbackServer::Reply Answer(const LoopbackServer::Request& request) override {
        if (request.query.at("file") == "save" && !failed_.exchange(true)) return LoopbackServer::Refusal(500);
        return LoopbackServer::Ok();
    }
    std::atomic<bool> failed_ = false;
};

TEST_F(SpFormRetryTest, ARetryGoesOnWithTheStepThatFailed) {
    Open();
    Send(ALL);
    AwaitAnswer("the retry question");
    ASSERT_TRUE(play.IsOnTop(SubForm::TYPE_DIALOG));
    EXPECT_EQ(support->state_, SpForm::STATE_SEND);
    play.PressSelect();
    play.Await("the upload", [&] { return !support->IsAlive(); });

    std::vector<std::string> files;
    for (const auto& request : server.Requests("save.php")) files.push_back(request.query.at("file"));
    EXPECT_THAT(files, ElementsAre("info", "save", "save"));
}

TEST_F(SpFormRetryTest, NoToTheRetryReturnsToTheList) {
    Open();
    Send(ALL);
    AwaitAnswer("the retry question");
    play.PressKey(Key::RightArrow);
    play.PressSelect();
    play.Step(2);
    EXPECT_EQ(support->state_, SpForm::STATE_MAIN);
    EXPECT_EQ(play.TopScreen(), support);
}

// What the service has to hand out in the developer's build. A piece is cut short once.
class SpFormDownloadTest : public SpFormTest {
protected:
    SpFormDownloadTest() : SpFormTest(true) {}

    LoopbackServer::Reply Answer(const LoopbackServer::Request& request) override {
        if (request.query.contains("size")) {
            ++sizeQueries_;
            return {size_};
        }
        const size_t position = std::stoul(request.query.at("pos"));
        const size_t length = std::stoul(request.query.at("len"));
        const size_t cut = cutOnce_.exchange(0);
        return {file_.substr(position, length - cut)};
    }

    void Receive() {
        if (!support) Open();
        Send(RECEIVE);
        AwaitAnswer("the end of the download");
    }

    std::string file_;
    std::string size_;
    std::atomic<size_t> cutOnce_ = 0;
    std::atomic<int> sizeQueries_ = 0;
};

TEST_F(SpFormDownloadTest, AShortPieceFailsItsStepAndTheRetryFetchesItAgain) {
    file_ = GamePayload();
    file_ += std::string(PIECE + 10 - file_.size(), 'x');
    size_ = std::to_string(file_.size());
    cutOnce_ = 1;
    Receive();
    ASSERT_TRUE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "a short piece counted as received";
    play.PressSelect();
    play.Await("the download", [&] { return !support->IsAlive(); });

    // A game without a container lands in the first slot; what follows its record is kept with it.
    EXPECT_EQ(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1).Length(), PIECE + 10);
    EXPECT_EQ(play.dialogs.messages.back().text, Text(u"受信完了しました。"));
    EXPECT_EQ(sizeQueries_, 1);
    EXPECT_EQ(server.Requests("save.php").size(), 4u);
}

// The service's format: a single game always goes to the first save slot.
TEST_F(SpFormDownloadTest, AGameFromAnySlotLandsInTheFirst) {
    file_ = GameContainer(GamePayload());
    size_ = std::to_string(file_.size());
    Receive();
    ASSERT_FALSE(support->IsAlive());
    EXPECT_EQ(AsText(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1)), GamePayload());
    EXPECT_EQ(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO2).Length(), 0);
    EXPECT_EQ(play.dialogs.messages.back().title, Text(u"完了"));
}

// What the slot could not load, such as the system save, would hide the game that it holds.
TEST_F(SpFormDownloadTest, AReplyThatIsNoGameIsRefusedAndTheSlotKeepsItsGame) {
    Open();
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, Bytes::CopyOf(GamePayload() + "kept"));
    for (const std::string& reply :
         {std::string("abc"), SystemPayload(), GameContainer(SystemPayload()), GameContainer("")}) {
        SCOPED_TRACE(reply.size());
        file_ = reply;
        size_ = std::to_string(file_.size());
        play.dialogs.messages.clear();
        Send(RECEIVE);
        play.Await("the message", [&] { return !play.dialogs.messages.empty(); });
        EXPECT_EQ(play.dialogs.messages.back().title, Text(u"失敗"));
        EXPECT_EQ(AsText(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1)), GamePayload() + "kept");
        ASSERT_EQ(support->state_, SpForm::STATE_MAIN);
    }
}

TEST_F(SpFormDownloadTest, AnUnusableSizeIsAskedForAgain) {
    for (const std::string size : {"-5", "many", "99999999999", "100000000"}) {
        SCOPED_TRACE(size);
        size_ = size;
        sizeQueries_ = 0;
        Receive();
        ASSERT_TRUE(play.IsOnTop(SubForm::TYPE_DIALOG));
        play.PressSelect();  // retry
        AwaitAnswer("the second retry question");
        EXPECT_EQ(sizeQueries_, 2);
        play.PressKey(Key::RightArrow);
        play.PressSelect();  // no
        play.Step(2);
        ASSERT_EQ(support->state_, SpForm::STATE_MAIN);
    }
}

TEST_F(SpFormDownloadTest, AContainerThatEndsTooSoonIsAFailure) {
    file_ = std::string(
        "save0\x02\x00"
        "\x00\x00\x01\x00"
        "abc",
        14);
    size_ = std::to_string(file_.size());
    Open();
    Send(RECEIVE);
    play.Await("the message", [&] { return !play.dialogs.messages.empty(); });
    EXPECT_EQ(play.dialogs.messages.back().title, Text(u"失敗"));
    EXPECT_EQ(play.dialogs.messages.back().text, Text(u"エラーが発生しました"));
    EXPECT_EQ(support->state_, SpForm::STATE_MAIN);
    EXPECT_TRUE(support->IsAlive());
    EXPECT_THAT(TakeSwallowedErrors(), testing::IsEmpty());
}

// After a start that failed on the game's damaged data, with a damaged system save, "#" held, the screen stands alone
// and asks through the device. Sending all records fails on a damaged one beyond the slots, and so does each retry.
TEST(SpFormAfterAFailedStart, ListsTheSlotsAsEmptyAndShowsTheError) {
    LoopbackServer server;
    server.UseForAllServices();
    server.On("save.php", LoopbackServer::Ok());
    const TempDir data;
    data.Write("saves/0000", std::string(40, '\7'));
    data.Write("saves/0005", std::string(40, '\7'));
    const std::string game = platform::files::AssetFolder();
    const TempAssetDir assets;
    std::filesystem::copy(game, assets.Path(), std::filesystem::copy_options::recursive);
    assets.Write("load.dat", std::string(40, '\7'));
    GameHarness play({.dataFolder = data.Path()});
    play.Input().SetKey(Key::Hash, true);
    play.Await("the support screen", [] { return dynamic_cast<SpForm*>(GameHarness::TopScreen().Get()); });
    play.Input().SetKey(Key::Hash, false);
    play.Step(2);
    const Ref<SpForm> support = RefOf(dynamic_cast<SpForm&>(*GameHarness::TopScreen()));
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("0000 is damaged")));
    ASSERT_TRUE(support->text_);
    EXPECT_THAT(support->text_->ToUtf8(), StartsWith("IOException: load.dat is damaged ---> OverflowException: array"));

    play.PressKey(Key::DownArrow);  // the first save slot, empty
    ASSERT_EQ(support->select_, SAVE1);
    play.PressSelect();
    EXPECT_EQ(play.dialogs.messages.size(), 1u);  // only the error

    play.PressKey(Key::UpArrow);
    play.PressKey(Key::UpArrow);  // round to the last command
    play.PressSelect();
    ASSERT_EQ(play.dialogs.textBoxes.size(), 1u);
    EXPECT_EQ(play.dialogs.textBoxes[0].text, support->text_->ToUtf8());

    play.PressKey(Key::UpArrow);  // all records
    play.dialogs.PressButton(0);
    play.PressSelect();
    play.Await("the retry question", [&] { return play.dialogs.messages.size() == 3; });
    EXPECT_EQ(play.dialogs.messages[1].title, Text(u"メッセージ"));
    EXPECT_EQ(play.dialogs.messages[2].text, "Something went wrong.\nTry again?");
    play.Step(2);  // the device's dialog was closed: no
    EXPECT_EQ(support->state_, SpForm::STATE_MAIN);
    EXPECT_TRUE(server.Requests("save.php").empty());
}

// The title's developer key fetches a whole save into the current slot; a reply beyond the bound of saves, such as
// an endless one, or one that is no game, leaves the slot as it was.
TEST(TitleSaveDownload, TakesAsMuchAsASaveMayHoldAndNoMore) {
    LoopbackServer server;
    server.UseForAllServices();
    GameHarness play({.debug = true});
    play.BootToTitle();
    const std::tuple<const char*, LoopbackServer::Reply, bool> cases[] = {
        {"a save", {GamePayload()}, true},
        {"larger than any service reply", {GamePayload() + std::string(2 << 20, 's')}, true},
        {"the system save", {SystemPayload()}, false},
        {"no game", {"abc"}, false},
        {"larger than any save", LoopbackServer::Oversized(HttpObject::MAX_REPLY_SAVE + 1), false},
        {"endless", LoopbackServer::Endless(), false},
    };
    std::string kept;
    for (const auto& [what, reply, stored] : cases) {
        SCOPED_TRACE(what);
        server.On("save.php", reply);
        if (stored) kept = reply.body;
        const size_t said = play.dialogs.messages.size();
        play.PressKey(Key::Keypad1);
        play.Await("the message", [&] { return play.dialogs.messages.size() > said; });
        EXPECT_EQ(play.dialogs.messages.back().title, Text(stored ? u"完了" : u"エラー"));
        const Bytes slot = RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
        EXPECT_EQ(std::string(slot.begin(), slot.end()), kept);
    }
}

}  // namespace
