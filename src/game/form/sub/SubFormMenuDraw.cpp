// The look of the command menus: plates, badges, and the panel of a running quest.
#include <algorithm>

#include "framework/image/Seb.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Draws a command menu and what appears beside it. DrawMenu2 places the column of entries, packs
// each entry's geometry into a MenuRow and hands that to helpers for the plate, caption, badge,
// pot progress and hand, so none of them has to work out where the menu stands. The counter frame_
// drives the opening: plates and the quest panel grow or slide with it, while text, badges and
// counts wait until it reaches MENU_OPEN_FRAMES. Drawing a row also registers its touch area, so
// layout and touch share the same numbers.
constexpr int KIND_MAIN = 0;
constexpr int KIND_SUB = 1;

// By language (Japanese, other) and kind.
constexpr Table<int, 2, 3> WIDTH_DATA = {{63, 84, 42}, {63 + SubForm::MAINMENUBAR_ADD, 90, 42}};

// Indexed by menu id, so the order must match the MENU_ constants of SubForm; a new id needs its
// caption at the same position.
constexpr FixedArray<const char16_t*, 29> MENU_STR = {
    u"建設",         u"冒険",      u"役場",         u"開発",       u"取引",        u"情報",
    u"ｼｽﾃﾑ",         u"クエスト",  u"クエスト中止", u"プレゼント", u"街のﾗﾝｸｱｯﾌﾟ", u"ショップ",
    u"イベント開催", u"ﾏｼﾞｯｸﾎﾟｯﾄ", u"街情報",       u"冒険者",     u"収支情報",    u"所持ｱｲﾃﾑ",
    u"装備一覧",     u"職業一覧",  u"セーブ",       u"設定変更",   u"遊び方",      u"ハイスコア",
    u"ｹﾞｰﾑ終了",     u"続きから",  u"最初から",     u"削除する",   u"タイトルへ"};

// The panel shows what is left of this span: after 3 weeks it reads 12 - 3 = 9.
constexpr int QUEST_WEEKS = 12;

// One entry as the helpers see it. left and top count from the current origin of the Graphics, not
// from the corner of the view.
struct MenuRow {
    int menuId;
    // KIND_MAIN or KIND_SUB. It also selects the column of WIDTH_DATA and the pair of plate
    // frames, so the values themselves matter.
    int kind;
    int left;
    int top;
    int width;
    bool selected;
};

// permille scales plate and icon alike; 1000 is full size, reached when frame_ equals
// MENU_OPEN_FRAMES.
void DrawPlate(Graphics& g, const MenuRow& row, int permille) {
    const Array<Ref<Image>>& images = AppData::GetInstance().resCom_->img;
    // The sheet holds two plate frames for each kind, the selected one first. A main entry uses 0
    // or 1; a sub entry that is not selected uses 2 * 1 + 1 = 3.
    AppData::DrawSeb(g, row.left + 1, row.top + 1, CommonSheet(AppData::RESCOM_SEB_MENU), images,
                     2 * row.kind + (row.selected ? 0 : 1), permille, permille);
    if (row.kind != KIND_MAIN) return;
    // The icon sheet is indexed by menu id, but only up to MENU_SYSTEM. MENU_SHOPPING and later
    // ids fall back to frame 0.
    const bool hasIcon = row.menuId <= SubForm::MENU_SYSTEM && row.menuId != SubForm::MENU_SHOPPING;
    AppData::DrawSeb(g, row.left + 4, row.top + 6, CommonSheet(AppData::RESCOM_SEB_WND_MENUICON), images,
                     hasIcon ? row.menuId : 0, permille, permille);
}

void DrawCaption(Graphics& g, const MenuRow& row) {
    const String caption = MENU_STR[row.menuId];
    // Main captions are not shrunk. A sub entry 84 wide leaves 74 for the text, so a caption of 75
    // already gets the small font.
    const bool tooWide = row.kind == KIND_SUB && g.GetFont().StringWidth(caption) > row.width - 10;
    const int indent = row.kind == KIND_SUB ? 7 : MyFormBase::Jp() ? 28 : 26;
    // The size stays with g, so it is reset right after the text; otherwise the rows drawn next
    // would be small as well.
    if (tooWide) SubForm::SetFontSize(g, 11);
    g.DrawString(caption, row.left + indent, row.top + 9);
    if (tooWide) SubForm::ResetFontSize(g);
}

// MENU_ACTION gathers the news of the shop and of the events, so its badge stays while either
// remains. Shop news counts there only once EVENTFLG_SHOP is set. An id without a case has no
// news.
bool HasNews(const UserData& udat, int menuId) {
    const auto shopHasNews = [&udat] { return UserData::IsExistShopSeeItem() || udat.IsExistShopSeeTenant(); };
    switch (menuId) {
        case SubForm::MENU_BUILD: return UserData::IsExistBuildNew();
        case SubForm::MENU_ADVENTURE:
        // New quests are not announced while a quest is selected.
        case SubForm::MENU_QUEST: return UserData::IsExistQuestNew() && !udat.selectQuest_;
        case SubForm::MENU_ACTION:
            return (udat.ChEventFlg(UserData::EVENTFLG_SHOP) && shopHasNews()) || UserData::IsExistAsEventNew();
        case SubForm::MENU_SHOP: return shopHasNews();
        case SubForm::MENU_ASEVENT: return UserData::IsExistAsEventNew();
        case SubForm::MENU_DEVELOP: return udat.ChEventFlg(UserData::EVENTFLG_MPOT_NEW);
        case SubForm::MENU_INFO:
        case SubForm::MENU_INFO_MEMBERLIST: return UserData::IsExistCharaNew();
        default: return false;
    }
}

// A row shows one badge at most: news comes first, and the mark for new equipment appears only
// when there is none.
void DrawBadge(Graphics& g, const UserData& udat, const MenuRow& row) {
    const bool main = row.kind == KIND_MAIN;
    const int x = row.left + (main ? 47 : 68);
    // Plates are wider outside Japanese, and the badge moves along with their right edge. For a
    // list the 6 is the difference between the widths 84 and 90 in WIDTH_DATA; for the main menu
    // it is MAINMENUBAR_ADD.
    const int shift = MyFormBase::Jp() ? 0 : main ? SubForm::MAINMENUBAR_ADD : 6;
    const bool leadsToPresents = row.menuId == SubForm::MENU_ADVENTURE || row.menuId == SubForm::MENU_PRESENT;
    if (HasNews(udat, row.menuId)) {
        DrawCommonImage(g, x + shift, row.top + 16, AppData::RESCOM_IMG_WND_NEW);
    } else if (leadsToPresents && UserData::IsExistEquipNew()) {
        DrawCommonImage(g, x + (MyFormBase::Jp() ? 0 : shift - 3), row.top + 16, AppData::RESCOM_IMG_WND_GET);
    }
}

// How many of the materials in the magic pot are ready.
void DrawPotProgress(Graphics& g, const UserData& udat, const MenuRow& row) {
    // The result is used as a count, not as a yes or no; below 1 nothing at all is drawn.
    const int ready = udat.IsOpenMPotDevelWindow();
    if (ready < 1) return;
    AppData& apdat = AppData::GetInstance();
    const int x = row.left + (MyFormBase::Jp() ? 0 : SubForm::MAINMENUBAR_ADD);
    const int y = row.top + 10;
    g.DrawImage(apdat.resCom2_->img[AppData::RESCOM2_IMG_MPOT_EVENT], x + 69, row.top + 4);
    // The ready count, a dividing frame and the pot's material parameter stand in one line, the
    // two numbers centred 24 apart.
    apdat.DrawNumImage(g, AppData::RESCOM_SEB_NUMBER08, ready, x + 104, y, 0, Graphics::ANCHOR_CENTER);
    DrawCommonFrame(g, x + 112, y, AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01, 5);
    apdat.DrawNumImage(g, AppData::RESCOM_SEB_NUMBER08, udat.mpotParam_[UserData::MPOTP_MATERIAL], x + 128, y, 0,
                       Graphics::ANCHOR_CENTER);
}

// A menu in the right half of the view, such as the title's save-slot menu, has no room for the hand on its right.
void DrawCursor(Graphics& g, const MenuRow& row) {
    // row.left is relative, so the origin is added before comparing with a position in the view.
    // With an origin of 150 and left 0, 150 is above 119 and the hand goes to the left, at -2.
    if (g.GetOriginX() + row.left > 119) return SubForm::Draw_handCursor(g, row.left - 2, row.top + 13);
    CommonSheet(AppData::RESCOM_SEB_FINGER_L)
        ->Draw(g, row.left + row.width + 6, row.top + 13, AppData::GetInstance().resCom_->img, -1);
}

// Adventurers, monsters, homes and the weeks that are left.
void DrawQuestCounts(Graphics& g, const UserData& udat, int questType, int x, int y, int step) {
    constexpr int DIGITS = AppData::RESCOM_SEB_NUMBER05;
    AppData& apdat = AppData::GetInstance();

    // The first adventurer's face stands for all of them. With humans_ empty there is no element
    // 0, so the first character record lends its face.
    const Ref<CharacterData> face =
        apdat.humans_.Size() > 0 ? apdat.humans_.ElementAt(0)->GetCharacterData() : apdat.characterData_[0];
    SubForm::Draw_charaBackRect(g, x + 6, y + 1, 16, 16);
    SubForm::Draw_charaClip(g, x + 6, y + 2, face->GetJob()->GetImgId(face), 1, 15, 14);
    apdat.Draw_count4(g, x + 55, y + 5, apdat.humans_.Size(), DIGITS);

    y += step;
    DrawCommonFrame(g, x + 6, y + 1, AppData::RESCOM_SEB_ICON_RESULT00, AppData::RESCOM_IMG_ICON_RESULT00, 3);
    apdat.Draw_count3(g, x + 55, y + 5, apdat.monsters_.Size(), DIGITS);

    y += step;
    const auto isHome = [](const Ref<Tenant>& tenant) {
        return tenant->GetTenantData()->type_ == TenantData::TYPE_MYHOME;
    };
    SubForm::Draw_icon(g, x + 6, y + 1, SubForm::ICON_TENANTINFO, 5);
    apdat.DrawNumImage(g, DIGITS, std::ranges::count_if(udat.tenantList_.List(), isHome), x + 55, y + 5, 0,
                       Graphics::ANCHOR_RIGHT);

    y += step;
    // Icon frames run opposite to the quest types: type 0 takes frame 1, and type 1 takes frame 0.
    SubForm::Draw_icon(g, x + 6, y + 1, SubForm::ICON_QUEST, 1 - questType);
    apdat.DrawNumImage(g, DIGITS, QUEST_WEEKS - udat.questActWeekNum_, x + 44, y + 4, 0, Graphics::ANCHOR_RIGHT);
    DrawCommonImage(g, x + 44, y + 3, AppData::RESCOM_IMG_MENURT04);
}

// Slides in from the right edge while the menu opens.
void DrawQuestPanel(Graphics& g, const UserData& udat, int frame) {
    constexpr int WIDTH = 58;
    constexpr int HEIGHT = 18;
    // selectQuest_ must not be null here; DrawMenu2 tests it before the call.
    const int questType = udat.selectQuest_->GetQuestData()->type_;
    // The visible part grows with frame: halfway through the opening 29 of the 58 show. std::min
    // stops the slide at the full width, however long the menu stays open.
    const int x = GameForm::VIEW_W - WIDTH * std::min(frame, SubForm::MENU_OPEN_FRAMES) / SubForm::MENU_OPEN_FRAMES;
    // The panel of a monster quest starts one strip lower than the others, at 36 instead of 18.
    const int y = questType == QuestData::TYPE_MONSTER ? 2 * HEIGHT : HEIGHT;
    // One strip for each of the four counts, which step down by the same HEIGHT.
    for (int line = 0; line < 4; ++line) {
        g.DrawImage(CommonImage(AppData::RESCOM_IMG_MENURT02), x, y + HEIGHT * line, 0, 0, WIDTH, HEIGHT);
    }
    // The counts wait until the panel has come to rest.
    if (frame >= SubForm::MENU_OPEN_FRAMES) DrawQuestCounts(g, udat, questType, x, y, HEIGHT);
}

}  // namespace

// Any type other than TYPE_MAIN_MENU gets the look of a list.
void SubForm::Draw_menu(Graphics& g) {
    DrawMenu2(g, type_ == TYPE_MAIN_MENU ? KIND_MAIN : KIND_SUB);
    // A tap outside the rows goes back.
    GameView::AddTouch(GameView::ID_KEYCLICK, GameView::KEYID_SOFT2,
                       TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}

void SubForm::DrawMenu2(Graphics& g, int kind) {
    const int width = WIDTH_DATA[Jp() ? 0 : 1][kind];
    // A menu that would leave the view moves back into it, its last row ending this far above the foot.
    constexpr int FOOT_GAP = 5;
    // The origin is where the menu would like to stand. The offset is 0 if it fits there and
    // negative if it must be pulled back: in a view 240 wide, an origin of 200 and a width of 84
    // give 240 - 84 - 200 = -44. top works the same way with the height of all rows.
    const int left = std::min(0, view_->GetGameWidth() - width - g.GetOriginX());
    const int top = std::min(0, view_->GetGameHeight() - MENU_ROW_HEIGHT * menus_.Size() - FOOT_GAP - g.GetOriginY());
    // With another window above it, the menu keeps its marked plate and colour but loses the hand.
    const bool onTop = GetTopWindow() == this;

    for (int i = 0; i < menus_.Size(); ++i) {
        const MenuRow row{menus_[i], kind, left, top + MENU_ROW_HEIGHT * i, width, i == select_};
        DrawPlate(g, row, frame_ * 1000 / MENU_OPEN_FRAMES);
        // Under an open list the main menu's rows stay touchable: another entry closes the list and takes its place.
        GameView::AddTouch(g, kind == KIND_MAIN ? GameView::ID_MAINMENU : GameView::ID_SUBMENU, row.left, row.top,
                           width, MENU_ROW_HEIGHT, GameView::VALUE_SELECT | i);
        // DrawCaption sets no colour of its own and relies on this one.
        g.SetColor(row.selected ? SC_MAINMENU_SELECT : SC_MAINMENU_NOTSELECT);
        // While the menu opens, plates and touch areas are all a row gets, because text and badges
        // do not take part in the scaling.
        if (frame_ < MENU_OPEN_FRAMES) continue;
        DrawCaption(g, row);
        DrawBadge(g, *udat_, row);
        if (row.menuId == MENU_DEVELOP) DrawPotProgress(g, *udat_, row);
        if (row.selected && onTop) DrawCursor(g, row);
    }

    // Subtracting the origin turns the view's corner into relative coordinates, so this
    // information keeps its place wherever the menu stands.
    if (type_ != TYPE_SAVE_MENU) {
        GameForm::Draw_rightTopInfo(g, GameForm::VIEW_W - g.GetOriginX(), GameForm::VIEW_Y - g.GetOriginY());
    }
    if (udat_->selectQuest_) DrawQuestPanel(g, *udat_, frame_);
}
