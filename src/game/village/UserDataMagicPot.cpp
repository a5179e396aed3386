// The rules of the magic pot. An item adds its values at once, and half as much again while the pot digests it.
#include <algorithm>

#include "game/data/ItemData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/draw/ScreenText.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/village/UserDataTables.h"
#include "game/world/GameUtil.h"

// The rows run from the strongest throw to the weakest. They may differ in length, because
// CommentOnThrow asks the chosen row for its own.
const Array<Array<String>> UserDataTables::MPOT_FUKIDASHIS = {
    {u"相性良さそう", u"まいるど", u"うまくいった", u"いい感じ"},
    {u"まいるど", u"いい感じ", u"まあまあ"},
    {u"うーん", u"まあまあ"},
};

namespace {

using Pot = FixedArray<int, UserData::MPOTP_MAX>;

// What the pot has digested since it was last seen: one material a week, with its share of the pending gains.
struct Development {
    // With four materials and two weeks gone, two are digested, which is 50 per cent, so a pending
    // gain of 15 yields 7. Once every material is digested the share is 100 and no remainder is
    // lost. An empty pot gives digested 0 or less, and that test prevents a division by zero.
    Development(const Pot& pot, int week) {
        const int materials = pot[UserData::MPOTP_MATERIAL];
        digested = std::min(materials, week - pot[UserData::MPOTP_LASTSEE]);
        const int percent = digested > 0 ? digested * 100 / materials : 0;
        for (int i = 0; i < gains.Length(); ++i) gains[i] = percent * pot[UserData::MPOTP_M1_ADD + i] / 100;
    }
    // Can be false even after something was digested, since small shares round down to 0.
    bool RaisesAnything() const { return std::ranges::max(gains) > 0; }

    int digested = 0;
    FixedArray<int, UserData::MPOTP_ELEMENTNUM> gains;
};

// Also notes the change in this column of mpParam, for the window that counts it up.
void Raise(int& value, int gain, int column) {
    // The old value must be noted before the next line changes it. The gain is noted uncut, so
    // near the maximum it can be larger than the difference between before and after.
    UserData::mpParam[UserData::CHANGE_BEFORE][column] = value;
    value = std::min(value + gain, UserData::MPPARAM_MAX);
    UserData::mpParam[UserData::CHANGE_AFTER][column] = value;
    UserData::mpParam[UserData::CHANGE_GAIN][column] = gain;
}

String CommentOnThrow(int strength) {
    // The strength is the sum of the item's element values: 7, for example, picks the middle row.
    const Array<String>& lines = UserData::MPOT_FUKIDASHIS[strength >= 10 ? 0 : strength >= 5 ? 1 : 2];
    return ScreenText::LT(lines[GameUtil::Random(lines.Length())]);
}

void RevealRecipes(AppData& game, int knowledge) {
    for (const Ref<MagicPotRecipe>& recipe : game.magicPotRecipe_) {
        if (recipe->state_ == MagicPotRecipe::STATE_FINDED || !recipe->Check(MagicPotRecipe::FLAG_RECIPE)) continue;
        // A recipe needs no more than the present knowledge. Several can pass at once, and each
        // gets a window of its own.
        if (recipe->mpotKnowLedge_ > knowledge) continue;
        const Ref<SubForm> window = New<SubForm>(SubForm::TYPE_DEVELMP_GETRECIPE);
        window->magicPotRecipe_ = recipe;
        game.Push(window);
    }
}

void OfferLargerPot(AppData& game, int knowledge) {
    if (knowledge < 30) return;
    // Knowledge from 30 to 99 leads to the first event, and 100 or more to the second. An event
    // that has already happened isn't run again.
    const int event = knowledge >= 100 ? AppData::EVENT_ASEVENT_EXMPOT2 : AppData::EVENT_ASEVENT_EXMPOT1;
    if (!game.CheckAlreadyEvent(event)) game.ExecEvent(event);
}

}  // namespace

void UserData::SetMPotParam(const Ref<ItemData>& itemData) {
    Pot& pot = GetInstance().mpotParam_;
    int strength = 0;
    for (int i = 0; i < MPOTP_ELEMENTNUM; ++i) {
        const int value = itemData->mpotValue_[i];
        Raise(pot[MPOTP_M1 + i], value, TI_M1 + i);
        // The half rounds down, so a value of 5 adds 5 now and 2 later.
        pot[MPOTP_M1_ADD + i] += value / 2;
        strength += value;
    }
    // Starts the digestion clock when the first material goes into an empty pot. Without this, the
    // weeks the pot stood empty would count and the item would be digested at once. It must come
    // before the count is raised.
    if (pot[MPOTP_MATERIAL] == 0) pot[MPOTP_LASTSEE] = GetGameStartWeekNum();
    ++pot[MPOTP_MATERIAL];
    MPOT_FUKIDASHI = CommentOnThrow(strength);
}

// Looks without changing anything: returns how many materials would be digested now, or 0 if that
// would raise no value.
int UserData::IsOpenMPotDevelWindow() const {
    const Development development(mpotParam_, GetGameStartWeekNum());
    return development.RaisesAnything() ? development.digested : 0;
}

void UserData::OpenMPotDevelWindow() {
    const int week = GetGameStartWeekNum();
    // Already settled this week, or the pot was started this week, so there is nothing to digest.
    if (week == mpotParam_[MPOTP_LASTSEE]) return;
    const Development development(mpotParam_, week);
    mpotOpenUpParam = development.gains;
    if (!development.RaisesAnything()) {
        // The weeks go on counting. Only a pot full of weak items is emptied, for a token gain.
        if (development.digested < MPOTP_CAPACITY[mpotParam_[MPOTP_POTLV]]) return;
        mpotOpenUpParam = {1, 1, 1, 0};
    }
    OpenMPotDevelWindowSetParam(mpotOpenUpParam, development.digested);
    // No digestion is lost by moving the date: either the weeks are used up or no material is
    // left.
    mpotParam_[MPOTP_LASTSEE] = week;
}

void UserData::OpenMPotDevelWindowSetParam(ArrayView<int> upParam, int useMaterialNum) {
    for (int i = 0; i < MPOTP_ELEMENTNUM; ++i) {
        Raise(mpotParam_[MPOTP_M1 + i], upParam[i], TI_M1 + i);
        // The token gain can be larger than what was pending, so the remainder is held at 0.
        mpotParam_[MPOTP_M1_ADD + i] = std::max(mpotParam_[MPOTP_M1_ADD + i] - upParam[i], 0);
    }
    // Knowledge grows by one for each material digested. It is raised before the calls below, so
    // recipes and events that it has just reached are found at once.
    Raise(mpotParam_[MPOTP_KNOWLEDGE], useMaterialNum, TI_KL);
    mpotParam_[MPOTP_MATERIAL] -= useMaterialNum;
    mpotParam_[MPOTP_LOSTMATERIAL] = useMaterialNum;

    apdat_->Push(New<SubForm>(SubForm::TYPE_DEVELMP_OPEN_PARAM));
    RevealRecipes(*apdat_, mpotParam_[MPOTP_KNOWLEDGE]);
    OfferLargerPot(*apdat_, mpotParam_[MPOTP_KNOWLEDGE]);
}

// Having exactly the required amount of each element is enough. This changes nothing;
// SubMagicPotPoint takes the payment.
bool UserData::ChPayMagicPotPoint(const Ref<MagicPotRecipe>& mpotRecipe) const {
    for (int i = 0; i < MPOTP_ELEMENTNUM; ++i) {
        if (mpotParam_[MPOTP_M1 + i] < mpotRecipe->mpotParam_[i]) return false;
    }
    return true;
}

void UserData::SubMagicPotPoint(const Ref<MagicPotRecipe>& mpotRecipe) {
    for (int i = 0; i < MPOTP_ELEMENTNUM; ++i) {
        // The floor keeps a value from going below 0 if the payment is made without asking
        // ChPayMagicPotPoint first. Pending gains are not touched.
        mpotParam_[MPOTP_M1 + i] = std::max(mpotParam_[MPOTP_M1 + i] - mpotRecipe->mpotParam_[i], 0);
    }
}
