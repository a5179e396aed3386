// The player's use of the magic pot: it makes what a known recipe allows, and feeds the pot the items that no shop
// takes well and no adventurer likes, or of which the village holds many.
#include <algorithm>

#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "support/game/AutoPlayer.h"

using platform::Key;

namespace {

enum { BUTTON_DROP, BUTTON_RECIPES };

// A job's taste for a kind of item, as the job table gives it.
constexpr int LIKED = 2;
// Of an item held this many times, one may go into the pot whoever wants it.
constexpr int SURPLUS = 3;
// The pot digests one item a week, so it is fed whatever the village holds each week.
constexpr int POT_FEED_WEEKS = 1;
// The frame from which the recipe window takes the decide key.
constexpr int RECIPE_ANSWER_FRAME = 7;
constexpr int MAX_POT_FRAMES = 1200;

AppData& App() {
    return GameHarness::App();
}
UserData& Village() {
    return GameHarness::Village();
}

bool Obtained(const MagicPotRecipe& recipe) {
    switch (recipe.objType_) {
        case MagicPotRecipe::TYPE_WEAPON: return IsFound(*PieceOf(CharacterData::EPID_WEAPOM, recipe.objDataId_));
        case MagicPotRecipe::TYPE_ARMOUR: return IsFound(*PieceOf(CharacterData::EPID_ARMOUR1, recipe.objDataId_));
        case MagicPotRecipe::TYPE_ACCESSORY: return IsFound(*PieceOf(CharacterData::EPID_ACCESSORY, recipe.objDataId_));
        case MagicPotRecipe::TYPE_TENANT: return App().tenantData_[recipe.objDataId_]->state_ == TenantData::STATE_HAVE;
        case MagicPotRecipe::TYPE_ITEM: return App().itemData_[recipe.objDataId_]->haveNum_ > 0;
        default: return false;
    }
}

// The dearest recipe that the pot knows and can pay for, of what the village lacks: the one that asks most knowledge,
// and of two alike the later in the pot's list.
Ref<MagicPotRecipe> RecipeToMake() {
    Ref<MagicPotRecipe> chosen;
    for (const Ref<MagicPotRecipe>& recipe : App().magicPotRecipe_) {
        if (recipe->Check(MagicPotRecipe::FLAG_RECIPE) && IsFound(*recipe) && !Obtained(*recipe) &&
            Village().ChPayMagicPotPoint(recipe) && (!chosen || recipe->mpotKnowLedge_ >= chosen->mpotKnowLedge_)) {
            chosen = recipe;
        }
    }
    return chosen;
}

bool SomeoneLikes(const ItemData& item) {
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        const Array<int>& tastes = adventurer->GetJob()->presentItemType_;
        if (IsFound(*adventurer) && IsIndexOf(item.type2_, tastes.Length()) && tastes[item.type2_] == LIKED) {
            return true;
        }
    }
    return false;
}

int Elements() {
    int sum = 0;
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        sum += Village().mpotParam_[UserData::MPOTP_M1 + element];
    }
    return sum;
}

int Strength(const ItemData& item) {
    int strength = 0;
    for (const int value : item.mpotValue_) strength += value;
    return strength;
}

}  // namespace

// Of the items that nothing else wants, the one that gives the pot most. Shops and presents would leave nothing for
// the pot, so it gets any item now and then.
Ref<ItemData> AutoPlayer::MaterialToDrop() const {
    const auto& pot = Village().mpotParam_;
    if (pot[UserData::MPOTP_MATERIAL] >= UserData::MPOTP_CAPACITY[pot[UserData::MPOTP_POTLV]]) return nullptr;
    // By the calendar's weeks, since a turn may begin a few ticks before a whole week has passed since the last.
    const auto week = [](int ticks) { return ticks / GameHarness::TICKS_PER_WEEK; };
    const bool hungry = !lastFed_ || week(GameHarness::TicksSinceYearZero()) - week(*lastFed_) >= POT_FEED_WEEKS;
    Ref<ItemData> chosen;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item->haveNum_ <= 0) continue;
        if (!hungry && item->haveNum_ < SURPLUS && (ShopsTakeWell(*item) || SomeoneLikes(*item))) continue;
        if (!chosen || Strength(*item) > Strength(*chosen)) chosen = item;
    }
    return chosen;
}

bool AutoPlayer::BuyPotFood() {
    const auto& pot = Village().mpotParam_;
    if (pot[UserData::MPOTP_MATERIAL] >= UserData::MPOTP_CAPACITY[pot[UserData::MPOTP_POTLV]] || MaterialToDrop()) {
        return false;
    }
    const int64_t spare = FreeMoney();
    int64_t cheapest = spare + 1;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item->restNum_ > 0 && Strength(*item) > 0) cheapest = std::min<int64_t>(cheapest, item->price_);
    }
    return cheapest <= spare &&
           BuyFirst([&](const ItemData& item) { return item.price_ == cheapest && Strength(item) > 0; });
}

bool AutoPlayer::UsePot() {
    UserData& village = Village();
    if (!village.ChEventFlg(UserData::EVENTFLG_MPOT)) return false;
    BuyPotFood();
    // The pot brews only while someone looks in, so the player does once its brew is ready.
    if (!RecipeToMake() && !MaterialToDrop() && village.IsOpenMPotDevelWindow() == 0) return false;
    if (!OpenMenus({SubForm::MENU_DEVELOP}) || !ReachPot()) {
        BackToVillage();
        return false;
    }
    bool used = false;
    if (const Ref<MagicPotRecipe> recipe = RecipeToMake()) {
        used = MakeInPot(*recipe);
    } else if (const Ref<ItemData> material = MaterialToDrop()) {
        const Ref<SubForm> top = GameHarness::TopWindow();
        while (top->select_ != BUTTON_DROP) play_.PressKey(Key::LeftArrow);
        play_.PressSelect();
        if (Reach(SubForm::TYPE_DEVELMP_ITEMSELECT)) {
            const Ref<SubForm> list = GameHarness::TopWindow();
            const int row = RowOf<ItemData>(list->ary1, material->id_);
            const int held = material->haveNum_;
            if (row < list->ary1.Size()) {
                PickRow(*list, row);
                used = material->haveNum_ < held;
                if (used) {
                    ++acts_.potDrops;
                    lastFed_ = GameHarness::TicksSinceYearZero();
                }
            }
        }
    }
    BackToVillage();
    return used;
}

// From the pot's top window.
bool AutoPlayer::MakeInPot(const MagicPotRecipe& recipe) {
    const Ref<SubForm> top = GameHarness::TopWindow();
    while (top->select_ != BUTTON_RECIPES) play_.PressKey(Key::RightArrow);
    play_.PressSelect();
    if (!Reach(SubForm::TYPE_DEVELMP_RECIPESELECT)) return false;
    const Ref<SubForm> list = GameHarness::TopWindow();
    const int row = RowOf<MagicPotRecipe>(list->ary1, recipe.id_);
    if (row == list->ary1.Size()) return false;
    PickRow(*list, row);
    if (!Reach(SubForm::TYPE_DEVELMP_CREATE)) return false;
    const Ref<SubForm> creation = GameHarness::TopWindow();
    play_.Await("the recipe's answer", [&] { return creation->frame_ >= RECIPE_ANSWER_FRAME; });
    const int before = Elements();
    play_.PressSelect();
    // Every recipe costs some element.
    const bool made = Elements() < before;
    if (made) ++acts_.potMade;
    return made;
}

// Reads through the pot's report of its brew and the recipes that it has found, up to its top window.
bool AutoPlayer::ReachPot() {
    for (int frame = 0; frame < MAX_POT_FRAMES; ++frame) {
        play_.DismissTalks();
        const Ref<SubForm> top = GameHarness::TopWindow();
        if (top && top->type_ == SubForm::TYPE_DEVELMP_TOP) return true;
        if (top && (top->type_ == SubForm::TYPE_DEVELMP_OPEN_PARAM || top->type_ == SubForm::TYPE_DEVELMP_GETRECIPE)) {
            play_.PressSelect();
        } else {
            play_.Step();
        }
    }
    return false;
}
