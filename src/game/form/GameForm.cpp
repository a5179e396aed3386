// The game screen's life, its states, and the frame that runs its ticks.
#include "game/form/GameForm.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/RecordStore.h"
#include "framework/surface/TouchEvent.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

namespace {

constexpr int PINCH_VALUE_AT_REST = 100 + GameForm::PINCH_SACLE_PADDING / 2;
constexpr int QUEST_QUIT_POPULARITY = 10;

void Toggle(int& flag) {
    flag = flag == 0 ? 1 : 0;
}

void DisposeMapChips(AppData& apdat) {
    if (apdat.resMapChip_) apdat.resMapChip_->Dispose();
    apdat.resMapChip_ = nullptr;
}

// On entry the mirror key is offered only for a facility about to be built: in the other modes the id is the one
// last built, and a building to move is not picked yet.
bool CanMirrorChosenFacility() {
    if (TenantData::tenantBuildMode != TenantData::TBMODE_B_TENANT) return false;
    const int id = TenantData::tenantBuildId;
    // These two ids stand for tools rather than facilities, so they are turned away before the id
    // is used as an index.
    if (id == TenantData::TENANTID_DESTRUCT || id == TenantData::TENANTID_MOVE) return false;
    return world::App().tenantData_[id]->Check(TenantData::FLAG_INVERSION);
}

void GiveUpQuest(AppData& apdat, UserData& udat) {
    udat.Quit_quest();
    apdat.ExecEvent(AppData::EVENT_QUEST_QUIT);
    udat.townPopuarPointStock_ -= QUEST_QUIT_POPULARITY;
    world::ExecEventOnce(AppData::EVENT_QUEST_QUIT_MSG);
    apdat.AddPopupMessage(UserData::PUPID_QUEST_CONTINUE_NOT);
}

}  // namespace

// Indexed by state and then by side, left before right, so the rows must keep the order of the
// STATE_ constants. ChangeState reads a row on each change.
const Table<int, 8, 2> GameForm::softLabels_ = {
    {AppData::SOFT_SAVE, AppData::SOFT_MENU},      // STATE_MAIN
    {AppData::SOFT_NONE, AppData::SOFT_MODORU},    // STATE_BUILD
    {AppData::SOFT_NONE, AppData::SOFT_MODORU},    // STATE_USER
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_BACK
    {AppData::SOFT_CHANGE, AppData::SOFT_MODORU},  // STATE_DUNGEON_SELECT
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_DUNGEON_MOVE
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_CHASE_CHARA
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_CHASE_TENANT
};

GameForm::GameForm() : MyFormBase(FORM_ID) {}

String GameForm::ToString() const {
    return Concat(u"GameForm:", state_, u',', errFunc_, u',', errLine_);
}

bool GameForm::Init() {
    MyFormBase::Init();
    udat_ = &UserData::GetInstance();
    questList_.RemoveAllElements();
    udat_->manyAppearHumanCnt_ = 0;
    questIndex_ = 0;
    menu_ = New<SubForm>(SubForm::TYPE_MAIN_MENU, 0, 25);
    canvas_->DecideKeyState();

    // The old map pictures are disposed of before the new manager takes their place, so entering
    // the screen again doesn't keep both.
    DisposeMapChips(*apdat_);
    apdat_->resMapChip_ = New<ResourceManager>();
    apdat_->resMapChip_->Load(RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_MAPCHIP));

    ChangeState(STATE_MAIN);
    scale_ = 100;
    pinchScaleValue_ = PINCH_VALUE_AT_REST;
    // The callbacks hold a plain pointer to this form, so the offscreen must not outlive it;
    // Finish disposes of it.
    offGameScreen_ = Offscreen::CreateOffscreen(std::bind_front(&GameForm::RenderGameScreen, this),
                                                std::bind_front(&GameForm::StaticRender, this),
                                                std::bind_front(&GameForm::GameScreenLayout, this), 0);
    InitOffscreen();
    ClearScript();
    apdat_->PlayBgmMain();
    app_->SetOrientation(Config::ADMOB_ENABLE ? 0 : apdat_->sysSave_->ints[AppData::SYSSAVEI_SCREEN_ORIENTATION]);
    flg_allDraw = true;
    return true;
}

bool GameForm::Finish() {
    DisposeMapChips(world::App());
    if (offGameScreen_) offGameScreen_->Dispose();
    offGameScreen_ = nullptr;
    JSystem::Gc();
    return true;
}

bool GameForm::Update() {
    if (Config::ADMOB_ENABLE) apdat_->sysSave_->ints[AppData::SYSSAVEI_SCREEN_ORIENTATION] = 1;
    // A subForm_ still set when the form updates is the question about the quest, now answered. It
    // is settled before the ticks run, so they already see the quest continued or given up.
    if (subForm_) SettleQuestContinuation();

    const int64_t start = JSystem::CurrentTimeMillis();
    frame_ = NextCount(frame_);
    const int ticks = CountTicks();
    if (Config::DEBUG_CMD) ReadDeveloperKeys();
    // ToString reports these two. errFunc_ is 1 while the camera and the ticks run and goes back
    // to -1 only when they finish, so an error that breaks out leaves the 1 behind.
    errFunc_ = 1;
    errLine_ = 0;
    // The camera moves once a frame, however many ticks follow, so a faster game doesn't speed up
    // the cursor.
    MoveCamera();
    for (int tick = 0; tick < ticks; ++tick) {
        // A tick that returns true drops the rest of this frame's ticks.
        if (_update(tick)) break;
    }
    errFunc_ = -1;
    proc_time = JSystem::CurrentTimeMillis() - start;
    return true;
}

// The player has answered whether a quest that has run out of time goes on.
void GameForm::SettleQuestContinuation() {
    // Taking the window out of subForm_ as its result is read makes sure that one answer is
    // settled only once. A result of 0 means that the quest goes on.
    const bool goOn = std::exchange(subForm_, nullptr)->result_ == 0;
    int cost = 0;
    // The price of going on is the sum of the joining costs of all who are on the quest: members
    // at 100 and 250 make it 350.
    for (const int id : udat_->joinQuestList_) cost += apdat_->characterData_[id]->questJoinCost_;

    // ChPayMoney is asked only if the player wants to go on, and the money is taken by SubMoney
    // below. Setting the weeks back to 0 gives the quest its time again.
    if (goOn && apdat_->ChPayMoney(cost)) {
        udat_->questActWeekNum_ = 0;
        apdat_->SubMoney(cost, UserData::RECORD_ID_ELSE);
        apdat_->AddPopupMessage(UserData::PUPID_QUEST_CONTINUE);
        return;
    }
    // A player who wanted to go on but couldn't pay is told so, and then loses the quest just like
    // one who declined.
    if (goOn) apdat_->ExecEvent(AppData::EVENT_NONE_MONEY);
    GiveUpQuest(*apdat_, *udat_);
}

int GameForm::CountTicks() const {
    // The developer's keys come first and override the saved speed; 4 wins over 5, and 5 over 6.
    if (Config::DEBUG_CMD || Config::PTW) {
        if (canvas_->CheckKeyState(Canvas::KEY_4)) return 24;
        if (canvas_->CheckKeyState(Canvas::KEY_5)) return 20;
        if (canvas_->CheckKeyState(Canvas::KEY_6)) return 10;
    }
    // The faster speed counts only in the main state, where it runs two ticks a frame. The other
    // states run one.
    return state_ == STATE_MAIN && apdat_->save_->ints[AppData::SAVEI_GAME_SPEED] == 1 ? 2 : 1;
}

void GameForm::ReadDeveloperKeys() {
    if (canvas_->CheckKeyRepeat(Canvas::KEY_1)) Toggle(SHOW_DEBUGDRAW);
    if (canvas_->CheckKeyRepeat(Canvas::KEY_2)) Toggle(SHOW_DEBUGDRAW2);
    if (canvas_->CheckKeyRepeat(Canvas::KEY_3)) Toggle(Map::DISP_ENEMYAREA);
}

void GameForm::MoveCamera() {
    switch (state_) {
        case STATE_MAIN:
        case STATE_BUILD: Camera::GetInstance().Update_pos(); break;
        case STATE_USER:
            // The view follows the displayed human directly, without Update_pos, and keeps its own
            // z. dispHuman_ must be set in this state.
            Camera::camera_spos = Camera::ConvertGlobalToScreen(UserData::dispHuman_->pos_);
            Camera::pos.Set(Camera::camera_spos[0], Camera::camera_spos[1], Camera::pos.z_);
            break;
        case STATE_DUNGEON_SELECT:
        case STATE_DUNGEON_MOVE: CommonSheet(AppData::RESCOM_SEB_FINGER_R)->Frame(); break;
        default: break;
    }
}

void GameForm::ChangeState(int state) {
    // The state's usual keys are set first, so that build mode can replace the left one below with
    // the mirror key.
    SetStateSoftKeys(state);
    state_ = state;
    stateCnt_ = 0;
    Camera::GetInstance().subTenant_ = nullptr;
    // What was last built and the last road belong to the state being left, so they are forgotten
    // on each change, even one to the same state.
    lastBuilt_ = nullptr;
    lastRoad_.reset();
    if (state == STATE_USER) UserData::Set_userPlayerMode();
    if (state == STATE_BUILD) {
        SetBuildBtmMessage(TenantData::TBMODE_HELPMSGS[TenantData::TBMODE_B_TENANT], 0);
        if (CanMirrorChosenFacility()) SetSoftKeys(AppData::SOFT_INVERSION, softLabels_[STATE_BUILD][1]);
        // Comes after the resets above, so the new plan starts with state_ already at STATE_BUILD
        // and nothing left of the last building.
        StartPlan();
        flg_allDraw = true;
    }
}

void GameForm::SetSoftKeys(int left, int right) {
    SetSoftLabel(AppData::softLabels_[left], AppData::softLabels_[right]);
}

void GameForm::SetStateSoftKeys(int state) {
    SetSoftKeys(softLabels_[state][0], softLabels_[state][1]);
}

bool GameForm::OnTouchEvent(TouchEvent& e) {
    // Only the camera area's touches are handled here, and they return false. Touches on other
    // components return true and change nothing.
    if (e.component->id != GameView::ID_CAMERA) return true;
    OnTouchCamera(e.type, e.component->value, e);
    return false;
}

bool GameForm::IsTopFormMain() {
    const Ref<FormBase> top = FormManager::GetInstance().GetTopForm();
    // An empty screen stack counts as no. The camera asks this so that no cursor is drawn while
    // another form lies on top.
    return top && top->GetId() == FORM_ID;
}

void GameForm::SetBuildBtmMessage(const String& str, int cnt) {
    build_btmMessage = str;
    build_btmCnt = cnt;
}

GameScreenLink& GameScreen() {
    // frmGame_ must be set before this is called, as it is dereferenced without a test.
    return *AppData::GetInstance().frmGame_;
}
