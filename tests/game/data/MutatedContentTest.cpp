// The packaged content, changed at random: a whole archive of pictures and animations, one animation, and a filled-in
// language pack. Each change is refused with an error or read as it stands, and what was read is drawn; never a crash,
// a sanitizer's report or a hang.
//
// CI tries a few dozen changes of each. GLOAMVALE_CONTENT_MUTATIONS sets how many, and GLOAMVALE_CONTENT_MUTATION_SEED
// the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>

#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/AssetReader.h"
#include "framework/text/Language.h"
#include "framework/util/JarInflater.h"
#include "support/Mutations.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int SHORT_MUTATIONS = 40;
constexpr unsigned WATCHDOG_SECONDS = 60;
// Pictures, animations and their index files.
const String ARCHIVE = u"common2.dat";
// The animation with the most layers and keys of that archive.
const String ANIMATION = u"cell_markers.seb";
// Texts that the title and the windows show, some with tags and places for numbers.
constexpr const char16_t* TEXTS[] = {u"確認", u"通信中", u"戻る", u"はい", u"いいえ", u"宿屋"};

Bytes ToBytes(const std::string& text) {
    return Bytes::CopyOf(std::basic_string_view<uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string ToText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Every picture, and every frame of every animation with the pictures of its archive, into a small picture.
void DrawAll(ResourceManager& pack, Graphics& g) {
    for (const Ref<Image>& image : pack.img) {
        if (image) g.DrawImage(image, 0, 0);
    }
    for (const Ref<Seb>& animation : pack.seb) {
        if (!animation) continue;
        for (int frame = -1; frame <= animation->GetMaxFrame(); ++frame) {
            animation->DrawFrame(g, 32, 32, pack.img, frame, -1);
        }
        for (int frame = 0; frame < animation->GetMaxFrame(); ++frame) animation->GetBoundingRect(frame);
        animation->GetBoundingRect();
    }
}

// The parts of a damaged input that were read are drawn, in the next frame.
class Scratchpad {
public:
    Scratchpad() : image_(Image::CreateImage(64, 64)), graphics_(image_->GetGraphics()) {}
    ~Scratchpad() {
        graphics_->Dispose(false);
        image_->Dispose();
    }
    Graphics& Get() { return *graphics_; }

private:
    Ref<Image> image_;
    Ref<Graphics> graphics_;
};

struct Tally {
    int refused = 0;
    int read = 0;
};

// Boots the game to the title, and gives it each change in turn. `read` throws when it refuses the change. A crash or a
// hang ends the session, and the test names the change that caused it.
void TryChanges(const char* kind, const std::function<std::string()>& original,
                const std::function<void(GameHarness&, const std::string&)>& read) {
    const int mutations = static_cast<int>(Knob("GLOAMVALE_CONTENT_MUTATIONS", SHORT_MUTATIONS));
    const int64_t seed = Knob("GLOAMVALE_CONTENT_MUTATION_SEED", 1);
    const TempDir results;
    results.Write("tried", "none");
    try {
        InOwnProcess([&] {
            GameHarness play;
            play.BootToTitle();
            const std::string input = original();
            Tally tally;
            for (int number = 0; number < mutations; ++number) {
                alarm(WATCHDOG_SECONDS);
                results.Write("tried", std::to_string(number));
                try {
                    read(play, Mutate(input, seed, number));
                    ++tally.read;
                } catch (const std::exception&) {
                    ++tally.refused;
                }
                play.Step();
                TakeSwallowedErrors();
            }
            alarm(0);
            // The untouched input still reads, after all that the damaged ones have left behind.
            read(play, input);
            play.Step();
            EXPECT_FALSE(play.game.HasFailed());
            results.Write("tally", std::to_string(tally.refused) + " " + std::to_string(tally.read));
        });
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << " at " << kind << " change " << results.Read("tried") << " of seed " << seed;
        return;
    }
    Tally tally;
    std::sscanf(results.Read("tally").c_str(), "%d %d", &tally.refused, &tally.read);
    std::printf("%s: %d changes of seed %lld, %d refused, %d read\n", kind, mutations, static_cast<long long>(seed),
                tally.refused, tally.read);
    EXPECT_EQ(tally.refused + tally.read, mutations);
}

TEST(MutatedContent, AChangedArchiveLoadsWhatItCanAndIsDrawn) {
    TryChanges(
        "archive", [] { return ToText(AssetReader::GetData(ARCHIVE)); },
        [](GameHarness&, const std::string& archive) {
            const auto pack = New<ResourceManager>();
            const ScopeExit dispose([&] { pack->Dispose(); });
            pack->Load(ToBytes(archive));
            Scratchpad canvas;
            DrawAll(*pack, canvas.Get());
        });
}

TEST(MutatedContent, AChangedAnimationIsRefusedOrDrawnInEveryFrame) {
    Ref<ResourceManager> pack;
    TryChanges(
        "animation",
        [&] {
            pack = New<ResourceManager>();
            pack->Load(AssetReader::GetData(ARCHIVE));
            return ToText(JarInflater(AssetReader::GetData(ARCHIVE)).GetData(ANIMATION));
        },
        [&](GameHarness&, const std::string& animation) {
            const Ref<Seb> seb = ResourceManager::LoadSeb(ToBytes(animation));
            Scratchpad canvas;
            for (const int cacheSize : {0, 2}) {
                const auto copy = New<Seb>(*seb);
                copy->SetCacheSize(cacheSize);
                copy->Reverse(cacheSize > 0, cacheSize > 0);
                for (int frame = -1; frame <= copy->GetMaxFrame() + 1; ++frame) {
                    copy->DrawFrame(canvas.Get(), 32, 32, pack->img, frame, -1);
                    copy->GetSprites(frame);
                    copy->Frame();
                    copy->Draw(canvas.Get(), 32, 32, pack->img, 0);
                }
                for (int frame = 0; frame < copy->GetMaxFrame(); ++frame) copy->GetBoundingRect(frame);
            }
        });
}

// What a translator makes of the starter pack: every text translated.
std::string FilledInStarterPack() {
    std::ifstream file(STARTER_PACK, std::ios::binary);
    const std::string starter{std::istreambuf_iterator<char>(file), {}};
    if (starter.empty()) throw std::runtime_error("no starter pack at " STARTER_PACK);
    return std::regex_replace(starter, std::regex("\n(\"#[0-9]+\"),\""), "\n$1,\"fr:");
}

// The pack translates the tables as they are read and the texts as they are drawn, and then gives way to English.
TEST(MutatedContent, AChangedLanguagePackIsRefusedOrTranslatesTablesAndTexts) {
    TryChanges("language pack", FilledInStarterPack, [](GameHarness& play, const std::string& pack) {
        const ScopeExit english([] { Language::LoadLanguagePack(nullptr, nullptr); });
        Language::LoadLanguagePack(ToBytes(pack), nullptr);
        const JarInflater tables(AssetReader::GetData(u"xls.dat"));
        for (const String& table : tables.GetFiles()) tables.GetData(table);
        Scratchpad canvas;
        for (const char16_t* text : TEXTS) {
            canvas.Get().DrawString(Language::TranslateText(text), 0, 20);
            canvas.Get().DrawString(Language::LT(text, u"12"), 0, 40);
        }
        play.Step(2);  // the title, in that language
    });
}

}  // namespace
