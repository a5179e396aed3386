// The unseen windows that glide the camera to a place and close on arrival, and the notice of a new visitor.
#include <cmath>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ViewArea.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/CameraMoveGoals.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

constexpr int WALK_END = SubForm::MANYHUMAN_ANIME[0];
constexpr int NOTICE_END = SubForm::MANYHUMAN_ANIME[1];

// A talk's window in its 240 x 240 frame, centred in the view: 202 wide, 122 high, centred below the top bar.
constexpr int FRAME_SIZE = 240;
constexpr int TALK_WIDTH = 202;
constexpr int TALK_HEIGHT = 122;
constexpr int TALK_TOP = (ViewArea::VIEW_Y + FRAME_SIZE) / 2 - TALK_HEIGHT / 2;
// What a place needs around its point to be seen: a figure stands this high above its feet, and this wide.
constexpr int FIGURE_HEIGHT = 32;
constexpr int FIGURE_WIDTH = 16;
constexpr int ROOM = 60;

// The goal is on the map's screen. Without one the window closes and the camera stays.
bool Glide(SubForm& form, const std::optional<Int2>& goal) {
    form.formMan_->DrawAllForms();
    if (!goal) return form.Pop();
    const float goalX = (*goal)[0];
    const float goalY = (*goal)[1];
    const float dx = goalX - Camera::pos.GetX();
    const float dy = goalY - Camera::pos.GetY();
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float speed = GameUtil::RateConvert(distance, 10.0f, 150.0f, 5.0f, 26.0f, true);
    if (distance < speed) {
        for (Vector3D* position : {&Camera::pos, &Camera::cursor_pos}) {
            position->SetX(goalX);
            position->SetY(goalY);
        }
        return form.Pop();
    }
    Vector3D& step = form.apdat_->camera->v;
    step.Set(speed * dx / distance, speed * dy / distance, 0);
    Camera::pos.Add(step);
    Camera::cursor_pos.Add(step);
    return true;
}

void DrawVisitors(const SubForm& form, Graphics& g) {
    const ClipScope picture(g, 30, 67, 180, 80);
    const int x = GameUtil::RateConvert(form.frame_, 0, WALK_END, 220, 120, true);
    for (int i = 0; i < form.ary1.Size(); ++i) {
        DrawArmedFigure(g, x + 16 * i, 144, form.ary1[i].As<CharacterData>(), WalkingStance(form.frame_),
                        panel::FACE_LEFT, form.frame_);
    }
}

void DrawVisitorText(Graphics& g, const CharacterData& visitor, int frame) {
    const ClipScope wipe = panel::WipeText(g, frame);
    DrawCenteredLabel(g, MyFormBase::LT(u"<0>の", visitor.GetJob()->name_), 158);
    DrawCenteredLabel(g, MyFormBase::LT(u"<0>さんが", visitor.GetName()), 176);
    DrawCenteredLabel(g, u"訪れるようになりました!", 194);
}

}  // namespace

// The first monster and the first adventurer are shown while the secretary goes on talking, so the camera stops where
// the figure stands clear of her window: above it where the view is tall enough, else beside it where it is wide
// enough.
Int2 ClearOfTheTalk(Int2 point) {
    const GameView& view = GameView::GetInstance();
    const int width = view.GetGameWidth();
    const int height = view.GetGameHeight();
    const int talkTop = (height - FRAME_SIZE) / 2 + TALK_TOP;
    const int talkLeft = (width - TALK_WIDTH) / 2;
    Int2 drawnAt = {width / 2, height / 2};
    if (talkTop - ViewArea::VIEW_Y >= ROOM) drawnAt[1] = (ViewArea::VIEW_Y + talkTop + FIGURE_HEIGHT) / 2;
    else if (talkLeft >= ROOM) drawnAt[0] = talkLeft / 2;
    else return point;
    // The camera's point is drawn in the middle of the view; its y grows upwards.
    const int scale = AppData::GetInstance().frmGame_->scale_;
    return {point[0] + (width / 2 - drawnAt[0]) * 100 / scale, point[1] + (drawnAt[1] - height / 2) * 100 / scale};
}

bool InSightClearOfTheTalk(Int2 point) {
    const GameView& view = GameView::GetInstance();
    const int width = view.GetGameWidth();
    const int height = view.GetGameHeight();
    const int scale = AppData::GetInstance().frmGame_->scale_;
    const int x = width / 2 + (point[0] - ToInt(Camera::pos.GetX())) * scale / 100;
    const int feet = height / 2 + (ToInt(Camera::pos.GetY()) - point[1]) * scale / 100;
    const int left = x - FIGURE_WIDTH / 2, right = x + FIGURE_WIDTH / 2, head = feet - FIGURE_HEIGHT;
    if (left < 0 || right > width || head < ViewArea::VIEW_Y || feet > height - GameForm::BOTTOM_INFO_BAR) return false;
    const int talkTop = (height - FRAME_SIZE) / 2 + TALK_TOP;
    const int talkLeft = (width - TALK_WIDTH) / 2;
    return feet <= talkTop || head >= talkTop + TALK_HEIGHT || right <= talkLeft || left >= talkLeft + TALK_WIDTH;
}

bool SubForm::Update_cameraMoveMa() {
    return Glide(*this, apdat_->frmGame_->cameraMoveGoalSpos);
}

bool SubForm::Update_cameraMoveMaa() {
    if (apdat_->monsters_.IsEmpty()) return Glide(*this, std::nullopt);
    return Glide(*this, ClearOfTheTalk(apdat_->monsters_[0]->screen_pos_));
}

bool SubForm::Update_cameraMoveDungeon() {
    if (apdat_->quests_.IsEmpty() || !apdat_->quests_[0]->dungeon_) return Glide(*this, std::nullopt);
    return Glide(*this, apdat_->quests_[0]->dungeon_->GetCenterSpos());
}

bool SubForm::Update_cameraMoveSelectQuest() {
    if (!udat_->selectQuest_) return Glide(*this, std::nullopt);
    const Int2 address = udat_->selectQuest_->address_;
    const Int2 cell = Map::MAPCHIP_SPOS[address[1]][address[0]];
    return Glide(*this, Int2{cell[0] + 30, cell[1] - 15});
}

// value1_ is the visitor's id.
bool SubForm::Init_manyAppearHuman() {
    ary1.AddElement(AdventurerOf(value1_));
    return true;
}

bool SubForm::Update_manyAppearHuman() {
    // Whoever has been away longest comes next.
    constexpr int LONG_ABSENCE = 10;
    if (frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI_SHORT);
    if (!IsDecidePushed() || frame_ < NOTICE_END) return true;
    ary1[0].As<CharacterData>()->townOutMonth_ = LONG_ABSENCE;
    return Pop();
}

void SubForm::Draw_manyAppearHuman(Graphics& g) {
    panel::DrawAnnouncement(g, u"イベント");
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_BACK_GLAD), 30, 67);
    DrawVisitors(*this, g);
    if (frame_ >= WALK_END) apdat_->Draw_fukidashi(g, u"よろしく", 120, 104);
    DrawVisitorText(g, *ary1[0].As<CharacterData>(), frame_);
    if (frame_ >= NOTICE_END) Draw_btmCursor(g);
    AddTouchAnywhere();
}
