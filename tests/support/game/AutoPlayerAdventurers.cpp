// The player's acts that look after the adventurers: presents of what they like, weapons and armour bought for them,
// and changes of job.
#include <optional>

#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/WeaponData.h"
#include "game/data/WornData.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "support/game/AutoPlayer.h"

using platform::Key;

namespace {

// A job's taste for a kind of item, as the job table gives it.
constexpr int LIKED = 2;
// The pages of the adventurer window: the second leads to the jobs.
constexpr int ABILITIES_TAB = 1;
// The frames that a new job's curtain takes before the decide key closes it.
constexpr int JOB_CHANGE_END = SubForm::JOBCHANGE_ANIME[2];

AppData& App() {
    return GameHarness::App();
}

std::vector<Ref<CharacterData>> Adventurers() {
    std::vector<Ref<CharacterData>> known;
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (IsFound(*adventurer)) known.push_back(adventurer);
    }
    return known;
}

bool Likes(const CharacterData& adventurer, const ItemData& item) {
    const Array<int>& tastes = adventurer.GetJob()->presentItemType_;
    return IsIndexOf(item.type2_, tastes.Length()) && tastes[item.type2_] == LIKED;
}

// What the present window asks for a piece: nothing when one is held.
std::optional<int64_t> PresentPrice(int slot, const EquipmentData& piece) {
    const int price = slot == CharacterData::EPID_WEAPOM ? static_cast<const WeaponData&>(piece).GetPresentPrice()
                                                         : static_cast<const WornData&>(piece).GetPresentPrice();
    if (price < 0) return std::nullopt;
    return price;
}

int RateSum(const JobData& job) {
    int sum = 0;
    for (const int rate : job.bp_xlsRate_) sum += rate;
    return sum;
}

int Salary(const CharacterData& adventurer, const JobData& job) {
    return GameUtil::RateConvert(adventurer.lv_[job.id_], CharacterData::LV_MIN, CharacterData::LV_MAX, job.salary_[0],
                                 job.salary_[1], true);
}

bool Mastered(const CharacterData& adventurer, const JobData& job) {
    return adventurer.lv_[job.id_] >= CharacterData::LV_MAX;
}

// A job open to the adventurer that raises their abilities and that they have yet to master. Once the present job is
// mastered, any such job will do, since what a job teaches by its last level stays with the adventurer.
bool SuitsButForMedals(const CharacterData& adventurer, const JobData& job) {
    const JobData& now = *adventurer.GetJob();
    return IsFound(job) && job.id_ != now.id_ &&
           (job.genderType_ == JobData::GENDER_TYPE_COMMON || job.genderType_ == adventurer.gender_) &&
           !Mastered(adventurer, job) && (Mastered(adventurer, now) || RateSum(job) > RateSum(now));
}

bool Suits(const CharacterData& adventurer, const JobData& job) {
    return SuitsButForMedals(adventurer, job) && adventurer.medalNum_ >= job.jobChangeMedalNum_;
}

// The medals that the adventurer still lacks for the job that suits them best of those held back by their medals alone,
// if any.
std::optional<int> MedalsLacked(const CharacterData& adventurer) {
    std::optional<int> fewest;
    for (const Ref<JobData>& job : App().jobData_) {
        if (!SuitsButForMedals(adventurer, *job) || adventurer.medalNum_ >= job->jobChangeMedalNum_) continue;
        const int lacked = job->jobChangeMedalNum_ - adventurer.medalNum_;
        if (!fewest || lacked < *fewest) fewest = lacked;
    }
    return fewest;
}

}  // namespace

// A medal goes to the adventurer whom the fewest medals keep from a better job, rather than to the one who did most
// this year, who may well hold more than any job asks; with nobody held back, to the one at the top of the list.
bool AutoPlayer::GiveMedal(SubForm& list) {
    int chosen = 0;
    std::optional<int> fewest;
    for (int row = 0; row < list.ary1.Size(); ++row) {
        const std::optional<int> lacked = MedalsLacked(*list.ary1[row].As<CharacterData>());
        if (lacked && (!fewest || *lacked < *fewest)) {
            chosen = row;
            fewest = lacked;
        }
    }
    while (list.select_ != chosen) play_.PressKey(Key::DownArrow);
    play_.PressSelect();
    return true;
}

bool AutoPlayer::OpenPresentsFor(int adventurerId, int page) {
    if (!OpenMenus({SubForm::MENU_ADVENTURE, SubForm::MENU_PRESENT}) || !Reach(SubForm::TYPE_MEMBER_PRESENT)) {
        return false;
    }
    const Ref<SubForm> list = GameHarness::TopWindow();
    const int row = RowOf<CharacterData>(list->ary1, adventurerId);
    if (row == list->ary1.Size()) return false;
    PickRow(*list, row);
    if (!Reach(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT)) return false;
    const Ref<SubForm> presents = GameHarness::TopWindow();
    while (presents->page_ != page) play_.PressKey(Key::RightArrow);
    return true;
}

bool AutoPlayer::OpenJobsFor(int adventurerId) {
    if (!OpenMenus({SubForm::MENU_INFO, SubForm::MENU_INFO_MEMBERLIST}) || !Reach(SubForm::TYPE_INFO_MEMBERLIST)) {
        return false;
    }
    const Ref<SubForm> list = GameHarness::TopWindow();
    const int row = RowOf<CharacterData>(list->ary1, adventurerId);
    if (row == list->ary1.Size()) return false;
    PickRow(*list, row);
    if (!Reach(SubForm::TYPE_CHARA_INFO)) return false;
    const Ref<SubForm> info = GameHarness::TopWindow();
    while (info->page_ != ABILITIES_TAB) play_.PressKey(Key::DownArrow);
    play_.PressSelect();
    return Reach(SubForm::TYPE_CHARA_JOBCHANGE_LIST);
}

bool AutoPlayer::GivePresent() {
    // The least content of those who like an item that the village holds, and the item that pleases them most.
    Ref<CharacterData> receiver;
    Ref<ItemData> present;
    int bestScore = 0;
    for (const Ref<CharacterData>& adventurer : Adventurers()) {
        if (adventurer->niconicoValue_ >= CharacterData::NICONICO_MAX) continue;
        if (receiver && adventurer->niconicoValue_ >= receiver->niconicoValue_) continue;
        Ref<ItemData> liked;
        int score = 0;
        for (const Ref<ItemData>& item : App().itemData_) {
            if (item->haveNum_ <= 0 || !Likes(*adventurer, *item)) continue;
            const int itemScore = UserData::GetUpParamEva_Item(LIKED, item->rankQuest_);
            if (!liked || itemScore > score) {
                liked = item;
                score = itemScore;
            }
        }
        if (!liked) continue;
        receiver = adventurer;
        present = liked;
        bestScore = score;
    }
    if (!receiver || bestScore <= 0) return false;

    const int held = present->haveNum_;
    if (OpenPresentsFor(receiver->id_, CharacterData::PRESENT_ITEM)) {
        const Ref<SubForm> presents = GameHarness::TopWindow();
        const WindowList& items = presents->arys[CharacterData::PRESENT_ITEM];
        const int row = RowOf<ItemData>(items, present->id_);
        if (row < items.Size()) PickRow(*presents, row);
    }
    BackToVillage();
    if (present->haveNum_ >= held) return false;
    ++acts_.presents;
    return true;
}

bool AutoPlayer::BuyEquipment() {
    const int64_t spare = SpareMoney();
    if (spare <= 0) return false;
    // Of the pieces the village knows, the one that outranks what an adventurer wears by most, and pleases them most.
    struct Choice {
        Ref<CharacterData> adventurer;
        int slot = 0;
        Ref<EquipmentData> piece;
        int score = 0;
        int64_t price = 0;
    };
    std::optional<Choice> best;
    for (const Ref<CharacterData>& adventurer : Adventurers()) {
        for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) {
            const Ref<EquipmentData> worn = WornPiece(*adventurer, slot);
            const int wornRank = worn ? worn->rankQuest_ : 0;
            for (const WindowItem& entry : KnownPieces(slot)) {
                const Ref<EquipmentData> piece = entry.As<EquipmentData>();
                const int64_t price = PresentPrice(slot, *piece).value_or(0);
                if (piece->rankQuest_ <= wornRank || price > spare) continue;
                const int score = UserData::GetUpParamEva(wornRank, piece->rankQuest_,
                                                          adventurer->GetJob()->presentType_, piece->presentType_);
                if (!best || score > best->score || (score == best->score && price < best->price)) {
                    best = Choice{adventurer, slot, piece, score, price};
                }
            }
        }
    }
    if (!best) return false;

    if (OpenPresentsFor(best->adventurer->id_, best->slot)) {
        const Ref<SubForm> presents = GameHarness::TopWindow();
        const WindowList& pieces = presents->arys[best->slot];
        const int row = RowOf<EquipmentData>(pieces, best->piece->id_);
        if (row < pieces.Size()) {
            PickRow(*presents, row);
            if (Reach(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT_INFO)) play_.PressSelect();
        }
    }
    BackToVillage();
    if (best->adventurer->equipDataId_[best->slot] != best->piece->id_) return false;
    ++acts_.equipment;
    return true;
}

bool AutoPlayer::ChangeJob() {
    const int points = SpareTownPoints();
    const int64_t money = SpareMoney();
    // The job with the best rates that someone may take up, if the village can bear the points and the salary.
    Ref<CharacterData> changer;
    Ref<JobData> next;
    bool heldBack = false;
    for (const Ref<CharacterData>& adventurer : Adventurers()) {
        for (const Ref<JobData>& job : App().jobData_) {
            heldBack = heldBack || (SuitsButForMedals(*adventurer, *job) && !Suits(*adventurer, *job) &&
                                    job->jobChangeCost_ <= points);
            if (!Suits(*adventurer, *job) || job->jobChangeCost_ > points) continue;
            const int64_t raise = Salary(*adventurer, *job) - adventurer->GetSalary();
            if (raise > 0 && MONTHS_KEPT * raise > money) continue;
            if (!next || RateSum(*job) > RateSum(*next)) {
                changer = adventurer;
                next = job;
            }
        }
    }
    acts_.medalShort += heldBack;
    if (!changer) return false;

    if (OpenJobsFor(changer->id_)) {
        const Ref<SubForm> jobs = GameHarness::TopWindow();
        const int row = RowOf<JobData>(jobs->ary1, next->id_);
        if (row < jobs->ary1.Size()) {
            PickRow(*jobs, row);
            if (Reach(SubForm::TYPE_CHARA_JOBCHANGE_INFO)) {
                play_.PressSelect();
                if (Reach(SubForm::TYPE_CHARA_JOBCHANGE_ANIME)) {
                    const Ref<SubForm> curtain = GameHarness::TopWindow();
                    play_.Await("the new job's curtain", [&] { return curtain->frame_ >= JOB_CHANGE_END; });
                    play_.PressSelect();
                }
            }
        }
    }
    BackToVillage();
    if (changer->jobId_ != next->id_) return false;
    ++acts_.jobs;
    return true;
}
