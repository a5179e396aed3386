// Giving an item to a shop: the choice, the hand-over, and what it changed.
#include "game/agent/AgentPoses.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/TenantData.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// Lets the player pick an item they own, hands it to a shop and shows the gain, in three windows.
// GiveSelectedItem takes the item out of stock and pushes the hand-over, whose Init applies it to
// the shop; when its time is up, the hand-over pushes the result window and pops itself. Both
// animations are worked out from frame_ alone, so the drawing helpers keep no state between
// frames. The choice stays open beneath them while items are left and closes with the last one.
constexpr const char16_t* TITLE = u"施設強化";

// The frames of the hand-over.
constexpr int WALK_BEGIN = SubForm::TENANTITEM_ANIME_TIME1[0];
// From here to THROW_BEGIN the giver stands still with the item in hand. GiverAt needs these frame
// numbers in rising order.
constexpr int WALK_END = SubForm::TENANTITEM_ANIME_TIME1[1];
constexpr int THROW_BEGIN = SubForm::TENANTITEM_ANIME_TIME1[2];
constexpr int THROW_END = SubForm::TENANTITEM_ANIME_TIME1[3];
constexpr int CHEER_BEGIN = SubForm::TENANTITEM_ANIME_TIME1[4];
constexpr int CHEER_END = SubForm::TENANTITEM_ANIME_TIME1[5];
constexpr int HANDOVER_END = SubForm::TENANTITEM_ANIME_TIME1[6];
// In frames after THROW_BEGIN: the item vanishes before its arc ends, and then the shop sparkles.
constexpr int ARC_FRAMES = 26;
// The last frame of the flight that is drawn. It also fixes the height of the sparkle, which
// appears where the item vanished.
constexpr int FLIGHT_END = 20;
constexpr int SPARKLE_BEGIN = 23;
constexpr int SPARKLE_END = 34;
// The frames of the result.
constexpr int COUNT_END = SubForm::TENANTITEM_ANIME_TIME2[3];
constexpr int RESULT_END = SubForm::TENANTITEM_ANIME_TIME2[4];

// The clip in Draw_tenantAnime1 ends at x 210, so a giver waiting here stands 30 pixels beyond it.
constexpr int OFFSTAGE_X = 240;
constexpr int GIVER_X = 198;
constexpr int GIVER_Y = 144;

// By shop parameter: the raises that earn a second and a third plus mark.
constexpr Table<int, TenantData::PARAMID_MAX, 2> MARK_THRESHOLDS = {{50, 100}, {3, 6}, {3, 6}};

// Enough items over enough months make the shop the talk of the village, and the counts start again.
void CountGift(const Ref<Tenant>& shop) {
    ++shop->strenBonusData[Tenant::TSTRENBONUS_ITEM];
    // Clears all of the shop's counts, not just the one for items.
    if (UserData::ChTenantStrenBonusWindow(shop)) shop->strenBonusData.Fill(0);
}

void GiveSelectedItem(SubForm& form) {
    // Taken before PresentItem, which is given the list as well; afterwards the row at select_ may
    // be another item or may be gone.
    const Ref<ItemData> item = form.ary1[form.select_].As<ItemData>();
    UserData::PresentItem(item, form.ary1);
    // The list can be shorter after the gift, so the scroll values are worked out anew for it.
    form.Update_scrollValue(form.ary1, SubForm::LIST_ROWS);

    const Ref<SubForm> handOver = New<SubForm>(SubForm::TYPE_TENANT_ANIME1);
    handOver->tenant_ = form.tenant_;
    handOver->tenantData_ = form.tenantData_;
    handOver->itemData_ = item;
    form.Push(handOver);
    CountGift(form.tenant_);
}

void DrawItemRow(Graphics& g, const ListRow& row) {
    const Ref<ItemData> item = row.item.As<ItemData>();
    DrawRowBar(g, row);
    AddMarkedRowTouch(g, row);
    DrawRowHand(g, row);
    SubForm::Draw_icon(g, 30, row.y, SubForm::ICON_ITEM_BACK, item->icon_);
    DrawLabel(g, item->name_, 50, row.y + 2);
    panel::DrawNumber(g, 210, row.y + 3, item->haveNum_, panel::DIGITS_GAIN);
}

// The thresholds belong to the higher mark. For parameter 0 a raise of 49 gives one mark, 50 gives
// two and 100 gives three; for parameter 1 the steps are at 3 and 6. No raise gives no mark.
int PlusMarks(int param, int raise) {
    if (raise == 0) return 0;
    if (raise < MARK_THRESHOLDS[param][0]) return 1;
    return raise < MARK_THRESHOLDS[param][1] ? 2 : 3;
}

void DrawItemEffect(Graphics& g, const ItemData& item) {
    const EnglishFontSize size(g, 8);
    for (int param = 0; param < TenantData::PARAMID_MAX; ++param) {
        // Columns stand 64 pixels apart, at x 30, 94 and 158.
        const int x = 30 + 64 * param;
        DrawLabel(g, TenantData::TENANTITEM_NAME[param], x, ByLanguage(199, 201));
        AppData::GetInstance().Draw_plus_left(g, x + ByLanguage(26, 30), 200,
                                              PlusMarks(param, item.tenantItemUp_[param]), panel::DIGITS_PLAIN);
    }
}

// The defaults are the giver at rest in the place for giving. GiverAt names just the fields that
// differ, and the result window draws this pose as it is.
struct GiverPose {
    int x = GIVER_X;
    int pose = AgentPoses::SEB_H_WALK;
    int step = 0;
};

// Each test relies on the ones before it having failed, so the order of the ranges must be kept.
GiverPose GiverAt(int frame) {
    if (frame < WALK_BEGIN) return {OFFSTAGE_X, AgentPoses::SEB_H_HAVEWALK, 0};
    if (frame < WALK_END) {
        // Multiplies before dividing, so the whole-number division does not lose the movement.
        // Halfway through the walk, 21 of the 42 pixels are done and x is 219.
        const int walked = Div((frame - WALK_BEGIN) * (OFFSTAGE_X - GIVER_X), WALK_END - WALK_BEGIN);
        return {OFFSTAGE_X - walked, AgentPoses::SEB_H_HAVEWALK, panel::WalkStep(frame)};
    }
    if (frame < THROW_BEGIN) return {.pose = AgentPoses::SEB_H_HAVEWALK};
    if (frame < THROW_END) return {.pose = AgentPoses::SEB_H_BUY};
    // Four steps of three frames each: frames 0 to 2 of a cycle give step 0, frames 9 to 11 give
    // step 3.
    if (frame >= CHEER_BEGIN && frame < CHEER_END) return {.step = frame % 12 / 3};
    // Covers the pause between throw and cheer, and the time after the cheer.
    return {};
}

// The village's first adventurer does the giving.
void DrawGiver(Graphics& g, const GiverPose& giver, int frame) {
    const int body = panel::BodyImage(AppData::GetInstance().characterData_[0]);
    UserData::SetDispPlayerData(giver.pose, body, giver.step, panel::FACE_LEFT, frame);
    UserData::DrawDispPlayer(g, giver.x, GIVER_Y, -1, giver.step);
}

// Shared by the flying item and the sparkle, so that both follow one curve.
int ArcHeight(int flown) {
    return ToInt(GameUtil::GetParabolaValue(28, ARC_FRAMES, flown));
}

void DrawGift(Graphics& g, const ItemData& item, const GiverPose& giver, int frame) {
    const int flown = frame - THROW_BEGIN;
    if (flown > FLIGHT_END) return;
    // Before the throw the item moves with the giver. In flight it covers 108 pixels in 26 frames,
    // so after 13 frames it is at 144, and at frame 20, the last one drawn, at 115.
    const int x = flown < 0 ? giver.x : GIVER_X - 108 * flown / ARC_FRAMES;
    // While carried, the item bobs by one pixel with the walking step.
    const int y = flown < 0 ? 127 + giver.step % 2 : 128 - ArcHeight(flown);
    SubForm::Draw_icon(g, x - 8, y - 16, SubForm::ICON_ITEM_BACK, item.icon_);
}

void DrawSparkle(Graphics& g, int frame) {
    const int flown = frame - THROW_BEGIN;
    if (flown < SPARKLE_BEGIN || flown > SPARKLE_END || frame >= HANDOVER_END) return;
    // The twelve frames from 23 to 34 show three pictures for four frames each, so the effect runs
    // through once.
    panel::DrawEffectSeb(g, 120, 126 - ArcHeight(FLIGHT_END), AppData::RESEFFECT_SEB_DROPITEM,
                         AppData::RESEFFECT_IMG_DROPITEM, (flown - SPARKLE_BEGIN) % 12 / 4);
    // Tested for equality, so the sound goes with the first sparkle frame and not with all twelve.
    if (flown == SPARKLE_BEGIN) AppData::GetInstance().PlaySe(AppData::RESSOUND_SND_SE_KIRAN1);
}

}  // namespace

// An empty list closes the window with an event. Draw_tenantItemSelect counts on this, as it reads
// the selected row without a test.
bool SubForm::Init_tenantItemSelect() {
    ary1 = ListOf(apdat_->itemData_, [](const ItemData& item) { return item.haveNum_ > 0; });
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_ITEM_NONE) : true;
}

bool SubForm::Update_tenantItemSelect() {
    MoveListCursor(*this, ary1);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    GiveSelectedItem(*this);
    // The last item has been given: the list closes, because it must not be drawn empty.
    return ary1.IsEmpty() ? Pop() : true;
}

void SubForm::Draw_tenantItemSelect(Graphics& g) {
    DrawListWindow(g, TITLE);
    DrawColumnHead(g, u"名前", 30);
    DrawColumnHead(g, u"残り", 185);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawItemRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    DrawItemEffect(g, *ary1[select_].As<ItemData>());
    AddScrollHints(*this, g);
}

bool SubForm::Init_tenantAnime1() {
    // The item takes effect before the animation starts, so the hand-over just shows a gift that
    // is already made.
    TenantData::SetTenantItemParam(tenantData_, itemData_, tenant_);
    return true;
}

bool SubForm::Update_tenantAnime1() {
    // No key is read here, so the hand-over plays through to its end.
    if (frame_ < HANDOVER_END) return true;
    const Ref<SubForm> result = New<SubForm>(TYPE_TENANT_ANIME2);
    result->tenantData_ = tenantData_;
    result->itemData_ = itemData_;
    Push(result);
    return Pop();
}

void SubForm::Draw_tenantAnime1(Graphics& g) {
    panel::DrawAnnouncement(g, TITLE);
    // The result panel as it stands before its count-up begins.
    UserData::Draw_tenantStrength(g, tenantData_, 0, false);
    // Drawn ahead of the giver and the item, and outside their clip.
    DrawSparkle(g, frame_);
    {
        const ClipScope clip(g, 30, 0, 180, 240);
        // One pose per frame serves both calls, which keeps the carried item on the giver's x and
        // step.
        const GiverPose giver = GiverAt(frame_);
        DrawGiver(g, giver, frame_);
        DrawGift(g, *itemData_, giver, frame_);
    }
    AddTouchAnywhere();
}

bool SubForm::Update_tenantAnime2() {
    // The reveal check stands on the left of the && so that it runs in each frame, even before
    // RESULT_END. The window closes when both hold.
    return IsDecidedAfterReveal(COUNT_END) && frame_ >= RESULT_END ? Pop() : true;
}

void SubForm::Draw_tenantAnime2(Graphics& g) {
    panel::DrawAnnouncement(g, TITLE);
    UserData::Draw_tenantStrength(g, tenantData_, frame_, true);
    DrawGiver(g, {}, frame_);
    AddTouchAnywhere();
}
