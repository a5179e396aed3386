// The departure of a quest's party, and the box that describes a quest.
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormQuestStage.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Asks whether the party shall set out, then plays its departure and starts the quest. page_ tells
// the question from the departure, and during the latter frame_ is measured against
// QUESTSTART_ANIME_TIME by both the update and the drawing. At the last of those times BeginQuest
// hands over to the game form and marks the members. The line-up, the cheering, the secretary's
// remark and the pair of buttons are shared with other quest windows.
enum { PAGE_QUESTION, PAGE_DEPARTURE };
enum { BUTTON_START, BUTTON_RECONSIDER, BUTTON_COUNT };

// The five times are frames counted from the decision to start, and must ascend: cheering, then
// marching, then the end.
constexpr int CHEER_BEGIN = SubForm::QUESTSTART_ANIME_TIME[0];
constexpr int CHEER_END = SubForm::QUESTSTART_ANIME_TIME[1];
constexpr int MARCH_BEGIN = SubForm::QUESTSTART_ANIME_TIME[2];
constexpr int MARCH_END = SubForm::QUESTSTART_ANIME_TIME[3];
constexpr int DEPARTURE_END = SubForm::QUESTSTART_ANIME_TIME[4];

// A larger party takes more of the stage.
int LineUpX(int place, int members) {
    // Three members stand at 80, 120 and 160; ten spread from 50 to 190.
    const int left = GameUtil::RateConvert(members, 3, 10, 80, 50, true);
    const int right = GameUtil::RateConvert(members, 3, 10, 160, 190, true);
    // One member has a case of its own, as the division would be by zero. Multiplying before
    // dividing puts the last member exactly on the right edge.
    return members == 1 ? left : left + place * (right - left) / (members - 1);
}

void BeginQuest(SubForm& form) {
    AppData& apdat = *form.apdat_;
    UserData& village = *form.udat_;
    form.formMan_->ChangeCurrentForm(apdat.frmGame_);
    village.selectQuest_ = form.quest_;
    village.cnt_dungeonBar_ = 0;
    // Not every quest has a dungeon, hence the test.
    if (form.quest_->dungeon_) form.quest_->dungeon_->ChangeState(Tenant::STATE_NORMAL);
    // Flags are cleared for everybody, then set for the party alone. If 2 and 5 were marked and
    // the list holds 5 and 7, only 5 and 7 are marked afterwards.
    for (const Ref<CharacterData>& adventurer : apdat.characterData_)
        adventurer->flag_ &= ~CharacterData::FLAG_JOINQUEST;
    for (const int id : village.joinQuestList_) {
        const Ref<CharacterData> member = AdventurerOf(id);
        member->comeBackMonth_ = 0;
        member->flag_ |= CharacterData::FLAG_JOINQUEST;
    }
    apdat.AddPopupMessage(UserData::PUPID_QUEST_START, form.questData_->GetName());
    village.questActWeekNum_ = 0;
}

// value2_ is 1 once the player has asked the party to hurry.
void UpdateDeparture(SubForm& form) {
    // Hurrying adds five frames per update until the march is over. That can overshoot MARCH_END
    // by up to four frames, so the times are compared with >= and never with ==.
    if (form.value2_ == 1 && form.frame_ < MARCH_END) form.frame_ += 5;
    if (form.frame_ >= DEPARTURE_END) return BeginQuest(form);
    // A press during the cheering is ignored, so the cheering is always seen in full.
    if (form.IsDecidePushed() && form.frame_ >= CHEER_END) form.value2_ = 1;
}

void DrawDepartingParty(const SubForm& form, Graphics& g) {
    const ClipScope stage(g, 30, 66, 180, 82);
    if (form.page_ == PAGE_QUESTION) return DrawPartyLineUp(g, WalkingStance(form.frame2_), form.frame2_);
    // The march covers 180 pixels, the width of the stage. Even the rightmost place, 190, ends at
    // 10, left of the stage's edge at 30.
    const int marched = GameUtil::RateConvert(form.frame_, MARCH_BEGIN, MARCH_END, 0, 180, true);
    DrawPartyLineUp(g, CheeringStance(form.frame_, form.frame2_), form.frame2_, marched);
}

}  // namespace

void DrawPartyLineUp(Graphics& g, const Stance& stance, int frame, int shift) {
    const Vector<int>& party = UserData::GetInstance().joinQuestList_;
    // An empty party draws nothing, and LineUpX is never asked about zero members.
    for (int place = 0; place < party.Size(); ++place) {
        const int x = LineUpX(place, party.Size()) - shift;
        panel::DrawShadow(g, x, 134);
        DrawArmedFigure(g, x, 134, AdventurerOf(party[place]), stance, panel::FACE_LEFT, frame);
    }
}

// The pose for casting a spell holds the arms aloft.
Stance CheeringStance(int frame, int walkFrame) {
    // Steps are counted from CHEER_BEGIN; the even ones raise the arms and the odd ones fall back
    // to walking.
    const bool cheering = frame >= CHEER_BEGIN && frame < CHEER_END &&
                          GameUtil::GetTimeStep(SubForm::QUESTSTART_AID, frame - CHEER_BEGIN) % 2 == 0;
    return cheering ? Stance{AgentPoses::SEB_H_MAGIC} : WalkingStance(walkFrame);
}

// Her portrait sheet has her face in its top left corner; the box shows only that.
void DrawSecretaryComment(Graphics& g, const String& comment, int y) {
    constexpr int FACE_BOX = 16;
    // The 20 pixels are for the face and a gap. A comment 100 wide gives half = 60: the face
    // starts at 55 and the text runs from 80 to 180.
    const int half = (g.StringWidth(comment) + 20) / 2;
    SubForm::Draw_charaBackRect(g, 115 - half, y - 3, FACE_BOX, FACE_BOX);
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_CHARA_HISHOKO01), 115 - half, y - 3, 0, 0, FACE_BOX, FACE_BOX);
    DrawLabel(g, comment, 120 + half, y, Graphics::ANCHOR_RIGHT);
}

void DrawQuestChoice(const SubForm& form, Graphics& g, const String& left, const String& right, int y, int touchY) {
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        const bool selected = form.select_ == button;
        SubForm::Draw_btmMsg(g, button == 0 ? left : right, 80 + 80 * button, y, selected, selected);
        GameView::AddTouch(g, GameView::ID_DLGSEL, 31 + 90 * button, touchY, 98, 56, GameView::VALUE_SELECT | button);
    }
}

// value1_ is the secretary's comment.
bool SubForm::Init_questStart() {
    // An index into QUESTJOIN_EVA_STR, chosen once so that the remark stays the same while the
    // question is open.
    value1_ = udat_->GetQuestJoinCommentIndex(questData_);
    return true;
}

bool SubForm::Update_questStart() {
    // Returns before the keys are read, so a departure once begun cannot be called off.
    if (page_ == PAGE_DEPARTURE) {
        UpdateDeparture(*this);
        return true;
    }
    StepByLeftRight(select_, BUTTON_COUNT);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    if (select_ == BUTTON_RECONSIDER) return Pop();
    page_ = PAGE_DEPARTURE;
    // frame_ has to start again for the animation's times to fit. frame2_ is left alone, which
    // keeps the walk from jumping.
    frame_ = 0;
    return true;
}

void SubForm::Draw_questStart(Graphics& g) {
    panel::DrawAnnouncement(g, u"クエスト開始");
    panel::DrawStage(g);
    DrawDepartingParty(*this, g);
    if (page_ == PAGE_QUESTION) {
        DrawSecretaryComment(g, UserData::QUESTJOIN_EVA_STR[value1_], 164);
        DrawQuestChoice(*this, g, u"開始する", u"考え直す", 187, 167);
    } else {
        DrawCenteredLabel(g, questData_->GetName(), 165);
        DrawCenteredLabel(g, u"に出発します！", 185);
        AddTouchAnywhere();
    }
}

bool SubForm::Update_questInfo() {
    return IsDecidePushed() || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_questInfo(Graphics& g) {
    GameForm::Draw_dungeonInfo(g, quest_, 1);
}
