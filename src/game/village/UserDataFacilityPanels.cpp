// The panels that show a facility growing stronger and earning a reputation.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Font.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/data/WindowItem.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/SceneTimes.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// The figure printed in the announcement. The panel itself adds nothing to the popularity.
constexpr int REPUTATION_POPULARITY = 20;

void DrawShowcase(Graphics& g, const TenantData& kind) {
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_BACKMINI02), 77, 71);
    // Keeps the building inside the picture's 80 by 64 opening, which starts 3 in from the corner
    // of the frame image. The clip lasts until the function returns.
    const ClipScope clip(g, 80, 74, 80, 64);
    MapchipData::DrawMapchip2(g, 120, 105, kind.mapchipDataId_, 0);
}

int BadgeFrame(int combi) {
    switch (combi) {
        case TenantData::TICOMBI_SUCCESS: return 0;
        case TenantData::TICOMBI_NORMAL: return 1;
        case TenantData::TICOMBI_FAIL: return 2;
        default: return 3;
    }
}

// How well the item suited the shop. It slides up into view.
void DrawOutcomeBadge(Graphics& g, int frame) {
    const ClipScope clip(g, 85, 132, 70, 17);
    // The badge moves from y 166 at frame 0 to 149 at frame 6. That travel of 17 equals the height
    // of the clip, whose lower edge is also at 149, so the badge seems to rise from behind that
    // edge.
    const int y = 166 - GameUtil::RateConvert(frame, 0, 6, 0, 17, true);
    DrawCommonFrame(g, 120, y, AppData::RESCOM_SEB_EFF_TENANTSTREN, AppData::RESCOM_IMG_EFF_TENANTSTREN,
                    BadgeFrame(TenantData::tenantItemCombi));
}

// Draws one value of the shop: its name, the number counting from its old to its new value, and
// the gain. The numbers come from tenantItemParam, which must be filled before the panel is shown;
// the kind is asked just for its limit.
void DrawStrengthRow(Graphics& g, const TenantData& kind, const panel::CountUp& countUp, int row) {
    constexpr int CURRENCY_FRAME = 20;
    AppData& game = *UserData::apdat_;
    const int y = 158 + 18 * row;
    {
        // The inner block ends the smaller English font before the numbers are drawn.
        const EnglishFontSize size(g, 9);
        g.SetColor(WindowArt::SC_WINDOW_BLUE);
        g.DrawString(TenantData::TENANTITEM_NAME[row], UserData::Jp() ? 48 : 39, UserData::Jp() ? y : y + 1);
    }

    const auto& change = TenantData::tenantItemParam;
    const int value = countUp.Value(change[UserData::CHANGE_BEFORE][row], change[UserData::CHANGE_AFTER][row]);
    const bool money = row == TenantData::TI_PRICE;
    // Compares the number as counted so far, so the mark appears when the count reaches the limit
    // and not before.
    if (value >= kind.GetTenantParamLimit(row)) g.DrawImage(CommonImage(AppData::RESCOM_IMG_WND_MAX), 72, y + 3);
    if (money) game.Draw_money(g, 134, y, value, panel::DIGITS_PLAIN);
    else panel::DrawNumber(g, 134, y, value, panel::DIGITS_PLAIN);

    const int gain = change[UserData::CHANGE_GAIN][row];
    // ChangeY gives no position while there is no gain to show, and then neither the gain nor its
    // currency sign is drawn.
    if (const auto gainY = countUp.ChangeY(y, row, gain)) {
        // A gain in money moves 8 to the left to leave room for the currency sign at 190.
        game.Draw_plusValue(g, money ? 190 : 198, *gainY, gain, panel::DIGITS_GAIN);
        if (money) game.resCom_->DrawSeb(g, 190, *gainY, panel::DIGITS_GAIN, CURRENCY_FRAME);
    }
}

// They all hop together.
void DrawFans(Graphics& g, const WindowList& fans, int frame, int frame2) {
    constexpr FixedArray<int, 3> PLACES = {62, 44, 80};
    // A cycle of 26 frames: the clock runs from -10 to 15, which gives 10 frames on the ground and
    // then the 16 frames of the hop.
    const int clock = frame2 % 26 - 10;
    const bool hopping = clock >= 0;
    const int lift = hopping ? ToInt(GameUtil::GetParabolaPos(8, 16, clock)) : 0;
    for (int i = 0; i < fans.Size(); ++i) {
        const int body = panel::BodyImage(fans[i].As<CharacterData>());
        // The shadow stays on the ground at 143 while the figure above it is lifted.
        DrawCommonFrame(g, PLACES[i], 143, AppData::RESCOM_SEB_SHADOW00, AppData::RESCOM_IMG_SHADOW00);
        // The fans share the one display human, so it is posed again for each of them just before
        // it is drawn.
        UserData::SetDispPlayerData(hopping ? Character2::SEB_H_JAMPGLAD : Character2::SEB_H_WALK, body, 0,
                                    panel::FACE_RIGHT, frame);
        UserData::DrawDispPlayer(g, PLACES[i], 143 - lift);
    }
}

// The Japanese sentence runs over three lines with the name in the middle. Otherwise the quoted
// name stands above, and the two phrases are joined into one line.
void DrawRumour(Graphics& g, const String& name) {
    const String among = ScreenText::LT(u"冒険者たちの間で");
    const String spreading = ScreenText::LT(u"噂が広がってます!!");
    if (UserData::Jp()) {
        g.DrawString(among, 120, 158, Graphics::ANCHOR_CENTER);
        g.DrawString(ScreenText::LT(u"<0>の", name), 120, 176, Graphics::ANCHOR_CENTER);
        g.DrawString(spreading, 120, 194, Graphics::ANCHOR_CENTER);
    } else {
        const EnglishFontSize size(g, 11);
        g.DrawString(Concat(u'"', ScreenText::LT(u"<0>", name), u'"'), 120, 164, Graphics::ANCHOR_CENTER);
        g.DrawString(among + spreading, 120, 188, Graphics::ANCHOR_CENTER);
    }
}

void DrawPopularityRise(Graphics& g) {
    const String rose = ScreenText::LT(u"上昇しました!");
    // Centres the number and the word as one piece, with 22 set aside for the number. If the word
    // is 76 wide, the whole is 98, so the number starts at 71 and the word runs from 93 to 169,
    // around the middle at 120.
    const int x = 120 - (g.GetFont().StringWidth(rose) + 22) / 2;
    g.DrawString(u"街の人気が", 120, 164, Graphics::ANCHOR_CENTER);
    UserData::apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER09, REPUTATION_POPULARITY, x, 188, 0,
                                   Graphics::ANCHOR_LEFT);
    g.DrawString(rose, x + 22, 188, Graphics::ANCHOR_LEFT);
}

}  // namespace

// Only the shops with icons 2 and 3, those that sell goods and food, can earn a reputation.
bool UserData::ChTenantStrenBonusWindow(const Ref<Tenant>& tenant) {
    const Ref<TenantData> kind = tenant->GetTenantData();
    if (kind->icon_ != 2 && kind->icon_ != 3) return false;
    if (tenant->strenBonusData[Tenant::TSTRENBONUS_ITEM] < Tenant::TSTRENBONUS_ITEMNUM) return false;
    if (tenant->strenBonusData[Tenant::TSTRENBONUS_MONTH] < Tenant::TSTRENBONUS_MONTHNUM) return false;
    apdat_->ExecuteScript(kind->execsScript_, true, std::nullopt, nullptr, 0);
    return true;
}

void UserData::Draw_tenantStrength(Graphics& g, const Ref<TenantData>& tenantData, int frame, bool dispCombi) {
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_ITEMGET_BACK), 30, 68);
    DrawShowcase(g, *tenantData);
    if (dispCombi) DrawOutcomeBadge(g, frame);
    // A negative frame is a lead-in: the background, the shop and the badge are already drawn, but
    // the values wait for frame 0.
    if (frame < 0) return;

    const panel::CountUp countUp(SceneTimes::TENANTITEM_ANIME_TIME2, frame);
    for (int row = 0; row < TenantData::PARAMID_MAX; ++row) DrawStrengthRow(g, *tenantData, countUp, row);
    countUp.DrawContinueMark(g);
}

// Runs on two clocks. The first drives the text and the fans' animation, the second the hops and
// the two guests.
void UserData::Draw_tenantStrenBonus(Graphics& g, const Ref<TenantData>& tenantData, const WindowList& fans, int frame,
                                     int frame2, int page) {
    panel::DrawAnnouncement(g, u"噂のお店");
    panel::DrawStage(g);
    DrawShowcase(g, *tenantData);
    DrawFans(g, fans, frame, frame2);
    WindowArt::Draw_spChara(g, 176, 144, WindowArt::SPCHARA_ID_PRESIDENT, WindowArt::SPCHARA_SEB_GLAD, 1, frame2);
    WindowArt::Draw_spChara(g, 196, 144, WindowArt::SPCHARA_ID_HISHO2, WindowArt::SPCHARA_SEB_GLAD, 1, frame2);
    {
        // The clip must outlive the text it uncovers, and the block ends it before the continue
        // mark is drawn outside that area.
        const ClipScope wipe = panel::WipeText(g, frame);
        g.SetColor(WindowArt::SC_WINDOW_BLACK);
        if (page == 0) DrawRumour(g, tenantData->name_);
        else DrawPopularityRise(g);
    }
    panel::DrawContinueMark(g, frame, panel::WIPE_END);
}
