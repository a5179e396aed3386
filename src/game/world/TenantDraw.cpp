// What a facility shows over its building.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/text/Language.h"
#include "game/agent/Character2.h"
#include "game/data/JobData.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/draw/WindowArt.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr int ALL_LINES = -1;
constexpr int GUESTS_SHOWN = 4;

// The frames and the images come from the same pack, so a sheet number is only valid with the pack
// it belongs to.
void DrawSheet(Graphics& g, const ResourceManager& pack, int seb, int x, int y, int frame, int line) {
    pack.seb[seb]->DrawFrame(g, x, y, pack.img, frame, line);
}

void DrawCommonSheet(Graphics& g, int seb, int x, int y, int frame, int line) {
    DrawSheet(g, *App().resCom_, seb, x, y, frame, line);
}

// Two hops, then a rest.
int LevelUpHop() {
    const int frame = Village().frame_;
    // The cycle lasts 75 frames: two hops of 15 frames each in 0 to 29, then 0 from 30 to 74. The
    // village's frame drives it, so all markers hop together.
    if (frame % (5 * Tenant::LVUP_ONE_TIME) >= 2 * Tenant::LVUP_ONE_TIME) return 0;
    return ToInt(GameUtil::GetParabolaValue(3.0f, Tenant::LVUP_ONE_JAMPTIME, frame % Tenant::LVUP_ONE_TIME));
}

// Shows at most one marker, and the order of the tests is the priority: a facility that is cut off
// shows no sign of it while its record has isLvUp_ or isResident_ set. Those two belong to the
// record, so all facilities of that record show them, while flag_ is the facility's own.
void DrawMarker(Graphics& g, const Tenant& tenant, const TenantData& data, int x, int y) {
    if (data.isLvUp_) {
        DrawCommonSheet(g, AppData::RESCOM_SEB_TENANT_BONUS, x, y - 31 - LevelUpHop(), 0, ALL_LINES);
    } else if (data.isResident_) {
        DrawCommonSheet(g, AppData::RESCOM_SEB_TENANT_RESIDENT, x, y - 10, 0, ALL_LINES);
    } else if (tenant.flag_ & Tenant::FLG_NOT_GOTHROUGH) {
        DrawSheet(g, *App().resCom2_, AppData::RESCOM2_SEB_NOT_GOTHROUGH, x, y - 26, 0, ALL_LINES);
    }
}

// `param` is 0 for price, 1 for quality and 2 for charm.
void DrawRiseBalloon(Graphics& g, int param, int age, int x, int y) {
    const auto& times = Tenant::EFF_TENANT_TEFF_UP_TIME;
    // The three sheets must have consecutive numbers, in the order price, quality, charm.
    const int seb = AppData::RESCOM_SEB_EFF_TUSE00 + param;
    const int step = GameUtil::GetTimeStep(times, age);
    // The balloon climbs from 24 above y at age 0 to 31 above it at age 6, the third entry of the
    // table.
    y += GameUtil::RateConvert(age, 0, times[2], -24, -31, true);
    DrawCommonSheet(g, seb, x, y, step, 0);
    if (step >= 3 && step <= 5) DrawCommonSheet(g, seb, x, y, step, 1);
}

void DrawFallBalloon(Graphics& g, int param, int age, int x, int y) {
    const auto& times = Tenant::EFF_TENANT_TEFF_DOWN_TIME;
    // All kinds share one sheet with three frames each. Two time steps share a frame, and later
    // steps stay on the third: quality at step 3 gives 3 + 1 = 4, and charm at step 6 gives 6 + 2
    // = 8.
    const int frame = 3 * param + std::min(GameUtil::GetTimeStep(times, age) / 2, 2);
    y += GameUtil::RateConvert(age, 0, times[2], -32, -28, true);
    DrawCommonSheet(g, AppData::RESCOM_SEB_EFF_TUSE04, x, y, frame, 0);
}

void DrawBalloon(Graphics& g, Int2 balloon, const TenantData& data, int x, int y) {
    const int type = balloon[Tenant::TFP_TYPE];
    const int age = balloon[Tenant::TFP_CNT];
    if (type == Tenant::TF_TYPE_OPEN) {
        const bool isHome = data.type_ == TenantData::TYPE_MYHOME;
        DrawCommonSheet(g, isHome ? AppData::RESCOM_SEB_EFF_OPEN02 : AppData::RESCOM_SEB_EFF_OPEN00, x, y - 37,
                        GameUtil::GetTimeStep(Tenant::EFF_TENANT_OPEN_TIME, age), ALL_LINES);
    } else if (type >= Tenant::TF_TYPE_UP_PRICE && type <= Tenant::TF_TYPE_UP_CHARM) {
        // Subtracting the first kind gives the parameter, which holds only while the price,
        // quality and charm constants stay consecutive: TF_TYPE_UP_CHARM is 3 - 1 = 2.
        DrawRiseBalloon(g, type - Tenant::TF_TYPE_UP_PRICE, age, x, y);
    } else if (type >= Tenant::TF_TYPE_DOWN_PRICE && type <= Tenant::TF_TYPE_DOWN_CHARM) {
        DrawFallBalloon(g, type - Tenant::TF_TYPE_DOWN_PRICE, age, x, y);
    } else if (type == Tenant::TF_TYPE_EQUIP_STOCK) {
        // The offset is 0 for ages 0 to 5 and 2 for ages 6 to 11, so the balloon bobs by two
        // pixels every six ticks.
        DrawCommonSheet(g, AppData::RESCOM_SEB_EFF_EQUIPSTOCK, x, y - 29 - 2 * (age % 12 / 6), 0, 0);
    }
}

void DrawFace(Graphics& g, const Character2& human, int x, int y) {
    WindowArt::Draw_charaClip(g, x, y, human.GetJobData()->GetImgId(human.GetCharacterData()), 1, 15, 14);
}

void DrawRestBar(Graphics& g, int ticks, int restTime, int x, int y) {
    g.DrawImage(App().resCom_->img[AppData::RESCOM_IMG_RESTBAR00], x - 26, y);
    g.SetColor(255, 83, 152);
    // The bar grows with the time rested and is 30 pixels wide when the rest is over.
    g.FillRect(x - 9, y + 13, GameUtil::RateConvert(ticks, 0, restTime, 0, 30, true), 2);
}

void DrawHpBar(Graphics& g, const Character2& guest, int x, int y) {
    constexpr int WIDTH = 26;
    const int hpMax = guest.GetHpMax();
    g.DrawImage(App().resCom_->img[AppData::RESCOM_IMG_RESTBAR00], x - 26, y, 0, 0, 17, 17);
    // The number is the maximum; the current value shows only in the bar.
    App().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER11, hpMax, x + 7, y + 1, 0, Graphics::ANCHOR_CENTER);
    g.SetColor(246, 246, 246);
    g.DrawRect(x - 8, y + 10, 29, 5);
    g.SetColor(39, 53, 74);
    g.DrawRect(x - 7, y + 11, 27, 3);

    // The two rectangles share the 26 pixels: at 50 of 100 HP, 13 are filled and the other 13
    // start at x + 7.
    const int filled = GameUtil::RateConvert(guest.powerBar_[Character2::PB_NOW], 0, hpMax, 0, WIDTH, true);
    g.SetColor(83, 255, 0);
    g.FillRect(x - 6, y + 12, filled, 2);
    g.SetColor(68, 100, 104);
    g.FillRect(x - 6 + filled, y + 12, WIDTH - filled, 2);
}

// A guest rests for most of the stay, and recovers at its end.
void DrawGuest(Graphics& g, const Character2& guest, int x, int y) {
    const int restTime = TenantData::INN_USETIME - TenantData::INN_RECOVERTIME;
    // Negative while the guest rests and 0 on the first tick of recovery, so it picks the bar and
    // then serves as the age of the effect.
    const int recovering = guest.stateCnt_ - restTime;
    if (recovering < 0) DrawRestBar(g, guest.stateCnt_, restTime, x, y);
    else DrawHpBar(g, guest, x, y);
    // Drawn after the bar, whose image starts one pixel further left, so that the face lies on top
    // of it.
    DrawFace(g, guest, x - 25, y + 1);

    if (recovering < 0 || recovering >= GameUtil::GetLast(AppData::EFF_RECOVER1_TIME)) return;
    const ResourceManager& effects = *App().resEffect_;
    AppData::DrawSeb(g, x - 16, y + 20, effects.seb[AppData::RESEFFECT_SEB_EFF02],
                     effects.img[AppData::RESEFFECT_IMG_EFF02],
                     GameUtil::GetTimeStep(AppData::EFF_RECOVER1_TIME, recovering));
}

void DrawGuests(Graphics& g, const Vector<Ref<Character2>>& users, int x, int y) {
    int row = 0;
    // The limit applies to the users looked at, not to the guests drawn: a fifth user stays hidden
    // even if one of the first four lacks FLG_HOSPITAL.
    for (int i = 0; i < std::min(users.Size(), GUESTS_SHOWN); ++i) {
        // The row advances only for a guest that is drawn, which leaves no gaps. If users 0 and 2
        // qualify, they stand at y - 42 and y - 62.
        if (users[i]->Check(Character2::FLG_HOSPITAL)) DrawGuest(g, *users[i], x, y - 42 - 20 * row++);
    }
}

void DrawOwner(Graphics& g, const Character2& owner, int x, int y) {
    DrawCommon(g, x, y - 20, AppData::RESCOM_SEB_TENANT_MYHOME00, AppData::RESCOM_IMG_TENANT_MYHOME00, 0);
    DrawFace(g, owner, x - 11, y - 41);

    const auto& times = Tenant::MYHOME_TIME;
    // The remainder keeps the time below the table's last entry, 27, so the step stays within the
    // tables that run parallel to it.
    const int step = GameUtil::GetTimeStep(times, Village().frame_ % GameUtil::GetLast(times));
    // The first step of the cycle has frame -1 and draws only the sign and the face.
    if (Tenant::MYHOME_FRAME[step] == -1) return;
    DrawCommon(g, x + 3 + Tenant::MYHOME_OFF[step][0], y - 28 + Tenant::MYHOME_OFF[step][1],
               AppData::RESCOM_SEB_TENANT_MYHOME01, AppData::RESCOM_IMG_TENANT_MYHOME01, Tenant::MYHOME_FRAME[step]);
}

}  // namespace

void Tenant::Draw(Graphics& g) {
    const Int2 view = Camera::ConvertScreenToCamera(GetCenterSpos());
    const int x = view[0];
    const int y = view[1];
    const Ref<TenantData> data = GetTenantData();

    DrawMarker(g, *this, *data, x, y);
    if (!tenantFukidashi.IsEmpty()) DrawBalloon(g, tenantFukidashi[0], *data, x, y);
    // The marker and balloon don't depend on users, but the owner below is element 0 of the list,
    // which must exist.
    if (tenantUserList_.IsEmpty()) return;
    if (data->role_ == TenantData::ROLE_INN) DrawGuests(g, tenantUserList_, x, y);
    if (data->role_ == TenantData::ROLE_MYHOME) DrawOwner(g, *tenantUserList_[0], x, y);
}

void Tenant::Draw_dungeonMeter(Graphics& g, int dx, int dy) {
    if (state_ != STATE_NORMAL || dungeonCnt_ < 0) return;
    const int chipImg = App().mapchipData_[mapchips_[0]->mapchipDataId_]->img_;
    // The taller the anchor's image, the higher the meter: with dy 100 and a height of 60 it lies
    // at 78.
    const int y = dy + 38 - App().resMapChip_->img[chipImg]->GetHeight();
    // Scales the progress to any whole, so bar and number agree: 60 of 120 gives 25 of the 50
    // pixels and 50 percent.
    const auto share = [this](int whole) {
        return GameUtil::RateConvert(dungeonCnt_, 0, dungeonCntMax_, 0, whole, true);
    };

    const Ref<Image> meter = App().resCom_->img[AppData::RESCOM_IMG_DUNGEON_BAR];
    g.DrawImage(meter, dx, y, 0, 0, 52, 10);
    // The filling lies below the 10-pixel frame in the same image, and is cut to the width of the
    // progress.
    g.DrawImage(meter, dx + 1, y + 1, 1, 10, share(50), 8);
    const bool japanese = Language::Japanese();
    App().Draw_parsent(g, dx + (japanese ? 60 : 64), y - 12, share(100), AppData::RESCOM_SEB_NUMBER05);
    DrawCommon(g, dx + (japanese ? 12 : 8), y - 1, AppData::RESCOM_SEB_CURSOR_RECT02, AppData::RESCOM_IMG_CURSOR_RECT02,
               1);
}
