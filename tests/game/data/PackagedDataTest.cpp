// The data that the build packs from content/, as the game's own readers see it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/app/IApplication.h"
#include "framework/compat/JInteger.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/io/AssetReader.h"
#include "framework/text/Language.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextLayout.h"
#include "framework/util/JarInflater.h"
#include "framework/util/StringUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/JobData.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

namespace {

class PackagedData : public testing::Test {
protected:
    PackagedData() { harness.StartNewGame(); }

    GameHarness harness;
    AppData& app = GameHarness::App();
};

template <class Resource>
bool Has(const Array<Ref<Resource>>& resources, int index) {
    return index >= 0 && index < resources.Length() && resources[index];
}

// A pack loads without complaint when a file that it lists is missing, and leaves the slot empty.
template <class Resource>
void ExpectAllLoaded(const Array<String>& names, const Array<Ref<Resource>>& resources) {
    for (int i = 0; names && i < names.Length(); ++i) EXPECT_TRUE(names[i].IsEmpty() || Has(resources, i)) << names[i];
}

// The player refuses a sound that is not a run of whole Ogg pages or that is far too large; every packed one passes,
// from its file as music plays and from memory as effects do.
TEST(PackagedSounds, EveryOneIsASoundThatThePlayerTakes) {
    int sounds = 0;
    for (const auto& file : std::filesystem::directory_iterator(platform::files::AssetFolder() + "/sound")) {
        if (file.path().extension() != ".ogg") continue;
        SCOPED_TRACE(file.path().string());
        EXPECT_NO_THROW(platform::AudioClip::ReadAsItPlays(file.path().string()));
        EXPECT_NO_THROW(platform::AudioClip(*platform::files::Read(file.path().string())));
        ++sounds;
    }
    EXPECT_GE(sounds, 20);
}

TEST_F(PackagedData, EveryPackLoadsAllThatItLists) {
    int packs = 0;
    for (const auto& file : std::filesystem::directory_iterator(platform::files::AssetFolder())) {
        // The framework's pack is not scrambled, and is loaded before the game starts.
        if (file.path().extension() != ".dat" || file.path().stem() == "tavrolib") continue;
        SCOPED_TRACE(file.path().string());
        const auto pack = New<ResourceManager>();
        pack->Load(AssetReader::GetData(String::FromUtf8(file.path().filename().string())));
        ExpectAllLoaded(pack->list_[ResourceManager::RES_IMAGE], pack->img);
        ExpectAllLoaded(pack->list_[ResourceManager::RES_SEB], pack->seb);
        pack->Dispose();
        ++packs;
    }
    EXPECT_GE(packs, AppData::RSRES_END);
    // The language button, the connection picture, the loading mark and the balloon.
    const Ref<ResourceManager>& framework = IApplication::GetCurrentApp().GetResource();
    ASSERT_TRUE(framework);
    ExpectAllLoaded(framework->list_[ResourceManager::RES_IMAGE], framework->img);
    for (int index = 0; index < 4; ++index) EXPECT_TRUE(Has(framework->seb, index)) << index;
    ExpectAllLoaded(app.resSound_->list_[ResourceManager::RES_SOUND], app.resSound_->sound);
}

TEST_F(PackagedData, EveryRecordHasItsPictures) {
    for (const auto& facility : app.tenantData_) {
        SCOPED_TRACE(facility->name_);
        const auto& chip = app.mapchipData_[facility->mapchipDataId_];
        EXPECT_EQ(chip->tenantDataId_, facility->id_);
        EXPECT_TRUE(Has(app.resMapChip_->img, chip->img_));
        ASSERT_TRUE(Has(app.resMapChip_->seb, chip->seb_));
        if (facility->Check(TenantData::FLAG_INVERSION)) {
            EXPECT_GE(app.resMapChip_->seb[chip->seb_]->GetMaxFrame(),
                      2 * TenantData::SETMAPCHIP_SIZE[facility->mapchipPattern_]);
        }
    }
    EXPECT_TRUE(Has(app.resMapChip_->seb, MapchipData::skyMapchipData->seb_));
    for (const auto& job : app.jobData_) {
        for (const int body : job->imgId_) EXPECT_TRUE(Has(app.resHuman_->img, body)) << job->name_;
    }
    for (const auto& weapon : app.weaponData_) EXPECT_TRUE(Has(app.resWeapon_->img, weapon->imgId_)) << weapon->name_;
    for (const auto& monster : app.monsterData_) {
        EXPECT_TRUE(Has(app.resMonster_->img, monster->size_ * 30 + monster->sizeIndex_)) << monster->name_;
        EXPECT_TRUE(Has(app.resMonster_->seb, monster->faceIconSeb_)) << monster->name_;
    }
}

TEST_F(PackagedData, EveryScriptPlaysToItsEnd) {
    // The ceremony ends by itself once no medal is left.
    harness.onWindow = [this](SubForm& window) {
        if (window.type_ != SubForm::TYPE_MEDAL_LIST) return false;
        GameHarness::Village().medalNum_ = 0;
        return harness.Step();
    };
    for (int id = 0; id < app.eventData_.Length(); ++id) {
        SCOPED_TRACE(app.eventData_[id]->name_);
        app.ExecEvent(id, u"Ashby\t3");
        harness.DismissWindows();
    }
    for (const auto& reward : app.popularBonus_) {
        SCOPED_TRACE(reward->name_);
        app.ExecuteScript(reward->execsScript_, true, u"Ashby", nullptr, 0);
        harness.DismissWindows();
    }
    for (const auto& adventurer : app.characterData_) {
        SCOPED_TRACE(adventurer->name_);
        EXPECT_EQ(adventurer->state_, CharacterData::STATE_FINDED);
        for (const auto& script : {adventurer->execsScriptHope_, adventurer->execsScript_}) {
            app.ExecuteScript(script, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_CHARA, adventurer->id_);
            harness.DismissWindows();
        }
    }
}

// One bad row would drop a whole table without a word, and leave the player the Japanese.
TEST_F(PackagedData, EveryRowOfTheEnglishTablesIsInForce) {
    JarInflater jar(AssetReader::GetData(language_files::TABLE_ARCHIVE));
    for (const char16_t* file : {u"text.txt", u"softkey.txt"}) {
        const bool texts = file == std::u16string_view(u"text.txt");
        const Array<String> rows = StringUtil::LoadStringArray(jar, file, false);
        ASSERT_TRUE(rows && rows.Length() > 0) << String(file);
        std::set<String> seen;
        for (const String& line : rows) {
            const String row = texts ? line.Replace(u"\\n", u"\n") : line;
            const Array<String> cells = StringUtil::Split(row, u"\t", false, false, false);
            ASSERT_EQ(cells.Length(), 2) << line;
            // Tags and tabs are rewritten on the way, and the first row of a key wins.
            const String& key = cells[0];
            if (key.Contains(u'<') || key.Contains(u'\\') || key.Contains(u"¥") || !seen.insert(key).second) continue;
            const String english = texts ? Language::TranslateText(key) : Language::TranslateSoftLabel(key);
            EXPECT_EQ(english, cells[1].Replace(u"\\", u"¥")) << key;
        }
    }
}

// The packer measures with a table of its own, which this holds to the real font.
TEST_F(PackagedData, EveryTalkFitsItsBoxWithoutShrinking) {
    for (int id = 0; id < AppData::talks_.Length(); ++id) {
        const Ref<SubForm> talk = SubForm::MakeTalkForm(id, u"Gloamvale\t3");
        for (const String& page : talk->textAry_) {
            talk->textLay_->SetText(u"Hello");
            const int fullSize = talk->textLay_->GetRenderingFontSize();
            talk->textLay_->SetText(page);
            EXPECT_EQ(talk->textLay_->GetRenderingFontSize(), fullSize) << page;
        }
    }
}

// Once its boss has been fought, a boss quest's name carries the count of the bouts; the list shows it without one.
TEST_F(PackagedData, ABossQuestsNameReadsWellWithTheCountOfItsBouts) {
    int bosses = 0;
    for (const Ref<QuestData>& quest : app.questData_) {
        if (!quest || !quest->Check(QuestData::FLAG_QUEST_BOSS)) continue;
        ++bosses;
        MonsterData& boss = *app.monsterData_[quest->monster_bossData_];
        boss.dieCnt_total_ = 1;
        const String shown = quest->GetName(true);
        EXPECT_EQ(shown, Concat(quest->name_, 1));
        EXPECT_TRUE(shown.EndsWith(u"\u00a01")) << shown;
        EXPECT_FALSE(shown.EndsWith(u" \u00a01")) << shown;
    }
    EXPECT_GT(bosses, 0);
}

TEST_F(PackagedData, TheVillageKeepsOneGateAndOneEntranceAsItGrows) {
    for (int size = 0; size < Map::TOWN_ADDRESS.Length(); ++size) {
        SCOPED_TRACE(size);
        Map::SetTownExtend(size);
        int gateHalves = 0;
        int entranceHalves = 0;
        for (const auto& facility : GameHarness::Village().tenantList_) {
            gateHalves += facility->GetTenantData()->type_ == TenantData::TYPE_ENTRANCE2;
            entranceHalves += facility->GetTenantData()->type_ == TenantData::TYPE_ENTRANCE1;
            EXPECT_EQ(facility->flag_ & Tenant::FLG_NOT_GOTHROUGH, 0) << facility->GetTenantData()->name_;
        }
        EXPECT_EQ(gateHalves, 2);
        EXPECT_EQ(entranceHalves, 2);
    }
}

// The language button's files: English on offer, and templates whose every place holds its text in the data it names.
TEST_F(PackagedData, APackMadeFromTheTemplateReplacesEveryTextAtItsPlace) {
    ASSERT_TRUE(Language::IsLanguageSwitch());
    const Language::Rows offer = Language::GetSystemLanguagePackFiles();
    ASSERT_EQ(offer.Length(), 1);
    EXPECT_EQ(offer[0][Language::ROW_FILES], u"*English");

    Language::Records records;
    const Language::RecordsByFile byFile =
        Language::ReadTemplate(AssetReader::GetData(language_files::ENGLISH_TEMPLATE), records);
    ASSERT_GT(byFile.size(), 10u);
    String pack = u"@language,fr-FR\n@appli,64\n";
    for (const auto& record : records) {
        if (record) pack = Concat(pack, u'#', record->Id, u",«", record->Id, u"»\n");
    }
    Language::LoadLanguagePack(Bytes::CopyOf(pack.ToUtf8()), nullptr);

    std::map<String, std::pair<char16_t, char16_t>> cuts;
    for (const String& line : StringUtil::Split(
             StringUtil::GetString(AssetReader::GetData(u"language_pack_format.txt")), u"\n", false, false, false)) {
        const Array<String> fields = StringUtil::Split(line, u",", false, false, false);
        ASSERT_EQ(fields.Length(), 3) << line;
        cuts[fields[0]] = {char16_t(JInteger::ParseInt(fields[1])), char16_t(JInteger::ParseInt(fields[2]))};
    }
    const JarInflater jar(AssetReader::GetData(language_files::TABLE_ARCHIVE));
    int places = 0;
    for (const String& name : jar.GetFiles()) {
        const String file = name.Substring(name.LastIndexOf(u'/') + 1, name.LastIndexOf(u'.')).ToLower();
        if (!byFile.contains(file)) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(cuts.contains(file));
        const auto [lineCode, segmentCode] = cuts[file];
        const Array<String> lines =
            StringUtil::Split(StringUtil::GetString(jar.GetData(name)), String(1, lineCode), false, false, false);
        for (const auto& record : byFile.at(file)) {
            for (const Language::Position& place : record->Positions) {
                ASSERT_LT(place.Line, lines.Length());
                const Array<String> cells =
                    StringUtil::Split(lines[place.Line], String(1, segmentCode), false, false, false);
                ASSERT_LT(place.Segment, cells.Length());
                EXPECT_EQ(cells[place.Segment], Concat(u"«", record->Id, u"»")) << record->From[0];
                ++places;
            }
        }
    }
    EXPECT_GT(places, 1000);
    // The framework's own rows, where one Japanese text has an English for texts and another for soft keys, give way
    // to the game's tables.
    const auto idOf = [&](const String& file, const String& english) {
        for (const auto& record : byFile.at(file)) {
            if (record->From[0] == english) return record->Id;
        }
        return -1;
    };
    EXPECT_EQ(Language::TranslateText(u"通信中"), Concat(u"«", idOf(u"lib.language", u"Connecting"), u"»"));
    EXPECT_EQ(Language::TranslateSoftLabel(u"確認"), Concat(u"«", idOf(u"lib.language", u"Check"), u"»"));
    EXPECT_EQ(Language::TranslateSoftLabel(u"戻る"), Concat(u"«", idOf(u"softkey", u"Back"), u"»"));
    EXPECT_EQ(Language::TranslateText(u"確認"), Concat(u"«", idOf(u"text", u"Confirm"), u"»"));
}

// The title screen makes the map for a new game after a village has grown; a loaded game brings its own size.
TEST_F(PackagedData, TheTitleScreensMapHasTheSmallestTown) {
    Map::SetTownExtend(Map::TOWN_ADDRESS.Length() - 1);
    GameHarness::Village().CreateMap();
    EXPECT_EQ(UserData::townAddressIndex, 0);
    const Map::Rect& town = Map::TOWN_ADDRESS[0];
    const FixedArray<int, 3> door = Map::doorPosList.FirstElement();
    EXPECT_EQ(Map::CellAt(door[0], town[0][1]).mapchipDoor_, door[2]);
    EXPECT_EQ(Map::CellAt(town[0][0], town[0][1]).mapchipFence_, 4);
    EXPECT_EQ(Map::CellAt(town[1][0], town[1][1]).mapchipFence_, 5);
}

}  // namespace
