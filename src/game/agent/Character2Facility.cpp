// A visit to a facility: paying, the use itself, and leaving again.
#include <algorithm>

#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// What a rest ends.
constexpr int HOMEWARD_FLAGS = Character2::FLG_GOHOME | Character2::FLG_GOHOME_NOTRETURN | Character2::FLG_NON_MOVEAREA;

// Used for both the queued wait and the smoke effect in QueueCannonShot, so a change here keeps
// the two matched.
constexpr int CANNON_LOADING_TIME = 20;

// MAPCHIP_SPOS is indexed row first: the cell {3, 7} is read as [7][3].
Int2 ScreenPosOf(Int2 address) {
    return Map::MAPCHIP_SPOS[address[1]][address[0]];
}

// A neighbouring cell of road or plain ground in the town.
std::optional<Int2> FindDoorstep(Int2 address) {
    // The first fitting neighbour in the order of DIRECT wins, not a random or nearest one.
    for (const Int2& offset : GameUtil::DIRECT) {
        const Int2 next = {address[0] + offset[0], address[1] + offset[1]};
        // IsInMap has to come first, since the cell is read from the map just below and a
        // neighbour of an edge cell can lie outside it.
        if (!Map::IsInMap(next) || !Map::IsInTown(next)) continue;
        const int kind = Map::CellAt(next).state_;
        if (kind == Mapchip::STATE_ROAD || kind == Mapchip::STATE_PLAIN) return next;
    }
    return std::nullopt;
}

}  // namespace

// Runs before ActAfterArrive, which turns off the FLG_USEINN_RESCUE that the payment test below
// still reads. Monsters drop what they carry and are counted, but neither buy nor pay.
void Character2::Arrive(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData) {
    const int carryBonus = DownHaveObj(tenant, tenantData);
    lastUseTenantUID_ = tenant->uid_;
    CountVisit(*tenantData);
    if (IsMonster()) return;

    const int fee = tenantData->GetTenantParamAndBonus(TenantData::TP_PRICE, tenant);
    // In an equipment shop the price of the chosen piece replaces the facility's own fee. The
    // choice is made even when the payment is then waived, because LeaveShop needs the stored id.
    const int price = ChoosePurchase(tenantData->distinctionIndex_).value_or(fee);
    // A piece at 300 with a carry bonus of 50 is paid as one sum of 350.
    if (price >= 1 && !Check(FLG_GOHOME | FLG_USEINN_RESCUE)) Pay(*tenant, carryBonus + price);
}

// The branches are tried in order, role before type, and at most one place is counted per visit.
// The counts in cntUsePlace_ last until Proc_finishTenantUse clears them at home; cntUseTenant_ is
// not cleared there.
void Character2::CountVisit(const TenantData& data) {
    if (data.role_ == TenantData::ROLE_TENANT) {
        ++cntUseTenant_;
        ++cntUsePlace_[USE_TENANT];
    } else if (data.role_ == TenantData::ROLE_INN) {
        ++cntUsePlace_[USE_INN];
    } else if (data.type_ == TenantData::TYPE_DUNGEON) {
        // Stands ahead of the out-of-town test, so that a dungeon with ROLE_OUTTOWN is not counted
        // as a stroll.
        return;
    } else if (data.type_ == TenantData::TYPE_PLAIN || data.role_ == TenantData::ROLE_OUTTOWN) {
        ++cntUsePlace_[USE_OUTTOWN];
    } else if (data.role_ == TenantData::ROLE_GIMIC && data.distinctionIndex_ == TenantData::DISTINCTION_FORT) {
        ++cntUsePlace_[USE_FORT];
        cntOutWalk_ = 0;
    }
}

// In an equipment shop, picks the piece to wear after the visit and returns its price.
std::optional<int> Character2::ChoosePurchase(int distinction) {
    const auto pick = [&](int slot) { return WeaponData::GetBuyItemDataId(distinction, GetCharacterData(), slot); };
    switch (distinction) {
        case TenantData::DISTINCTION_WEAPON:
            // The id is kept in the member because the piece is put on only when LeaveShop runs at
            // the end of the visit; until then weaponId_ stays as it is.
            weaponIdNext_ = pick(CharacterData::EPID_WEAPOM);
            return App().weaponData_[weaponIdNext_]->price_;
        case TenantData::DISTINCTION_ARMOUR:
            // Random(2) adds 0 or 1 to the first armour slot. The slot drawn is not stored:
            // LeaveShop works it out again from the type of the piece.
            armourIdNext_ = pick(CharacterData::EPID_ARMOUR1 + GameUtil::Random(2));
            return App().armourData_[armourIdNext_]->price_;
        case TenantData::DISTINCTION_ACCESSORY:
            accessoryIdNext_ = pick(CharacterData::EPID_ACCESSORY);
            return App().accessoryData_[accessoryIdNext_]->price_;
        default: return std::nullopt;
    }
}

// The same amount goes to the effect on screen, the money total, the adventurer's yearly record
// and the tenant's own takings. Change all four together or the records drift apart.
void Character2::Pay(Tenant& tenant, int amount) {
    const Int2 screen = ScreenPosOf(address_);
    App().AddEffectMoneyUp(screen[0], screen[1], amount, 10);
    App().AddMoney(amount, UserData::RECORD_ID_TENANT);
    GetCharacterData()->AddYearRecordPoint(CharacterData::YEARRECORD_MONEY, amount);
    tenant.RecordAddMoney(amount);
}

bool Character2::ActAfterArrive(const Ref<TenantData>& tenantData) {
    const bool hasDelivered = Check(FLG_USEINN_RESCUE);
    // The flag is read first and then dropped, so one delivery counts for one arrival only.
    FlagOff(FLG_USEINN_RESCUE);
    return ActAfterArrive(tenantData, hasDelivered ? ACTAFTERARRIVE_PARAM_RESCUE : ACTAFTERARRIVE_PARAM_NORMAL);
}

// Empties the command queue and fills it anew for the role of the facility. State changes and flag
// calls made here act at once, while the AddCommand calls take effect later, in the order in which
// they are queued. The result is false for every role.
bool Character2::ActAfterArrive(const Ref<TenantData>& tenantData, int methodParam) {
    ClearScript();
    switch (tenantData->role_) {
        // Reaching home ends the homeward trip, so its flags go before the visit is queued like
        // one to a shop.
        case TenantData::ROLE_MYHOME: FlagOff(HOMEWARD_FLAGS); [[fallthrough]];
        case TenantData::ROLE_TENANT:
        case TenantData::ROLE_ITEMCOLLECT:
            EnterFacility();
            AddCommandWait(tenantData->useTime_);
            AddCommandFinishTenantUse();
            break;
        case TenantData::ROLE_INN:
            FlagOff(HOMEWARD_FLAGS);
            EnterFacility();
            // Whoever only delivers a rescued person gets no FLG_HOSPITAL and no wait: the finish
            // command follows directly on entering.
            if (methodParam != ACTAFTERARRIVE_PARAM_RESCUE) {
                AddCommandFlagOn(FLG_HOSPITAL);
                AddCommandWait(TenantData::INN_USETIME);
            }
            // Needed on both paths, as Proc_finishTenantUse is what shows the agent again and
            // takes it off the tenant's list of users.
            AddCommandFinishTenantUse();
            break;
        case TenantData::ROLE_OUTTOWN:
            cntOutWalk_ = 0;
            SetOff(GOMODE_FREE_OUT);
            break;
        case TenantData::ROLE_GIMIC:
            if (tenantData->distinctionIndex_ == TenantData::DISTINCTION_CANNON) QueueCannonShot();
            break;
        case TenantData::ROLE_FORT:
            if (tenantData->distinctionIndex_ == TenantData::DISTINCTION_FORT) QueueFortRest();
            break;
        case TenantData::ROLE_DUNGEON: EnterFacility(); break;  // the dungeon ends the visit
        case TenantData::ROLE_RESIDENT: GoHome(); break;
    }
    return false;
}

// Queues the hiding and the use but no end, so the caller adds the wait and the finish command
// behind it. FLG_NOTDISP stays on until Proc_finishTenantUse or LeaveFacility turns it off.
void Character2::EnterFacility() {
    ChangeState(STATE_TENANTUSE);
    AddCommandFlagOn(FLG_NOTDISP);
    AddCommandTenantUse();
}

// Adventurers and monsters share this. The agent waits hidden at the muzzle and is shown again
// just before it flies. No finish command is queued, so the steps of Proc_finishTenantUse are not
// part of a shot.
void Character2::QueueCannonShot() {
    const Int2 cell = ScreenPosOf(address_);
    const Int2 offset = TenantData::TENANT_POS_OFFSET[TenantData::DISTINCTION_CANNON];
    // The offset is in screen units, so it is added before the conversion to world coordinates.
    const Int2 screen = {cell[0] + offset[0], cell[1] + offset[1]};
    const Vector3D muzzle = Map::ChangeScreenToGlobal(screen[0], screen[1]);

    AddCommandFlagOn(FLG_NOTDISP);
    AddCommandMoveGoalPos(ToInt(muzzle.x_), ToInt(muzzle.z_));
    AddCommandWait(CANNON_LOADING_TIME);
    AddCommandFlagOff(FLG_NOTDISP);
    // The flight data must be set before the state that moves the agent along the curve begins.
    AddCommandSetParabolaData();
    AddCommandChangeState(STATE_PARABOLA_AUTOMOVE);
    // Called at once rather than queued, hence it is given the same 20 as the wait above.
    App().AddEffectSatSmokeDestruct(CANNON_LOADING_TIME, screen[0], screen[1]);
}

// The adventurer climbs up unseen, enjoys the view from the side that it faces, and climbs down again.
void Character2::QueueFortRest() {
    // One row per facing, as x and y offsets on the screen. With facing 2 and a cell at {100, 200}
    // the seat is at {123, 184}.
    constexpr Table<int, 4, 2> SEAT_BY_FACING = {{37, -14}, {37, -16}, {23, -16}, {23, -14}};
    ChangeState(STATE_TENANTUSE);
    // Drawn once and used twice, for the seat and for the turn below, so that the two agree.
    const int facing = GameUtil::Random(4);
    const Int2 cell = ScreenPosOf(address_);
    const Vector3D seat =
        Map::ChangeScreenToGlobal(cell[0] + SEAT_BY_FACING[facing][0], cell[1] + SEAT_BY_FACING[facing][1]);

    AddCommandMoveGoalPos(ToInt(seat.x_), ToInt(seat.z_));
    AddCommandFlagOn(FLG_NOTDISP);
    // Stays off for the whole rest. If the rest is broken off, GoHome turns FLG_ANIME on again and
    // sets the height back to 0.
    AddCommandFlagOff(FLG_ANIME);
    AddCommandSetPosY(30, 110);
    AddCommandChangeDirect(facing);
    AddCommandWait(12);

    // The agent appears only now, after height and direction were changed out of sight.
    AddCommandFlagOff(FLG_NOTDISP);
    AddCommandWait(6);
    AddCommandCharaFukidashi(CF_ID_USE_FORT, 20);
    AddCommandChangeSeb(SEB_H_RELAX);
    AddCommandWait(70);
    AddCommandChangeSeb(SEB_H_WALK);
    AddCommandWait(10);

    // The climb down mirrors the climb up: hide, change the height, wait 12, show. The waits of
    // the whole rest add up to 12 + 6 + 70 + 10 + 12 = 110.
    AddCommandFlagOn(FLG_NOTDISP);
    AddCommandSetPosY(0, 0);
    AddCommandWait(12);
    AddCommandFlagOff(FLG_NOTDISP);
    AddCommandFlagOn(FLG_ANIME);
    AddCommandFinishTenantUse();
}

// What is queued behind the go-to runs while the new route is already set.
void Character2::Proc_finishTenantUse() {
    // Taken before StepOutOf can change address_, because the lookup goes by the agent's cell. The
    // reference is then used to the end of the method.
    const Ref<Tenant> tenant = GetUsingTenant();
    if (!tenant) {
        Log::Info(Concat(u"■Character control() 施設利用中で利用中のテナントが異なる  ", GetJobData()->name_));
        // Without a tenant there is no visit to close, and GoHome clears the display flags through
        // LeaveFacility.
        return GoHome();
    }
    const Ref<TenantData> data = tenant->GetTenantData();
    if (data->mapchipPattern_ != 0) StepOutOf(*tenant);
    data->AddTenantUserNum();
    FlagOff(FLG_NOTDISP | FLG_HOSPITAL);
    tenant->RemoveTenantUseHuman(RefOf(*this));
    // Comes ahead of the switch, so that the commands added there queue up behind the go-to.
    SetOff(GOMODE_FREE);

    switch (data->role_) {
        case TenantData::ROLE_TENANT: return LeaveShop(tenant);
        case TenantData::ROLE_INN: return AddCommandCharaFukidashi(CF_ID_TENANT_USE);
        case TenantData::ROLE_MYHOME:
            // Home restores all hit points and starts the count of visited places again from zero.
            SetHp(GetHpMax());
            cntUsePlace_.Fill(0);
            return;
    }
}

// When the agent's own cell has been walled in, it leaves a large facility by another one.
void Character2::StepOutOf(const Tenant& tenant) {
    // Nothing moves if the present cell has a way out. If no cell of the facility has one, the
    // agent also stays where it is.
    if (FindDoorstep(address_)) return;
    for (const Ref<Mapchip>& cell : tenant.mapchips_) {
        if (const std::optional<Int2> doorstep = FindDoorstep(cell->address_)) {
            // Cell and world position are set together; changing one alone would leave the agent
            // drawn in one place and looked up in another.
            address_ = *doorstep;
            pos_ = Map::GetGlobalPosFromAddress(address_);
            return;
        }
    }
}

// Relies on the id that ChoosePurchase stored on arrival. The equipment shops return early, so the
// satisfaction value and the random bonus below belong to the other shops.
void Character2::LeaveShop(const Ref<Tenant>& shop) {
    const Ref<TenantData> data = shop->GetTenantData();
    switch (data->distinctionIndex_) {
        case TenantData::DISTINCTION_WEAPON: return QueueNewWeapon();
        case TenantData::DISTINCTION_ACCESSORY:
            return QueueNewArmour(EFF_GET_ACCESSORY, CharacterData::EPID_ACCESSORY, accessoryIdNext_);
        case TenantData::DISTINCTION_ARMOUR: {
            // The type of the piece decides the slot: TYPE_ARMOUR goes to EPID_ARMOUR1, anything
            // else to EPID_ARMOUR2.
            const bool isSuit = App().armourData_[armourIdNext_]->type_ == ArmourData::TYPE_ARMOUR;
            const int slot = isSuit ? CharacterData::EPID_ARMOUR1 : CharacterData::EPID_ARMOUR2;
            return QueueNewArmour(EFF_GET_ARMOUR, slot, armourIdNext_);
        }
    }
    CharacterData::AddNicoNicoValue(data, RefOf(*this), false, shop);
    // Keeps the draw below from running on an empty list.
    if (data->effectTUseType_.Length() == 0) return;
    const int bonus = GameUtil::Random(data->effectTUseType_.Length());
    // One index reads both arrays, so each effect type needs its value at the same position.
    AddCommandEfTenantUse(6, data->effectTUseType_[bonus], data->effectTUseValue_[bonus]);
}

// The adventurer stops outside the shop and holds up what it has bought.
void Character2::QueueNewWeapon() {
    AddCommandWait(5);
    // The agent must stand still for the show; LeaveFacility also clears this flag, in case the
    // scene is cut short.
    AddCommandFlagOn(FLG_MOVESTOP);
    AddCommandChangeSeb(SEB_H_BUYWEAPON);
    // Gets the old and the new id, as the weapon itself is swapped only after the wait of 42.
    AddCommandChangeWeaponEffect(weaponId_, weaponIdNext_);
    AddCommandWait(42);
    AddCommandFlagOff(FLG_MOVESTOP);
    AddCommandChangeSeb(SEB_H_WALK);
    AddCommandChangeWeapon(weaponIdNext_);
    AddCommandCharaFukidashi(CF_ID_TENANT_USE);
}

// Serves armour and accessories alike; effId selects the effect and slot the place where the piece
// is worn. The show waits 32 here, against 42 for a weapon.
void Character2::QueueNewArmour(int effId, int slot, int id) {
    AddCommandWait(5);
    AddCommandFlagOn(FLG_MOVESTOP);
    AddCommandChangeSeb(SEB_H_BUYWEAPON);
    AddCommandChangeArmourEffect(effId, id);
    AddCommandWait(32);
    AddCommandFlagOff(FLG_MOVESTOP);
    AddCommandChangeSeb(SEB_H_WALK);
    AddCommandChangeArmour(slot, id);
    AddCommandCharaFukidashi(CF_ID_TENANT_USE);
}

Ref<Tenant> Character2::GetUsingTenant() const {
    // The bounds test guards the two reads of the cell that follow.
    if (!Map::IsInMap(address_) || !IsPurposeTenant(address_[0], address_[1])) return nullptr;
    const Ref<Tenant> tenant = Map::CellAt(address_).tenant_;
    // A tenant whose tenantDataId_ is -1 counts as none, so callers have a single null case to
    // handle.
    return tenant && tenant->tenantDataId_ != -1 ? tenant : nullptr;
}

// Breaks off a visit, and lets the agent show and move again.
void Character2::LeaveFacility() {
    // The flags are cleared even if no tenant is found, or the agent could stay hidden or stuck.
    FlagOff(FLG_NOTDISP | FLG_HOSPITAL | FLG_MOVESTOP);
    if (const Ref<Tenant> tenant = GetUsingTenant()) tenant->RemoveTenantUseHuman(RefOf(*this));
}

// True only if the address equals one of the map's appear points; a neighbouring cell does not
// count.
bool Character2::ArriveEntrance(Int2 address) {
    const Array<Int2>& entrances = App().map_->appearPoint_;
    return std::ranges::find(entrances, address) != entrances.end();
}
