// What a new dungeon holds.
#include <algorithm>

#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/BaseData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

constexpr int MONSTER_RATE = 40;  // per cent of a dungeon's objects
// Beyond the reach of the scattered objects, whose highest position is 10 + 82 + 4 = 96, so the
// last object stays the furthest in.
constexpr int LAST_OBJECT_POSITION = 97;

// The treasures on offer at one treasure level. The rare ones belong to the level above.
class TreasurePool {
public:
    // Sorts the quest treasures into four lists once, so the draws need no further checks of rank
    // or flags. Items qualify by their flag alone.
    TreasurePool(const AppData& game, int treasureLv) : treasureLv_(treasureLv) {
        for (const Ref<ItemData>& item : game.itemData_) {
            if (item->Check(ItemData::FLAG_QUEST))
                Offer({UserData::GETID_ITEM, item->id_}, item->rankQuest_, itemList, itemListRare);
        }
        OfferEquipment(UserData::GETID_WEAPON, game.weaponData_);
        OfferEquipment(UserData::GETID_ARMOUR, game.armourData_);
        OfferEquipment(UserData::GETID_ACCESSORY, game.accessoryData_);
    }

    Int2 DrawOrdinary() {
        // If the roll favours equipment but none is left, the draw falls through to an item.
        if (GameUtil::Random(100) < UserData::GETEQUIP_RATE[0] && !equipList.IsEmpty()) return TakeRandom(equipList);
        return PickRandom(itemList);
    }

    // Tries rare equipment, then a rare item, then an ordinary draw, so a level with nothing above
    // it still yields a treasure.
    Int2 DrawLast() {
        if (GameUtil::Random(100) < UserData::GETEQUIP_RATE[1] && !equipListRare.IsEmpty())
            return TakeRandom(equipListRare);
        return itemListRare.IsEmpty() ? DrawOrdinary() : PickRandom(itemListRare);
    }

private:
    // At treasure level 3, ranks up to 3 are ordinary, rank 4 is rare, and rank 5 or more is not
    // offered.
    void Offer(Int2 treasure, int rank, Vector<Int2>& ordinary, Vector<Int2>& rare) const {
        if (rank <= treasureLv_) ordinary.AddElement(treasure);
        else if (rank == treasureLv_ + 1) rare.AddElement(treasure);
    }

    template <class Equipment>
    void OfferEquipment(int kind, const Array<Ref<Equipment>>& table) {
        for (const Ref<Equipment>& piece : table) {
            // Equipment already found is left out here, and TakeRandom removes what this pool has
            // handed out, so one dungeon doesn't offer the same piece twice.
            if (!piece->Check(EquipmentData::FLAG_QUEST) || piece->state_ == BaseData::STATE_FINDED) continue;
            Offer({kind, piece->id_}, piece->rankQuest_, equipList, equipListRare);
        }
    }

    // A piece of equipment is found only once; items may repeat.
    static Int2 TakeRandom(Vector<Int2>& list) {
        const Int2 treasure = PickRandom(list);
        list.RemoveElement(treasure);
        return treasure;
    }

    int treasureLv_;
    Vector<Int2> itemList;
    Vector<Int2> itemListRare;
    Vector<Int2> equipList;
    Vector<Int2> equipListRare;
};

// An ordinary dungeon that has been cleared before now and then holds only monsters, or only treasures.
int DrawMonsterRate(const QuestData& questData) {
    if (questData.clearNum_ < 1 || questData.Check(QuestData::FLAG_QUEST_RARE_DUNGEON)) return MONSTER_RATE;
    if (GameUtil::Random(100) < 5) return 100;
    return GameUtil::Random(100) < 5 ? 0 : MONSTER_RATE;
}

}  // namespace

// The final entry is the main prize and the others are ordinary draws: with treasureNum 5, entries
// 0 to 3 are ordinary. While questNum_ is 0 the prize is fixed as initQuestWeapon instead of
// drawn.
Array<Int2> UserData::GetQuestItemList(int treasureLv, int treasureNum) const {
    TreasurePool pool(*apdat_, treasureLv);
    const Array<Int2> treasures(treasureNum);
    for (int i = 0; i < treasureNum; ++i) {
        if (i < treasureNum - 1) treasures[i] = pool.DrawOrdinary();
        else if (questNum_ == 0) treasures[i] = {GETID_WEAPON, WeaponData::initQuestWeapon->id_};
        else treasures[i] = pool.DrawLast();
    }
    return treasures;
}

Ref<Tenant> UserData::Proc_buildDungeon(const Ref<QuestData>& questData, int treasureLv, Int2 appear_address) {
    const Array<int>& kinds = questData->dungeon_tenantData_;
    const int kind = kinds[GameUtil::Random(kinds.Length())];
    const Ref<Tenant> dungeon = TenantData::Build(appear_address, apdat_->tenantData_[kind]->id_, 0, true, false);
    // Clears whatever the list holds after Build, so the dungeon contains just the objects placed
    // below.
    dungeon->dungeonObjList_.RemoveAllElements();

    const int least = questData->dungeon_treasureNum_[0];
    // The + 1 makes the upper bound reachable: bounds of 3 and 5 give 3, 4 or 5 objects.
    const int count = least + GameUtil::Random(questData->dungeon_treasureNum_[1] - least + 1);
    // One treasure is drawn for each object, even though some places will go to monsters and their
    // treasures are then dropped. This keeps the main prize at the last index, where the loop
    // expects it.
    const Array<Int2> treasures = GetQuestItemList(treasureLv, count);
    const int monsterRate = DrawMonsterRate(*questData);
    // Two treasure levels share a monster list, so levels 4 and 5 both use list 2. Levels past the
    // table use its last list.
    const auto& monsters =
        MonsterData::monsters_rank[std::min(treasureLv / 2, MonsterData::monsters_rank.Length() - 1)];

    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // Spreads the objects evenly and then shifts each by -5 to +4. With four objects the
        // centres are 10, 30 and 51, and the last sits at 97.
        const int scattered = 10 + 83 * i / count + GameUtil::Random(10) - 5;
        const int position = last ? LAST_OBJECT_POSITION : scattered;
        // With no monster of this rank the place is filled with a treasure.
        if (!last && GameUtil::Random(100) < monsterRate && !monsters.IsEmpty()) {
            const Ref<MonsterData> monster = PickRandom(monsters);
            // The last two numbers depend on the mode: id and hit points for a monster, but kind
            // and id for a treasure.
            dungeon->dungeonObjList_.AddElement(
                {position, OBJMODE_MONSTER, OBJSTATE_NORMAL, 0, monster->id_, monster->dungeonHp_});
        } else {
            dungeon->dungeonObjList_.AddElement(
                {position, OBJMODE_TREASURE, OBJSTATE_NORMAL, 0, treasures[i][0], treasures[i][1]});
        }
    }
    return dungeon;
}
