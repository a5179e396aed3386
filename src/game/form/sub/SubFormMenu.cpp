// The command menus: their entries and what each one opens.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "game/data/QuestData.h"
#include "game/form/FormManager.h"
#include "game/form/RankForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"

namespace {

// Builds the command menus and carries out their entries. Each menu's Init method fills menus_,
// and its Update method calls FrameMenu, which handles the cursor and hands back the chosen entry
// for the switch. An entry opens a submenu beside its row, replaces the menus with a window, or
// asks a yes/no question. AskYesNo keeps that question in dialog_, and a later update takes the
// answer with TakeYes before it looks at the keys.
constexpr int ANSWER_YES = 0;
constexpr int ANSWER_NO = 1;

constexpr int QUIT_QUEST_POPULARITY_COST = 10;

// What the save-slot menu tells the title screen.
constexpr int SLOT_CONTINUE = 0;
constexpr int SLOT_NEW_GAME = 1;
constexpr int SLOT_DELETE = 2;

void ExecEventOnce(AppData& apdat, int id) {
    if (!apdat.CheckAlreadyEvent(id)) apdat.ExecEvent(id);
}

void AbandonQuest(AppData& apdat, UserData& udat) {
    udat.Quit_quest();
    apdat.ExecEvent(AppData::EVENT_QUEST_QUIT);
    udat.townPopuarPointStock_ -= QUIT_QUEST_POPULARITY_COST;
    // The event for quitting runs each time, this one just until it has been seen once.
    ExecEventOnce(apdat, AppData::EVENT_QUEST_QUIT_MSG);
    apdat.AddPopupMessage(UserData::PUPID_QUEST_CONTINUE_NOT);
}

}  // namespace

void SubForm::AddMenu(int menuId) {
    menus_.AddElement(menuId);
}

// Moves the cursor and gives the chosen entry, or nothing, as also on the frame where Back removes
// the menu. One key is handled per call, in the order of the tests.
std::optional<int> SubForm::FrameMenu(int backResult) {
    frame_ = std::min(frame_ + 1, MENU_OPEN_FRAMES);
    formMan_->DrawAllForms();

    const int count = menus_.Size();
    const bool sideways = type_ != TYPE_SAVE_MENU;  // right opens and left closes
    if (canvas_->CheckKeyRepeat(Canvas::KEY_UP)) {
        // Adding count keeps the value from going negative: at row 0 of 5 it is Mod(4, 5) = 4.
        // count must not be 0, and each Init method here adds at least one entry.
        select_ = Mod(count + select_ - 1, count);
    } else if (canvas_->CheckKeyRepeat(Canvas::KEY_DOWN)) {
        select_ = Mod(select_ + 1, count);
    } else if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || (canvas_->CheckKeyPulse(Canvas::KEY_RIGHT) && sideways)) {
        // A choice made while the menu is still opening finishes the opening, so it is fully open
        // if it stays under the next window.
        frame_ = MENU_OPEN_FRAMES;
        return menus_[select_];
    } else if (IsBackPushed() || (canvas_->CheckKeyPulse(Canvas::KEY_LEFT) && sideways)) {
        // Set before the pop, for whoever reads the result. In the save menu it also replaces a
        // value left by an earlier choice.
        result_ = backResult;
        formMan_->Pop();
    } else if (apdat_->IsPushSoftLabel(AppData::SOFT_SITE)) {
        Canvas::OpenBrowser(Config::URL_SITE);
    }
    return std::nullopt;
}

// The menus go last, after the window is in place, and the callers return at once without touching
// the menu again.
bool SubForm::LeaveMenusFor(const Ref<FormBase>& window) {
    Push(window);
    return apdat_->RemoveAllMenuForms();
}

// Level with the chosen row: select_ 2 puts the new menu two row heights below y_.
bool SubForm::OpenSubMenu(int type) {
    return Push(New<SubForm>(type, x_ + 68 + (Jp() ? 0 : MAINMENUBAR_ADD), y_ + MENU_ROW_HEIGHT * select_));
}

bool SubForm::AskYesNo(const String& question, int defaultSelect) {
    dialog_ = MakeDialog(question, BUTTONSTR_HAI_IIE, defaultSelect);
    return Push(dialog_);
}

bool SubForm::TakeYes() {
    // Emptied at once, so one Yes cannot act twice. Without a question the result is false.
    const Ref<SubForm> answered = std::exchange(dialog_, nullptr);
    return answered && answered->result_ == ANSWER_YES;
}

bool SubForm::Init_mainMenu() {
    udat_->SetIsExistBuildNew();
    // The game screen pushes this one object again and again.
    menus_.Clear();
    for (const int entry : {MENU_BUILD, MENU_ADVENTURE, MENU_ACTION}) AddMenu(entry);
    // Entries stand in the order they are added, which is why the fixed ones are split around this
    // one.
    if (udat_->ChEventFlg(UserData::EVENTFLG_MPOT)) AddMenu(MENU_DEVELOP);
    for (const int entry : {MENU_INFO, MENU_SYSTEM}) AddMenu(entry);
    return true;
}

bool SubForm::Update_mainMenu() {
    const std::optional<int> entry = FrameMenu();
    if (!entry) {
        if (!apdat_->IsPushSoftLabel(AppData::SOFT_SAVE)) return true;
        formMan_->Pop();
        return Push(New<SubForm>(TYPE_SAVE));
    }
    switch (*entry) {
        case MENU_BUILD:
            // The event goes ahead of the window so that it shows first.
            ExecEventOnce(*apdat_, AppData::EVENT_FIRST_BUILDWINDOW);
            return LeaveMenusFor(New<SubForm>(TYPE_BUILD));
        case MENU_ADVENTURE: return OpenSubMenu(TYPE_ADVENTURE_MENU);
        case MENU_ACTION: return OpenSubMenu(TYPE_ACTION_MENU);
        case MENU_INFO: return OpenSubMenu(TYPE_INFO_MENU);
        case MENU_SYSTEM: return OpenSubMenu(TYPE_SYSTEM_MENU);
        case MENU_DEVELOP:
            udat_->OffEventFlg(UserData::EVENTFLG_MPOT_NEW);
            udat_->OpenMPotDevelWindow();
            // Pushed without removing the menus, so they are still there when it closes.
            return Push(New<SubForm>(TYPE_DEVELMP_TOP));
        default: return apdat_->RemoveAllMenuForms();
    }
}

bool SubForm::Init_adventureMenu() {
    if (udat_->ChEventFlg(UserData::EVENTFLG_QUEST)) AddMenu(MENU_QUEST);
    // Without a chosen quest selectQuest_ is empty and there is nothing to quit.
    if (udat_->selectQuest_) AddMenu(MENU_QUEST_QUIT);
    AddMenu(MENU_PRESENT);
    return true;
}

bool SubForm::Update_adventureMenu() {
    if (TakeYes()) {
        AbandonQuest(*apdat_, *udat_);
        return apdat_->RemoveAllMenuForms();
    }
    const std::optional<int> entry = FrameMenu();
    if (!entry) return true;
    switch (*entry) {
        case MENU_QUEST:
            if (!udat_->selectQuest_) return LeaveMenusFor(New<SubForm>(TYPE_QUEST_SELECT));
            // What is pushed first shows first.
            Push(New<SubForm>(TYPE_CAMERAMOVE_SELECTQUEST));
            // selectQuest_ is set here, because the case without a quest has already returned.
            apdat_->ExecEvent(AppData::EVENT_QUEST_SELECTING, udat_->selectQuest_->GetQuestData()->GetName());
            return LeaveMenusFor(New<SubForm>(TYPE_QUEST_GATHERLIST_SELECTING));
        case MENU_QUEST_QUIT: return AskYesNo(u"実行中のクエストを<br>中止しますか", ANSWER_YES);
        case MENU_PRESENT: return LeaveMenusFor(New<SubForm>(TYPE_MEMBER_PRESENT));
        default: return apdat_->RemoveAllMenuForms();
    }
}

bool SubForm::Init_actionMenu() {
    if (udat_->ChEventFlg(UserData::EVENTFLG_RANKUP)) AddMenu(MENU_RANKUP_TOWN);
    if (udat_->ChEventFlg(UserData::EVENTFLG_SHOP)) AddMenu(MENU_SHOP);
    // Added without a condition, so the menu has an entry even when both flags are off.
    AddMenu(MENU_ASEVENT);
    return true;
}

bool SubForm::Update_actionMenu() {
    const std::optional<int> entry = FrameMenu();
    if (!entry) return true;
    switch (*entry) {
        case MENU_RANKUP_TOWN: return LeaveMenusFor(New<SubForm>(TYPE_AS_RANKUP_TOWN, 1));
        case MENU_SHOP:
            ExecEventOnce(*apdat_, AppData::EVENT_FIRST_SHOP);
            return LeaveMenusFor(New<SubForm>(TYPE_SHOPPING_TOP));
        case MENU_ASEVENT: return LeaveMenusFor(New<SubForm>(TYPE_AS_EVENT_SELECT));
        default: return apdat_->RemoveAllMenuForms();
    }
}

bool SubForm::Init_infoMenu() {
    menus_ = {MENU_INFO_MEMBERLIST, MENU_INFO_TOWN, MENU_INFO_INCOME, MENU_INFO_ITEMLIST, MENU_INFO_EQUIPLIST};
    return true;
}

bool SubForm::Update_infoMenu() {
    const std::optional<int> entry = FrameMenu();
    if (!entry) return true;
    switch (*entry) {
        case MENU_INFO_TOWN: return LeaveMenusFor(New<SubForm>(TYPE_INFO_TOWN));
        case MENU_INFO_MEMBERLIST: return LeaveMenusFor(New<SubForm>(TYPE_INFO_MEMBERLIST));
        case MENU_INFO_INCOME: return LeaveMenusFor(New<SubForm>(TYPE_INFO_INCOME));
        case MENU_INFO_ITEMLIST: return LeaveMenusFor(New<SubForm>(TYPE_INFO_ITEM));
        case MENU_INFO_EQUIPLIST: return LeaveMenusFor(New<SubForm>(TYPE_INFO_EQUIP));
        default: return apdat_->RemoveAllMenuForms();
    }
}

bool SubForm::Init_systemMenu() {
    menus_ = {MENU_SAVE, MENU_CONFIG, MENU_TUTORIAL, MENU_RANKING, MENU_EXIT};
    return true;
}

bool SubForm::Update_systemMenu() {
    // With no screen left the application ends.
    if (TakeYes()) return formMan_->RemoveAllForms();
    const std::optional<int> entry = FrameMenu();
    if (!entry) return true;
    switch (*entry) {
        case MENU_SAVE: return LeaveMenusFor(New<SubForm>(TYPE_SAVE));
        case MENU_CONFIG: return LeaveMenusFor(New<SubForm>(TYPE_CONFIG));
        case MENU_TUTORIAL: return LeaveMenusFor(New<SubForm>(TYPE_MANUAL));
        case MENU_RANKING: return LeaveMenusFor(New<RankForm>());
        // Starts on No; a Yes is picked up by TakeYes in a later update.
        case MENU_EXIT: return AskYesNo(u"ゲームを終了します", ANSWER_NO);
        default: return apdat_->RemoveAllMenuForms();
    }
}

bool SubForm::Init_saveMenu() {
    menus_ = {MENU_CONTINUE, MENU_NEWGAME, MENU_DELETE};
    return true;
}

bool SubForm::Update_saveMenu() {
    // result_ still holds the choice made before the question.
    if (TakeYes()) return Pop();
    const std::optional<int> entry = FrameMenu();
    if (!entry) return true;
    switch (*entry) {
        case MENU_CONTINUE: result_ = SLOT_CONTINUE; return Pop();
        // The result is stored before asking. After a No the menu stays open, and the next choice
        // or Back overwrites it.
        case MENU_NEWGAME: result_ = SLOT_NEW_GAME; return AskYesNo(u"今のセーブデータに<br>上書きされます", ANSWER_NO);
        case MENU_DELETE: result_ = SLOT_DELETE; return AskYesNo(u"今のセーブデータは<br>消えてしまいます", ANSWER_NO);
        // Unlike in the other menus, an unknown entry leaves this one open.
        default: return true;
    }
}
