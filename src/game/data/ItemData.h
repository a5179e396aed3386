#pragma once

#include "game/data/BaseData.h"

class Graphics;

// A consumable or a present: one line of item.txt, with the owned count and the shop's stock.
class ItemData : public BaseData {
public:
    // The most that the village holds of one.
    static constexpr int HAVE_MAX = 999;
    static constexpr int FLAG_QUEST = 2;

    // Values of type3_. The first six equal the base parameters of an adventurer.
    static constexpr int PRESENTTYPE_HP = 0;
    static constexpr int PRESENTTYPE_CHARGE = 1;
    static constexpr int PRESENTTYPE_DEX = 2;
    static constexpr int PRESENTTYPE_DEFFENCE = 3;
    static constexpr int PRESENTTYPE_MAGIC = 4;
    static constexpr int PRESENTTYPE_LUCK = 5;
    static constexpr int PRESENTTYPE_MONEY = 6;
    static constexpr int PRESENTTYPE_MPOT = 7;
    static constexpr int PRESENTTYPE_RECOVER = 8;
    static constexpr int PRESENTTYPE_MAGICLEARN = 9;

    static constexpr FixedArray<const char16_t*, 4> MAGIC_NAME{u"火の魔法", u"氷の魔法", u"雷の魔法", u"回復魔法"};

    // The coloured back of an item's icon is cell ITEMBACK_INDEX[ITEMBACK_ROOT[icon]]; equipment takes the last entry.
    static constexpr FixedArray<int, 89> ITEMBACK_ROOT{
        0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 3, 3, 0, 2, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 2,
        1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2};
    static constexpr FixedArray<int, 5> ITEMBACK_INDEX{1, 4, 6, 2, 3};

    ItemData() { LinkSingletons(); }
    explicit ItemData(const String& src) : ItemData() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init();
    void ChangeState(int state);
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    // Also finds an item that was not found yet.
    void AddItem(int num = 1);
    void SubItem();

    // One line that says what the item does as a present.
    static void Draw_itemExplain(Graphics& g, const Ref<ItemData>& itemData, int dx, int dy);

    int type1_ = 0;
    int type2_ = 0;  // category: indexes the presentItemType_ lists of jobs and facilities
    int type3_ = 0;  // effect as a present
    int icon_ = 0;
    int magicIndex_ = 0;
    int rankShop_ = 0;  // the village rank from which the shop stocks it; -1 for never
    int rankQuest_ = 0;
    FixedArray<int, 3> tenantItemUp_;  // what it adds to a facility's price, quality and charm
    FixedArray<int, 4> mpotValue_;     // what it adds to the magic pot's elements
    int presentValue_ = 0;
    int init_haveNum_ = 0;
    int init_restNum_ = 0;
    int price_ = 0;
    int stockMax_ = 0;
    int recoverValue_ = 0;
    int older_ = 0;
    String explain_;

    int haveNum_ = 0;  // 0 to HAVE_MAX
    int restNum_ = 0;  // the shop's stock
    bool isShopSee = false;
};
