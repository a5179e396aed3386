// Town points, and popularity with its queue of delayed changes and its bonuses.
#include <algorithm>

#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/PopularBonus.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"

namespace {

constexpr int POPULARITY_MIN = -50;
constexpr int REPEAT_BONUS_ABOVE = 10000;

struct NewsMark {
    int event;
    int popularity;
};
constexpr NewsMark NEWS_MARKS[] = {
    {AppData::EVENT_NEWS_POPULAR1000, 1000},   {AppData::EVENT_NEWS_POPULAR3000, 3000},
    {AppData::EVENT_NEWS_POPULAR5000, 5000},   {AppData::EVENT_NEWS_POPULAR10000, 10000},
    {AppData::EVENT_NEWS_POPULAR20000, 20000},
};

void AnnounceBonus(UserData& village, const EventScript& script) {
    AppData& game = *UserData::apdat_;
    const String name = game.save_->strs[AppData::SAVES_NAME];
    village.townPopularBarLock_ = true;
    game.ExecEvent(AppData::EVENT_TOWNPOPULAR100, name);
    game.ExecuteScript(script, true, name, nullptr, 0);
    game.ExecEvent(AppData::EVENT_TP_LOCKOFF);
}

// A bonus that would bring nothing but adventurers whom the village has met. An earlier version's table brought such
// an adventurer at a lower popularity, where today's table gives a medal that a village saved in between has passed:
// the medal comes here, in the place of the visit.
bool BringsOnlyMetAdventurers(const PopularBonus& bonus) {
    const EventScript& script = bonus.execsScript_;
    return script && script.Length() > 0 && std::ranges::all_of(script, [](const Array<int>& line) {
               return line[0] == EventData::SCR_CHARA && IsFound(*UserData::apdat_->characterData_[line[1]]);
           });
}

EventScript EarnedScript(const PopularBonus& bonus) {
    if (BringsOnlyMetAdventurers(bonus)) return {{EventData::SCR_GET_MEDAL_AWARD}};
    return bonus.execsScript_;
}

}  // namespace

void UserData::AddTownPopularPoint(int add, bool popular, int fromId) {
    addTPPList_.InsertElementAt({TPP_WAIT[fromId], add, popular ? 1 : 0}, 0);
}

// Oldest first. A bonus's script can queue new changes at the front meanwhile, so places are counted from the back.
void UserData::Update_addTPP() {
    int kept = 0;
    for (int left = addTPPList_.Size(); left > 0; --left) {
        const int i = addTPPList_.Size() - 1 - kept;
        if (--addTPPList_[i][TPP_CNT] > 0) {
            ++kept;
            continue;
        }
        const FixedArray<int, TPP_MAX> change = addTPPList_.ElementAt(i);
        addTPPList_.RemoveElementAt(i);
        AddTownPopularPointNow(change[TPP_ADD], change[TPP_EFF] == 1);
    }
}

void UserData::AddTownPopularPointNow(int add, bool popular) {
    const int oldRecord = townPopuarMaxRecord_;
    townPopuarPoint_ = std::max(townPopuarPoint_ + add, POPULARITY_MIN);
    townPopuarMaxRecord_ = std::max(townPopuarMaxRecord_, townPopuarPoint_);
    if (add != 0 && popular) AddEffectBtmBar(0, add);

    // The bonuses unlock in table order, one at a time. Far up, the last comes again with every new hundred.
    const Array<Ref<PopularBonus>>& bonuses = apdat_->popularBonus_;
    const Ref<PopularBonus> next = FindFirst(bonuses, [](const PopularBonus& bonus) { return !IsFound(bonus); });
    const bool newHundred = oldRecord / TOWNPOPULARPOINT_MAX != townPopuarMaxRecord_ / TOWNPOPULARPOINT_MAX;
    if (next && townPopuarPoint_ >= next->termValue_) {
        const EventScript script = EarnedScript(*next);
        next->new_ = true;
        next->state_ = PopularBonus::STATE_FINDED;
        AnnounceBonus(*this, script);
    } else if (townPopuarPoint_ > REPEAT_BONUS_ABOVE && newHundred) {
        AnnounceBonus(*this, bonuses[bonuses.Length() - 1]->execsScript_);
    }

    for (const NewsMark& mark : NEWS_MARKS) {
        if (townPopuarPoint_ >= mark.popularity && !apdat_->CheckAlreadyEvent(mark.event))
            apdat_->ExecEvent(mark.event);
    }
}

void UserData::StockTownPopularPoint(int add) {
    townPopuarPointStock_ += add;
}

void UserData::AddTownPoint(int add) {
    townPoint_ = std::clamp(townPoint_ + add, 0, TOWNPOINT_MAX);
}

void UserData::SubTownPoint(int sub) {
    AddTownPoint(-sub);
}

bool UserData::ChPayTownPoint(int value) const {
    return townPoint_ >= value;
}
