// The panel of a quest on offer, and the small one at the top right of the view.
#include "framework/graphics/GraphicsScopes.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/world/MAA.h"
#include "game/world/Quest.h"
#include "game/world/WorldAccess.h"

using world::App;

namespace {

// The box is drawn and the colour set for a quest of any type, but the name is written only for
// dungeons and monsters.
void DrawQuestTitle(Graphics& g, const QuestData& quest) {
    AppData::DrawBox2(g, 17, 40, 219, 60);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    if (quest.type_ != QuestData::TYPE_DUNGEON && quest.type_ != QuestData::TYPE_MONSTER) return;
    const EnglishFontSize font(g, 11);
    g.DrawString(quest.GetName(), 120, 56, Graphics::ANCHOR_CENTER);
}

// A monster's rank counts from 0 and is shown from 1, so rank 0 reads as 1. A dungeon shows the
// treasure level of the quest itself, unchanged, and other types leave the place empty.
void DrawQuestLevel(Graphics& g, const Quest& quest, const QuestData& data) {
    const auto drawLevel = [&g](int level) {
        App().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER04, level, 66, 172, 0, Graphics::ANCHOR_RIGHT);
    };
    if (data.type_ == QuestData::TYPE_MONSTER) {
        DrawCommonImage(g, 37, 174, AppData::RESCOM_IMG_WND_LV);
        drawLevel(data.appearRank_ + 1);
    } else if (data.type_ == QuestData::TYPE_DUNGEON) {
        DrawCommonFrame(g, 44, 184, AppData::RESCOM_SEB_TREASURE00, AppData::RESCOM_IMG_TREASURE00, 2);
        drawLevel(quest.treasureLv_);
    }
}

void DrawQuestCost(Graphics& g, int cost) {
    g.SetColor(SubForm::SC_WINDOW_BLUE);
    g.DrawString(u"費用", 156, 172, Graphics::ANCHOR_RIGHT);
    // ChPayMoney only picks the digits here, one set for a cost that it accepts and another for
    // one that it does not.
    App().Draw_money(g, 208, 173, cost,
                     App().ChPayMoney(cost) ? AppData::RESCOM_SEB_NUMBER08 : AppData::RESCOM_SEB_NUMBER12);
}

void DrawQuestButton(Graphics& g, const String& text) {
    // The button grows with its text around x 120: a text 48 wide gives a width of 64, from 88 to
    // 152.
    const int width = g.StringWidth(text) + 16;
    const int left = 120 - width / 2;
    g.SetColor(SubForm::SC_WINDOW_SELECT);
    g.FillRect(left, 190, width, 16);
    const FixedArray<int, 4>& margin = SubForm::DLGSEL_TRECT[0];
    // The first two margins shift the corner and the last two are added to the size, so margins of
    // -4, -4, 8 and 8 would widen the area by 4 on each side.
    GameView::AddTouch(g, GameView::ID_KEYCLICK, left + margin[0], 190 + margin[1], width + margin[2], 16 + margin[3],
                       GameView::KEYID_SELECT);
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString(text, 120, 192, Graphics::ANCHOR_CENTER);
    SubForm::Draw_handCursor(g, left - 4, 199);
}

void DrawCornerPiece(Graphics& g, int x, int y, int frame) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_MENURT00, AppData::RESCOM_IMG_MENURT00, frame);
}

// The x given is the right edge, and all pieces are placed to the left of it.
void DrawMonstersLeft(Graphics& g, const Quest& hunt, int x, int y) {
    DrawCommonImage(g, x - 77, y, AppData::RESCOM_IMG_MENURT02);
    DrawCornerPiece(g, x - 74, y + 2, 1);

    // Without a maa_ nothing counts as beaten and the full number is shown. With 8 in
    // appearNumSum_ and 3 in appearNum_, 5 are beaten, which leaves 3 of a quest for 8.
    const int beaten = hunt.maa_ ? hunt.maa_->appearNumSum_ - hunt.maa_->appearNum_ : 0;
    const bool japanese = MyFormBase::Jp();
    App().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER03, hunt.GetQuestData()->GetMonsterNum() - beaten,
                       x - (japanese ? 20 : 27), y + 3, 0, Graphics::ANCHOR_CENTER);
    if (japanese) DrawCommonFrame(g, x - 12, y + 6, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01, 1);
    else DrawCornerPiece(g, x - 18, y + 6, 3);
}

}  // namespace

// The quest must not be null, as its data is read at once. In mode 0 the panel, laid out around x
// 120, is moved to the middle: if VIEW_X and VIEW_W add up to 320, the origin is at x 40. Other
// modes draw from 0.
void GameForm::Draw_dungeonInfo(Graphics& g, const Ref<Quest>& quest, int mode) {
    const bool onMap = mode == 0;
    const OriginScope origin(g, onMap ? (VIEW_X + VIEW_W) / 2 - 120 : 0, onMap ? (VIEW_Y + VIEW_H) / 2 - 120 : 0, true);
    const Ref<QuestData> data = quest->GetQuestData();

    DrawQuestTitle(g, *data);
    if (onMap && App().quests_.Size() >= 2) {
        // The integer division makes a step, not a slide: for 8 frames the arrows stand at 46 and
        // 194, and for the next 8 at 43 and 197.
        const int outward = App().frmGame_->frame_ % 16 / 8 * 3;
        SubForm::Draw_pageArrows(g, 46 - outward, 194 + outward, 61);
    }
    AppData::DrawBox2(g, 17, 150, 219, 200);
    DrawQuestLevel(g, *quest, *data);
    DrawQuestCost(g, data->cost_);
    DrawQuestButton(g, onMap ? u"攻略する" : u"了解");
}

void GameForm::Draw_rightTopInfo(Graphics& g, int x, int y) {
    const UserData& udat = world::Village();
    if (udat.selectQuest_ && !udat.selectQuest_->dungeon_) {
        DrawMonstersLeft(g, *udat.selectQuest_, x, y);
        // The monster count takes the upper place during a hunt, and the points move down 18 to
        // make room. Without a selected quest, or with one that has a dungeon_, they stay at the
        // top.
        y += 18;
    }
    DrawCornerPiece(g, x - 57, y, 2);
    App().DrawNumImageComma(g, AppData::RESCOM_SEB_NUMBER13, udat.townPoint_, x - 2, y + 5, 0, 0,
                            Graphics::ANCHOR_RIGHT);
}
