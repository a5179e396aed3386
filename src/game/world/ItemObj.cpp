/*
 * Puts treasure boxes on the map and runs each from its appearance to the grant of its content. A
 * box starts hidden with drawn content, or is thrown with given content; both ways go through
 * PlaceBox, which adds it to App().itemObjs_. Update then counts ticks and moves the box on to
 * STATE_TRESUREBOX, but never to STATE_DISCOVER, which has to be set from outside through
 * ChangeState. In that state Update grants the content once and later returns true for removal.
 * What is granted feeds back into the draw, since found equipment is no longer listed.
 */
#include "game/world/ItemObj.h"

#include <limits>

#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/WeaponData.h"
#include "game/draw/WindowArt.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/SaveFields.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr int POPUP_WAIT = 10;

// A throw, in ticks and world units.
constexpr int THROW_TIME = 26;
constexpr float THROW_HEIGHT = 40;

// `type` is one of ItemObj's TREASURE_ values, and `id` is the index into the table of that type.
struct Treasure {
    int type;
    int id;
};

// From 1 to 8: village rank, the finder's luck and chance have about equal parts in it.
int DrawTreasureLevel(const CharacterData& finder) {
    const int rank = GameUtil::RateConvert(Village().nowRank_, 0, 5, 0, 35, true);
    const int luck = GameUtil::RateConvert(finder.baseParam_[CharacterData::BP_LUCK], 5, 100, 0, 35, true);
    // Chance adds -30 to 29. Rank 3 gives 21 and luck 50 gives 35 * 45 / 95 = 16, so a draw of 30
    // makes the score 37 and the level 1 + 296 / 100 = 3.
    const int score = rank + luck + GameUtil::Random(60) - 30;
    // The score ends at 35 + 35 + 29 = 99, which gives 1 + 792 / 100 = 8; 9 would need 100. A
    // score below 0 gives 1.
    return GameUtil::RateConvert(score, 0, 100, 1, 9, true);
}

// Items drop again and again, but equipment only until it is found.
template <class Record>
void ListDrops(Vector<Treasure>& drops, int type, const Array<Ref<Record>>& table, int level) {
    for (const Ref<Record>& record : table) {
        // The type is tested at run time, so a Record needs state_ and STATE_FINDED even where
        // items are listed.
        if (type != ItemObj::TREASURE_ITEM && record->state_ == Record::STATE_FINDED) continue;
        // A higher level adds records and keeps the lower ones. The id is later used as an index
        // into the same table, so it must equal the record's position.
        if (record->Check(Record::FLAG_QUEST) && record->rankQuest_ <= level) drops.AddElement({type, record->id_});
    }
}

std::optional<Treasure> DrawOneOf(const Vector<Treasure>& drops) {
    // Random throws on 0, so an empty list has to leave first.
    if (drops.IsEmpty()) return std::nullopt;
    const Treasure treasure = drops[GameUtil::Random(drops.Size())];
    return treasure.id == -1 ? std::nullopt : std::optional(treasure);
}

std::optional<Treasure> DrawTreasure(const CharacterData& finder) {
    // Drawn before the level; swapping the two would change the outcome for the same generator
    // state.
    const bool isRare = GameUtil::Random(100) < ItemObj::TREASURE_DROPRARERATE;
    const int level = DrawTreasureLevel(finder);
    if (isRare) {
        Vector<Treasure> equipment;
        ListDrops(equipment, ItemObj::TREASURE_WEAPON, App().weaponData_, level);
        ListDrops(equipment, ItemObj::TREASURE_ARMOUR, App().armourData_, level);
        ListDrops(equipment, ItemObj::TREASURE_ACCESSORY, App().accessoryData_, level);
        // With no equipment to give, a rare box falls back to items.
        if (const auto treasure = DrawOneOf(equipment)) return treasure;
    }
    Vector<Treasure> items;
    ListDrops(items, ItemObj::TREASURE_ITEM, App().itemData_, level);
    return DrawOneOf(items);
}

// The list and the caller hold the same box, so the callers can still set its wait or its speeds
// after this returns.
Ref<ItemObj> PlaceBox(Treasure treasure, const Vector3D& pos, int state) {
    const Ref<ItemObj> box = New<ItemObj>();
    box->treasureType_ = treasure.type;
    box->treasureDataId_ = treasure.id;
    box->pos_ = pos;
    box->address_ = Camera::ConvertGlobalToAddress(pos);
    box->ChangeState(state);
    App().itemObjs_.AddElement(box);
    return box;
}

void GrantItem(ItemData& item) {
    item.AddItem(1);
    App().AddPopupMessage(UserData::PUPID_GET_ITEM, item.name_, POPUP_WAIT);
    int& found = Village().itemDiscoverNum_;
    // Wraps to 0 instead of overflowing.
    found = (found + 1) % std::numeric_limits<int>::max();
    // Asked for again with each item from the tenth on, so only ExecEventOnce keeps it from
    // repeating.
    if (found >= 10) ExecEventOnce(AppData::EVENT_ITEM_EXPLAIN);
}

template <class Record>
void GrantEquipment(Record& equipment, int popup) {
    // This state is what ListDrops skips. It is set when the piece is granted, not when its box
    // drops.
    equipment.ChangeState(Record::STATE_FINDED);
    App().AddPopupMessage(popup, equipment.name_, POPUP_WAIT);
}

// An unknown type grants nothing, but a known one needs a valid id, which is used as an index
// here.
void Grant(int type, int id) {
    switch (type) {
        case ItemObj::TREASURE_ITEM: return GrantItem(*App().itemData_[id]);
        case ItemObj::TREASURE_WEAPON: return GrantEquipment(*App().weaponData_[id], UserData::PUPID_GET_WEAPON);
        case ItemObj::TREASURE_ARMOUR: return GrantEquipment(*App().armourData_[id], UserData::PUPID_GET_ARMOUR);
        case ItemObj::TREASURE_ACCESSORY: return GrantEquipment(*App().accessoryData_[id], UserData::PUPID_GET_ARMOUR);
        default: return;
    }
}

struct Icon {
    int mode;
    int index;
};

Icon IconOf(int type, int id) {
    switch (type) {
        case ItemObj::TREASURE_ITEM: return {WindowArt::ICON_ITEM, App().itemData_[id]->icon_};
        case ItemObj::TREASURE_WEAPON: return {WindowArt::ICON_WEAPON, App().weaponData_[id]->icon_};
        case ItemObj::TREASURE_ARMOUR: return {WindowArt::ICON_ARMOUR, App().armourData_[id]->icon_};
        case ItemObj::TREASURE_ACCESSORY: return {WindowArt::ICON_ACCESSORY, App().accessoryData_[id]->icon_};
        default: return {WindowArt::ICON_ITEM, 0};
    }
}

// Leaves the height out, so the shadow and the drawing depth stay on the ground below a flying
// box.
Int2 GroundView(const Vector3D& pos) {
    return Camera::ConvertGlobalToCamera({pos.x_, 0, pos.z_});
}

}  // namespace

// The content depends on the human's luck, the place on the monster. TREASURE_DROPRATE is not
// rolled here, so a call drops a box whenever something can be drawn.
Ref<ItemObj> ItemObj::RegistDropItem3_here(const Ref<Character2>& human, const Ref<Character2>& monster) {
    const std::optional<Treasure> treasure = DrawTreasure(*human->GetCharacterData());
    if (!treasure) return nullptr;
    const Ref<ItemObj> box = PlaceBox(*treasure, monster->pos_, STATE_TRESUREBOX_PRIDISP);
    box->wait_ = TREASUREBOS_PRIDISP_TIME;
    return box;
}

Ref<ItemObj> ItemObj::RegistDropItem2_parabola(Int2 appear_address, int treasureType, int treasureDataId) {
    const Vector<Int2> appearAreaList = Map::GetPlainNeighbours(appear_address, true);
    if (appearAreaList.IsEmpty()) return nullptr;
    const Int2 cell = appearAreaList[GameUtil::Random(appearAreaList.Size())];

    const Vector3D from = Map::GetGlobalPosFromAddress(appear_address);
    const Vector3D to = Map::GetRandomPosInCell(cell);
    const Ref<ItemObj> box = PlaceBox({treasureType, treasureDataId}, from, STATE_PARABOLA);
    box->fallPos_ = to;
    // x and z keep a steady speed that covers the way in 26 ticks. Upward, 13 ticks of rise give a
    // start speed of 80 / 12 = 6.67 and an acceleration of -80 / 156 = -0.51: the top is at ticks
    // 12 and 13, the ground at about 25.
    box->v_.Set((to.x_ - from.x_) / THROW_TIME, GameUtil::SetVStop(THROW_HEIGHT, THROW_TIME / 2),
                (to.z_ - from.z_) / THROW_TIME);
    box->a_.y_ = GameUtil::SetAStop(THROW_HEIGHT, THROW_TIME / 2);
    box->parabolaTime_ = THROW_TIME;
    return box;
}

void ItemObj::Proc_getTreasure() {
    Grant(treasureType_, treasureDataId_);
}

void ItemObj::Proc_getTreasure2(int treasureType, int treasureDataId) {
    Grant(treasureType, treasureDataId);
    if (treasureType == TREASURE_WEAPON)
        ExecEventOnce(AppData::EVENT_FIRST_WEAPON, App().weaponData_[treasureDataId]->name_);
}

// The counter restarts, because the waits and the animation are measured from the start of a
// state.
void ItemObj::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
}

bool ItemObj::Update() {
    ++stateCnt_;
    // Not saved with the box, so after loading it holds only from the first Update on.
    isInTown_ = Map::IsInTown(address_);
    if (state_ == STATE_TRESUREBOX_PRIDISP && stateCnt_ >= wait_) ChangeState(STATE_TRESUREBOX);
    if (state_ == STATE_PARABOLA) Fly();
    if (state_ != STATE_DISCOVER) return false;

    // An exact match, so the content is granted once: the counter passes this tick a single time,
    // and it is saved along with the state.
    if (stateCnt_ == DISCOVER_ANIME[0]) {
        const Int2 screen = Camera::ConvertGlobalToScreen(pos_);
        App().AddEffectDropItem(0, screen[0], screen[1]);
        Proc_getTreasure();
    }
    return stateCnt_ >= GameUtil::GetLast(DISCOVER_ANIME);
}

void ItemObj::Fly() {
    // The acceleration goes in before the move, as SetVStop and SetAStop assume; the other order
    // would change the height and the landing tick.
    v_.Add(a_);
    pos_.Add(v_);
    // Once down, the box stays down but still slides in x and z until its time is over.
    if (pos_.y_ < 0) pos_.y_ = v_.y_ = a_.y_ = 0;
    if (stateCnt_ >= parabolaTime_) ChangeState(STATE_TRESUREBOX);
}

void ItemObj::Draw(Graphics& g) {
    if (state_ == STATE_TRESUREBOX_PRIDISP) return;
    const Int2 ground = GroundView(pos_);
    // Only a thrown box is drawn at its height; its shadow uses `ground`.
    const Int2 view = state_ == STATE_PARABOLA ? Camera::ConvertGlobalToCamera(pos_) : ground;
    if (!Camera::IsInView(view[0] - 8, view[1] - 16, view[0] + 8, view[1])) return;

    const int depth = ground[1] + 1;
    SubmitCommon(depth, AppData::RESCOM_IMG_SHADOW00, AppData::RESCOM_SEB_SHADOW00, 0, ground);
    if (state_ != STATE_PARABOLA && state_ != STATE_TRESUREBOX && state_ != STATE_DISCOVER) return;

    const bool isOpen = state_ == STATE_DISCOVER && stateCnt_ >= DISCOVER_ANIME[0];
    const int img = treasureType_ == TREASURE_ITEM ? AppData::RESCOM_IMG_TREASURE00 : AppData::RESCOM_IMG_TREASURE01;
    SubmitCommon(depth, img, AppData::RESCOM_SEB_TREASURE00, isOpen ? 1 : 0, {view[0] - 2, view[1] + 1});
    if (!isOpen) return;
    // The icon rises from 16 to 34 above the ground point between ticks 20 and 28, with 25 at tick
    // 24, and then stays there.
    const int rise = GameUtil::RateConvert(stateCnt_, DISCOVER_ANIME[0], DISCOVER_ANIME[1], -16, -34, true);
    Draw_treasure(g, ground[0] - 8, ground[1] + rise);
}

void ItemObj::Draw_treasure(Graphics&, int dx, int dy) {
    const Icon icon = IconOf(treasureType_, treasureDataId_);
    // The depth comes from the box and not from dy, so the risen icon is sorted as if it stood on
    // the ground.
    Submit(AppData::GOBJTYPE_TRESURE, icon.mode, GroundView(pos_)[1] + 1, icon.index, 0, 0, {dx, dy});
}

// Deserialize must read the same fields in the same order and widths. The ids, states and wait_
// are written as shorts and must fit 16 bits; isInTown_ and temp_dis are left out.
void ItemObj::Serialize(OutputStream& os) const {
    StreamUtil::WriteShort(os, objType_);
    for (const Vector3D& vector : {pos_, fallPos_, v_, a_}) StreamUtil::WriteVector3D(os, vector);
    StreamUtil::WriteInt(os, parabolaTime_);
    WritePair(os, address_);
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
    StreamUtil::WriteShort(os, treasureType_);
    StreamUtil::WriteShort(os, treasureDataId_);
    StreamUtil::WriteShort(os, wait_);
}

void ItemObj::Deserialize(InputStream& stream) {
    objType_ = StreamUtil::ReadShort(stream);
    for (Vector3D* vector : {&pos_, &fallPos_, &v_, &a_}) *vector = StreamUtil::ReadVector3D(stream);
    parabolaTime_ = StreamUtil::ReadInt(stream);
    address_ = ReadPair(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    treasureType_ = StreamUtil::ReadShort(stream);
    treasureDataId_ = StreamUtil::ReadShort(stream);
    wait_ = StreamUtil::ReadShort(stream);
}
