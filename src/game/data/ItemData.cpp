/*
 * Loads item records, tracks how many are owned, saves them, and draws the line that explains an
 * item's effect. NewGame puts a record at its starting stock and marks initial items as found,
 * while AddItem finds an item on its first gain. The drawing picks a sentence by type3_, and for
 * spells and parameter raises it measures the text first so that icon and words are centred
 * together.
 */
#include "game/data/ItemData.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/text/Font.h"
#include "framework/text/Language.h"
#include "framework/util/StreamUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/RecordLine.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"

namespace {

// Valuables of this category are keepsakes rather than goods to sell.
constexpr int CATEGORY_KEEPSAKE = 11;

constexpr int CENTER_X = 120;
constexpr int ICON_SPACE = 18;
constexpr int RECOVER_MAGIC_ICON = 4;

void DrawCentred(Graphics& g, const String& text, int y) {
    g.DrawString(ScreenText::LT(text), CENTER_X, y, Graphics::ANCHOR_CENTER);
}

void DrawSpellLine(Graphics& g, int magicIndex, int dx, int dy) {
    const String spell = ScreenText::LT(ItemData::MAGIC_NAME[magicIndex]);
    // The width is taken from the plain sentence, plus room for the icon. The icon is placed from
    // dx but the text from CENTER_X, so the two form one centred line when dx equals CENTER_X.
    const int width = g.GetFont().StringWidth(ScreenText::LT(u"<0>を習得します", spell)) + ICON_SPACE;
    const int icon = magicIndex == CharacterData::MP_RECOVER ? RECOVER_MAGIC_ICON : magicIndex;

    WindowArt::Draw_icon(g, dx - width / 2, dy - 2, WindowArt::ICON_MAGICPOT, icon);
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString2(ScreenText::LT(u"<co=0065FF><0></co>を習得します", spell), CENTER_X + width / 2, dy,
                  Graphics::ANCHOR_RIGHT);
}

void DrawRaiseLine(Graphics& g, int param, int dy) {
    const String name = ScreenText::LT(CharacterData::BP_NAME[param]);
    const String suffix = ScreenText::LT(param == CharacterData::BP_HP ? u"の最大値が上昇します" : u"が上昇します");
    const Font font = g.GetFont();
    // English needs a gap between the name and the rest. With a name 40 wide and a suffix 80 wide,
    // the width is 140: the icon starts at 50, the name runs from 68 to 108, and the suffix from
    // 110 to 190.
    const int wordGap = Language::English() ? 2 : 0;
    const int width = ICON_SPACE + font.StringWidth(name) + wordGap + font.StringWidth(suffix);
    const int left = CENTER_X - width / 2;

    WindowArt::Draw_icon(g, left, dy - 2, WindowArt::ICON_BASEPARAM, param);
    g.SetColor(WindowArt::SC_WINDOW_BLUE);
    g.DrawString(name, left + ICON_SPACE, dy);
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(suffix, CENTER_X + width / 2, dy, Graphics::ANCHOR_RIGHT);
}

}  // namespace

void ItemData::Load(const String& src) {
    RecordLine line(src);
    // Each call takes the next cell, so the order of these lines is the column order of the table.
    id_ = line.NextInt();
    name_ = line.NextText();
    type1_ = line.NextInt();
    type2_ = line.NextInt();
    type3_ = line.NextInt();
    icon_ = line.NextInt();
    magicIndex_ = line.NextInt();
    rankShop_ = line.NextInt();
    rankQuest_ = line.NextInt();
    tenantItemUp_ = line.NextInts<3>();
    mpotValue_ = line.NextInts<4>();
    presentValue_ = line.NextInt();
    init_haveNum_ = line.NextInt();
    init_restNum_ = line.NextInt();
    price_ = line.NextInt();
    stockMax_ = line.NextInt();
    recoverValue_ = line.NextInt();
    older_ = line.NextInt();
    explain_ = line.NextText();
    flag_ = line.NextInt();
}

void ItemData::NewGame() {
    Init();
    if (!Check(FLAG_INIT)) return;
    ChangeState(STATE_FINDED);
    // Cleared after ChangeState, so an item held from the start does not count as newly found.
    new_ = false;
    isShopSee = true;
}

void ItemData::Init() {
    ResetState();
    haveNum_ = init_haveNum_;
    restNum_ = init_restNum_;
    isShopSee = false;
}

void ItemData::ChangeState(int state) {
    EnterState(state);
    stateCnt_ = 0;
}

void ItemData::Serialize(OutputStream& os) const {
    WriteState(os);
    StreamUtil::WriteInt(os, haveNum_);
    StreamUtil::WriteInt(os, restNum_);
    StreamUtil::WriteBoolean(os, isShopSee);
}

void ItemData::Deserialize(InputStream& stream) {
    ReadState(stream);
    // Same order and widths as in Serialize, or the fields after the first mismatch are misread.
    haveNum_ = StreamUtil::ReadInt(stream);
    restNum_ = StreamUtil::ReadInt(stream);
    isShopSee = StreamUtil::ReadBoolean(stream);
}

void ItemData::AddItem(int num) {
    // Anything above HAVE_MAX is lost.
    haveNum_ = std::min(haveNum_ + num, HAVE_MAX);
    if (state_ == STATE_UNFINDED) ChangeState(STATE_FINDED);
}

void ItemData::SubItem() {
    // Using up the last one leaves the state alone, so the item stays found.
    haveNum_ = std::max(haveNum_ - 1, 0);
}

void ItemData::Draw_itemExplain(Graphics& g, const Ref<ItemData>& itemData, int dx, int dy) {
    const int effect = itemData->type3_;
    const bool isKeepsake = itemData->type2_ == CATEGORY_KEEPSAKE;
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    switch (effect) {
        case PRESENTTYPE_MONEY:
            DrawCentred(g, isKeepsake ? u"満足とがんばりが上昇します" : u"ショップで高額で取引されます", dy);
            break;
        case PRESENTTYPE_MPOT: DrawCentred(g, u"魔法素材として使えそうです", dy); break;
        case PRESENTTYPE_RECOVER: DrawCentred(g, u"HPを回復します", dy); break;
        case PRESENTTYPE_MAGICLEARN: DrawSpellLine(g, itemData->magicIndex_, dx, dy); break;
        default:
            // The number of the effect doubles as the index into BP_NAME and the parameter icons,
            // so the two sets of constants have to agree. An effect outside the range draws
            // nothing.
            if (effect >= PRESENTTYPE_HP && effect <= PRESENTTYPE_LUCK) DrawRaiseLine(g, effect, dy);
    }
}
