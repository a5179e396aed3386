// The question whether a long quest is to go on. The game screen reads result_ and takes the fee, which is value1_.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormQuestStage.h"
#include "game/village/UserData.h"
#include "game/world/MAA.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Asks whether a running quest should go on, and then shows the party's reaction to the answer.
// Update_questContinue moves from the question page to the reaction page once an answer is
// accepted, and closes the window when the reaction has run out. The drawing code reads page_ and
// result_ to choose stances and balloon, so result_ counts only from the reaction page on. The
// right side shows monsters or a dungeon, depending on the quest's type, and copes with a form
// that has no quest_.
enum { PAGE_QUESTION, PAGE_REACTION };
enum { ANSWER_CONTINUE, ANSWER_QUIT, ANSWER_COUNT };

constexpr int REACTION_END = SubForm::QUESTCONTINUE_ANIME_TIME[2];
constexpr int FIGURES = 3;
constexpr int GROUND_Y = 145;

// Frames of the caption and unit sheets.
constexpr int FRAME_SEARCH_RATE = 0;
constexpr int FRAME_MONSTERS_LEFT = 1;

void DrawHeadLine(const SubForm& form, Graphics& g) {
    {
        // The inner braces end this font size before the next one is set for the price line.
        const EnglishFontSize size(g, 9);
        DrawLabel(g, form.questData_->GetName(), 22, ByLanguage(69, 71));
    }
    const EnglishFontSize size(g, 11);
    DrawBlueLabel(g, u"費用", 139, 69);
    DrawPrice(g, 215, 70, form.value1_);
}

Stance PartyStance(const SubForm& form) {
    // result_ is looked at only after the question page, because no answer has been stored before
    // that.
    if (form.page_ == PAGE_QUESTION) return WalkingStance(form.frame_);
    return form.result_ == ANSWER_CONTINUE ? CheeringStance(form.frame_, form.frame_) : Stance{};
}

void DrawMember(const SubForm& form, Graphics& g, int x, const Ref<CharacterData>& member) {
    // An adventurer may have no agent in town. The figure then takes the party's stance and gets
    // no pinch mark.
    const Ref<Character2> agent = UserData::GetCharaInTownFromCharaInfoWindow(member);
    // Being down overrides the party's stance, so a fallen member neither walks nor cheers.
    const bool down = agent && agent->seb_ == Character2::SEB_H_DOWN;
    DrawFigure(g, x, GROUND_Y, member, down ? Stance{Character2::SEB_H_DOWN} : PartyStance(form), panel::FACE_RIGHT,
               form.frame_);
    if (agent) panel::DrawPinchMark(g, x, GROUND_Y, *agent, panel::FACE_RIGHT, form.frame_);
}

void DrawParty(const SubForm& form, Graphics& g) {
    const Vector<int>& party = form.udat_->joinQuestList_;
    int downs = 0;
    for (int place = 0; place < party.Size(); ++place) {
        const Ref<CharacterData> member = AdventurerOf(party[place]);
        // Downs are summed over the whole party, though only the first three members are drawn, at
        // x 49, 69 and 89.
        downs += member->quest_downNum_;
        if (place < FIGURES) DrawMember(form, g, 49 + 20 * place, member);
    }
    // Centres caption and number together on x 69, the middle figure. If the total is 12 pixels
    // wide, half is (16 + 60) / 2 = 38, so the caption starts at 31 and the number is placed at
    // 107.
    const int half = (4 * g.StringWidth(Concat(downs)) / 3 + 60) / 2;
    DrawLabel(g, u"ﾀﾞｳﾝ回数", 69 - half, 157);
    form.apdat_->Draw_count2(g, 69 + half, 158, downs, panel::DIGITS_GAIN);
    if (form.page_ == PAGE_REACTION) {
        form.apdat_->Draw_fukidashi(g, form.result_ == ANSWER_QUIT ? u"残念…" : u"がんばるぞ!", 69, 96);
    }
}

void DrawMonster(Graphics& g, int x, int monsterId, int frame) {
    const MonsterData& monster = *AppData::GetInstance().monsterData_[monsterId];
    // The shadow goes first so that the monster covers it.
    panel::DrawShadow(g, x, GROUND_Y, monster.shadowFrame_);
    panel::DrawWalkingMonster(g, x, GROUND_Y, monster, panel::WalkStep(frame), panel::FACE_LEFT, frame);
}

// The leader stands in front of up to two followers.
void DrawHunt(const SubForm& form, Graphics& g) {
    const QuestData& hunt = *form.questData_;
    const Ref<MAA> nest = form.quest_ ? form.quest_->maa_ : nullptr;
    // The nest adds the difference between its two counters to the quest's own number. With no
    // quest or no nest, the quest data's number stands alone.
    const int left = hunt.GetMonsterNum() + (nest ? nest->appearNum_ - nest->appearNumSum_ : 0);
    DrawCommonFrame(g, 130, 154, AppData::RESCOM_SEB_MENURT00, AppData::RESCOM_IMG_MENURT00, FRAME_MONSTERS_LEFT);
    panel::DrawNumber(g, 187, 155, left, AppData::RESCOM_SEB_NUMBER03);
    DrawCommonFrame(g, 189, 158, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01, FRAME_MONSTERS_LEFT);

    const Array<int>& followers = hunt.monster_zakoData_;
    // A bigger leader pushes its followers further out: size_ 2 gives 15 + 6 = 21, so they stand
    // at 144 and 186.
    const int spread = 15 + 3 * form.apdat_->monsterData_[hunt.monster_bossData_]->size_;
    // Drawn from back to front, with the leader last and on top. The index is capped, so a quest
    // with a single kind of follower shows it on both sides. With two monsters left, only the
    // follower at 165 - spread joins the leader.
    if (left > 2) DrawMonster(g, 165 + spread, followers[std::min(1, followers.Length() - 1)], form.frame_);
    if (left > 1) DrawMonster(g, 165 - spread, followers[0], form.frame_);
    if (left > 0) DrawMonster(g, 165, hunt.monster_bossData_, form.frame_);
}

int SearchRate(const Ref<Quest>& quest) {
    constexpr int PREVIEW_RATE = 70;
    // Three cases: the fixed preview rate without a quest, zero for a quest without a dungeon, and
    // otherwise a rate worked out from the dungeon's count.
    if (!quest) return PREVIEW_RATE;
    return quest->dungeon_ ? Tenant::GetDungeonSearchRate(quest->dungeon_->dungeonCnt_) : 0;
}

void DrawDungeon(const SubForm& form, Graphics& g) {
    const Array<int>& entrances = form.questData_->dungeon_tenantData_;
    if (entrances.Length() > 0) {
        // The clip lasts only for this block, so it holds the entrance inside the box and leaves
        // the caption below alone. Of several entrances, the first is shown.
        const ClipScope box(g, 17, 85, 202, 110);
        MapchipData::DrawMapchip(g, 130, 121, form.apdat_->tenantData_[entrances[0]]->mapchipDataId_, 0);
    }
    DrawCommonFrame(g, 129, 154, AppData::RESCOM_SEB_MENURT00, AppData::RESCOM_IMG_MENURT00, FRAME_SEARCH_RATE);
    panel::DrawNumber(g, 178, 155, SearchRate(form.quest_), AppData::RESCOM_SEB_NUMBER03);
    DrawCommonFrame(g, 180, 157, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01, FRAME_SEARCH_RATE);
}

}  // namespace

bool SubForm::Init_questContinue() {
    // Chosen once and kept, so the secretary's comment stays the same in every frame drawn.
    questCommentIndex_ = UserData::GetQuestContinueCommentIndex(quest_, questData_);
    return true;
}

bool SubForm::Update_questContinue() {
    if (page_ == PAGE_REACTION) {
        // Jumps to the end, and the next line then closes the window in the same update.
        if (IsDecidePushed()) frame_ = REACTION_END;
        return frame_ >= REACTION_END ? Pop() : true;
    }
    StepByLeftRight(select_, ANSWER_COUNT);
    if (!IsDecidePushed()) return true;
    // Only the answer to go on needs money. ChPayMoney is asked before anything is stored, so
    // after a refusal the question is still open and result_ is unchanged. Nothing is deducted
    // here.
    if (select_ == ANSWER_CONTINUE && !apdat_->ChPayMoney(value1_)) return RefuseWithEvent(AppData::EVENT_NONE_MONEY);
    result_ = select_;
    page_ = PAGE_REACTION;
    // The reaction is timed from zero; without this, the time spent on the question would count
    // towards REACTION_END.
    frame_ = 0;
    return true;
}

void SubForm::Draw_questContinue(Graphics& g) {
    DrawListWindow(g, u"クエスト継続確認");
    DrawHeadLine(*this, g);
    DrawParty(*this, g);
    if (questData_->type_ == QuestData::TYPE_MONSTER) DrawHunt(*this, g);
    else DrawDungeon(*this, g);
    DrawSecretaryComment(g, UserData::QUESTCONTINUE_EVA_STR[questCommentIndex_], 176);
    DrawQuestChoice(*this, g, u"継続する", u"中止する", 197, 175);
}
