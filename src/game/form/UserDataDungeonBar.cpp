// The bar that shows a party's way through its dungeon.
#include <algorithm>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Image.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ViewArea.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Draws the strip at the bottom of the view for a selected dungeon quest, from back to front:
// cave, objects, party, sparks, then the plate with the search percentage. DungeonBar_draw works
// out one Track and passes it to the helpers, so that objects and party members at the same
// position get matching x values. Sparks live in the shared db_chargeEff list:
// SetDungeonBarChargeEff adds them, DungeonBar_update ages and removes them, and drawing only
// reads them. Drawing can still change the game, because a selected quest that has no dungeon is
// removed there.
constexpr int BAR_H = UserData::DUNGEONBAR_H;

// The elements of a spark in db_chargeEff.
enum { SPARK_AGE, SPARK_X, SPARK_Y };

// The frames of a chest.
constexpr int CHEST_SHUT = 3;
constexpr int CHEST_OPEN = 5;

struct Track {
    // The x of a position along the dungeon, which runs from 0 to 100.
    int X(int position) const {
        return origin + GameUtil::RateConvert(position, 0, 100, UserData::BACK_LEFT, UserData::BACK_RIGHT, true);
    }

    // The zero point for X() and for the sparks. It does not depend on left, so a wider side
    // margin hides more of the track without moving what stands on it.
    int origin;
    int left;
    int right;
    int y;
};

// The picture holds its caves one below the other, each BAR_H high, and row picks one. If the
// track is narrower than the picture, the left part is skipped: a 180 pixel picture on a 170 pixel
// track is read from x 10.
void DrawCave(Graphics& g, const Track& track, int row) {
    const Ref<Image> caves = CommonImage(AppData::RESCOM_IMG_DPBAR_BACK);
    const int width = std::min(caves->GetWidth(), track.right - track.left);
    g.DrawImage(caves, track.left, track.y, caves->GetWidth() - width, row * BAR_H, width, BAR_H);
}

bool IsEmptiedChest(const Array<int>& object) {
    return object[UserData::DP_MODE] == UserData::OBJMODE_TREASURE &&
           object[UserData::DP_STATE] == UserData::OBJSTATE_ITEM_OPEN2;
}

void DrawChest(Graphics& g, const Track& track, const Array<int>& chest) {
    const int state = chest[UserData::DP_STATE];
    const bool open = state == UserData::OBJSTATE_ITEM_OPEN1 || state == UserData::OBJSTATE_ITEM_OPEN2;
    // A fading chest is lifted by up to the height of the bar while its count goes from 0 to 5,
    // and the clip of the bar hides what leaves it. In other states it stays in place.
    const int rise = state == UserData::OBJSTATE_FADEOUT
                         ? GameUtil::RateConvert(chest[UserData::DP_STATECNT], 0, 5, 0, BAR_H, true)
                         : 0;
    const int img = chest[UserData::DP_ITEM_TYPE] == UserData::GETID_ITEM ? AppData::RESCOM_IMG_TREASURE00
                                                                          : AppData::RESCOM_IMG_TREASURE01;
    DrawCommonFrame(g, track.X(chest[UserData::DP_EVENT_CNT]) + 23, track.y + 17 - rise, AppData::RESCOM_SEB_TREASURE00,
                    img, open ? CHEST_OPEN : CHEST_SHUT);
}

// A beaten one trembles and sinks.
void DrawMonster(Graphics& g, const Track& track, const Array<int>& monster) {
    int x = track.X(monster[UserData::DP_EVENT_CNT]) + 15;
    int y = track.y;
    // For the first ten counts after its defeat the monster stays still. From 10 to 40 it sinks by
    // the height of the bar, and x gets a new random offset at each draw.
    if (monster[UserData::DP_STATE] == UserData::OBJSTATE_FADEOUT && monster[UserData::DP_STATECNT] >= 10) {
        x += GameUtil::Random(3) - 1;
        y += GameUtil::RateConvert(monster[UserData::DP_STATECNT], 10, 40, 0, BAR_H, true);
    }
    panel::DrawMonsterFace(g, x, y, monster[UserData::DP_MONSTER_DATA], 0);
}

// Far to near, with the emptied chests behind all else.
void DrawObjects(Graphics& g, const Track& track, const Vector<Array<int>>& objects) {
    // Both passes walk the list from its end, so an earlier entry covers a later one. The test for
    // an emptied chest is used in both, so no object is drawn twice.
    for (int i = objects.Size() - 1; i >= 0; --i) {
        if (IsEmptiedChest(objects[i])) DrawChest(g, track, objects[i]);
    }
    for (int i = objects.Size() - 1; i >= 0; --i) {
        // Whatever is not in monster mode is drawn as a chest, so a further object mode would need
        // its own branch here.
        if (objects[i][UserData::DP_MODE] == UserData::OBJMODE_MONSTER) DrawMonster(g, track, objects[i]);
        else if (!IsEmptiedChest(objects[i])) DrawChest(g, track, objects[i]);
    }
}

// One who gives up rises out of the bar.
void DrawParty(Graphics& g, const Track& track, const Vector<Ref<Character2>>& party) {
    // Keeps faces off the search rate plate, which begins at track.right, and cuts off a member
    // who rises out of the bar.
    const ClipScope clip(g, track.left, track.y, track.right - track.left, BAR_H);
    for (int i = party.Size() - 1; i >= 0; --i) {
        const Character2& member = *party[i];
        const bool leaving = member.dungeonState_ == Character2::DUNGEONSTATE_GIVEUP;
        const int x = track.X(member.dungeonProgressEva_);
        const int y =
            track.y + 1 - (leaving ? GameUtil::RateConvert(member.dungeonStateCnt_, 10, 15, 0, BAR_H, true) : 0);
        WindowArt::Draw_charaBackRect(g, x, y, 16, 16);
        panel::DrawFace(g, x, y, member.GetCharacterData());
    }
}

void DrawSparks(Graphics& g, const Track& track) {
    for (int i = UserData::db_chargeEff.Size() - 1; i >= 0; --i) {
        // The stored x counts from track.origin, but the stored y is already a screen coordinate,
        // so only x is shifted. The picture changes to frame 1 once the age is above 3.
        const auto& spark = UserData::db_chargeEff[i];
        DrawCommonFrame(g, track.origin + spark[SPARK_X], spark[SPARK_Y], AppData::RESCOM_SEB_EFF_DUNGEONSEARCH,
                        AppData::RESCOM_IMG_EFF_DUNGEONSEARCH, spark[SPARK_AGE] > 3 ? 1 : 0);
    }
}

// Fills the bar from the end of the track to `end`.
void DrawSearchRate(Graphics& g, const Track& track, int end, int percent) {
    const Ref<Image> plate = CommonImage(AppData::RESCOM_IMG_MENURT02);
    // The width left over to the right of the plate. It is held at zero, so a narrow view draws no
    // filler.
    const int spare = std::max(end - track.right - plate->GetWidth(), 0);
    g.DrawImage(plate, track.right, track.y);
    UserData::Draw_dungeonBarRightBack(g, track.right + plate->GetWidth(), track.y, spare);

    // Half of the spare width keeps the label and the number centred over plate and filler
    // together: with 20 pixels to spare they move 10 to the right.
    const int labelX = track.right + spare / 2 + 3;
    const int numberEnd = labelX + (UserData::Jp() ? 47 : 53);
    DrawCommonFrame(g, labelX, track.y + 2, AppData::RESCOM_SEB_MENURT00, AppData::RESCOM_IMG_MENURT00);
    panel::DrawNumber(g, numberEnd, track.y + 3, percent, AppData::RESCOM_SEB_NUMBER03);
    DrawCommonFrame(g, numberEnd + 1, track.y + 6, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01);
}

void DropQuestWithoutDungeon(AppData& game, const Ref<Quest>& quest) {
    // The map is indexed by row first, so address_[1] comes before address_[0].
    game.mapchip_[quest->address_[1]][quest->address_[0]]->DestructTenant(false);
    game.quests_.RemoveElement(quest);
    Quest::EndSelectQuest();
}

}  // namespace

bool UserData::IsDungeonQuestSelected() const {
    return selectQuest_ && selectQuest_->GetQuestData()->type_ == QuestData::TYPE_DUNGEON;
}

void UserData::SetDungeonBarChargeEff(const Ref<Character2>& chara) {
    // A new spark has age 0 and keeps the x of that moment, so it does not follow the adventurer.
    // Progress 0 gives x 8 and progress 100 gives 169, both counted from the origin of the track.
    db_chargeEff.AddElement({0, GameUtil::RateConvert(chara->dungeonProgressEva_, 0, 100, 8, 169, true), 231});
}

void UserData::DungeonBar_update() {
    // Wraps to 0 before the counter can reach the largest int, so the addition never overflows.
    cnt_dungeonBar_ = (cnt_dungeonBar_ + 1) % std::numeric_limits<int>::max();
    // Runs backwards because removing an element moves the later ones down, and those have already
    // been aged.
    for (int i = db_chargeEff.Size() - 1; i >= 0; --i) {
        if (++db_chargeEff[i][SPARK_AGE] >= DUNGEONSEARCH_EFF_TIME) db_chargeEff.RemoveElementAt(i);
    }
}

void UserData::DungeonBar_draw(Graphics& g) {
    if (!IsDungeonQuestSelected()) return;
    // An own reference, so the quest stays valid in DropQuestWithoutDungeon while it is taken off
    // the list and the selection ends.
    const Ref<Quest> quest = selectQuest_;
    DBAR_OY = ViewArea::VIEW_Y + ViewArea::VIEW_H - BAR_H;
    if (!quest->dungeon_) return DropQuestWithoutDungeon(*apdat_, quest);

    const Tenant& dungeon = *quest->dungeon_;
    const int soft = GameView::GetInstance().GetSideSoftWidth();
    const int centre = (ViewArea::VIEW_X + ViewArea::VIEW_W) / 2;
    const Track track{.origin = centre - 127, .left = soft, .right = centre + 50, .y = GetOyBtmBar(BTMBAR_TYPE_QUEST)};
    const ClipScope clip(g, soft, DBAR_OY, ViewArea::VIEW_W - 2 * soft, BAR_H);
    DrawCave(g, track, quest->GetQuestData()->dungeonSearchBack_);
    DrawObjects(g, track, dungeon.dungeonObjList_);
    DrawParty(g, track, dungeon.tenantUserList_);
    DrawSparks(g, track);
    DrawSearchRate(g, track, ViewArea::VIEW_W - soft, Tenant::GetDungeonSearchRate(dungeon.dungeonCnt_));
}

void UserData::Draw_dungeonBarRightBack(Graphics& g, int dx, int dy, int w) {
    const Ref<Image> plate = CommonImage(AppData::RESCOM_IMG_MENURT02);
    // Repeats a piece of the plate and cuts the last one to fit: a piece 16 wide fills 40 pixels
    // as 16, 16 and 8. The loop needs a piece width above zero to end, and a w of 0 draws nothing.
    for (int drawn = 0; drawn < w; drawn += IMG_DATA[2]) {
        g.DrawImage(plate, dx + drawn, dy, IMG_DATA[0], IMG_DATA[1], std::min(IMG_DATA[2], w - drawn), IMG_DATA[3]);
    }
}
