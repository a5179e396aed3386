// One tick of the game screen: the work of its state, and what follows in every state.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/sub/SubForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/DelayEvent.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using world::App;

namespace {

// A village in debt is told to sell items from this year on, once it holds so many.
constexpr int SELL_HINT_YEAR = 3;
constexpr int SELL_HINT_ITEMS = 20;

// The camera's glide slows down between these distances, from the longest step to the shortest. All in pixels.
constexpr float GLIDE_FAR = 150;
constexpr float GLIDE_NEAR = 10;
constexpr float GLIDE_LONGEST = 26;
constexpr float GLIDE_SHORTEST = 5;

int CountItemsHeld() {
    int count = 0;
    for (const Ref<ItemData>& item : Select(App().itemData_, IsFound)) count += item->haveNum_;
    return count;
}

void RunDebtEvents() {
    AppData& apdat = App();
    if (apdat.save_->lngs[AppData::SAVEL_MONEY] >= 0) return;
    if (!apdat.CheckAlreadyEvent(AppData::EVENT_MONEY_MINUS)) {
        apdat.ExecEvent(AppData::EVENT_MONEY_MINUS);
    } else if (!apdat.CheckAlreadyEvent(AppData::EVENT_MONEY_MINUS_ITEM20) &&
               apdat.save_->ints[AppData::SAVEI_YEAR] >= SELL_HINT_YEAR && CountItemsHeld() >= SELL_HINT_ITEMS) {
        apdat.ExecEvent(AppData::EVENT_MONEY_MINUS_ITEM20);
    }
}

// The events that may start, by slot. Of an event's terms only those on the money change while the calendar's week,
// the event counters and the table stay as they are; the others are weighed once for all the ticks in between, and an
// event that fails one of them is left out until then. Every term of an event that is not left out is still weighed
// each tick, in order, so a tick starts the event that a walk of the whole table would.
class DueEventSlots {
public:
    // Slots of eventData_ in table order; an event that is not among them cannot start this tick.
    const std::vector<int>& Current(const AppData& game) {
        if (!IsCurrent(game)) Rebuild(game);
        return slots_;
    }

private:
    static FixedArray<int, 3> Calendar(const Property& save) {
        return {save.ints[AppData::SAVEI_YEAR], save.ints[AppData::SAVEI_MONTH], save.ints[AppData::SAVEI_WEEK]};
    }

    bool IsCurrent(const AppData& game) const {
        if (!(table_ == game.eventData_) || Calendar(*game.save_) != calendar_) return false;
        if (!std::ranges::equal(game.eventNum_, counts_)) return false;
        for (int i = 0; i < table_.Length(); ++i) {
            const Ref<EventData>& event = table_[i];
            if (!(event == records_[static_cast<size_t>(i)])) return false;
            if (event && !(event->termsScript_ == terms_[static_cast<size_t>(i)])) return false;
        }
        return true;
    }

    // A line whose outcome cannot change before the key does; a malformed one is left to the tick's own check, which
    // fails on it as the walk of the whole table would.
    static bool IsSettled(const Array<int>& line) {
        if (!line || line.Length() < 2) return false;
        const int code = line[1];
        return code != EventData::TERM_MONEY && (code != EventData::TERM_EVENT || line.Length() > 2);
    }

    static bool MayStart(const AppData& game, const EventData& event) {
        if (game.CheckAlreadyEvent(event.id_)) return false;
        if (!event.termsScript_) return true;
        return std::ranges::all_of(event.termsScript_, [&game](const Array<int>& line) {
            return !IsSettled(line) || game.CheckTermScript(line);
        });
    }

    void Rebuild(const AppData& game) {
        table_ = game.eventData_;
        calendar_ = Calendar(*game.save_);
        counts_.assign(game.eventNum_.begin(), game.eventNum_.end());
        records_.clear();
        terms_.clear();
        slots_.clear();
        for (int i = 0; i < table_.Length(); ++i) {
            const Ref<EventData>& event = table_[i];
            records_.push_back(event);
            terms_.push_back(event ? event->termsScript_ : nullptr);
            if (event && MayStart(game, *event)) slots_.push_back(i);
        }
    }

    // The key: what the settled terms read.
    Array<Ref<EventData>> table_;
    FixedArray<int, 3> calendar_{};
    std::vector<int> counts_;
    std::vector<Ref<EventData>> records_;
    std::vector<EventScript> terms_;

    std::vector<int> slots_;
};

// The first event that has never run and whose terms hold; false when there is none.
bool RunDueEvent() {
    AppData& apdat = App();
    if (!apdat.save_ || !apdat.eventData_ || !apdat.eventNum_) {
        for (const Ref<EventData>& event : apdat.eventData_) {
            if (!event || apdat.CheckAlreadyEvent(event->id_) || !apdat.CheckTermScript(event->termsScript_)) continue;
            apdat.ExecEvent(event->id_);
            return true;
        }
        return false;
    }
    static DueEventSlots dueSlots;
    for (const int slot : dueSlots.Current(apdat)) {
        const Ref<EventData>& event = apdat.eventData_[slot];
        if (apdat.CheckAlreadyEvent(event->id_) || !apdat.CheckTermScript(event->termsScript_)) continue;
        apdat.ExecEvent(event->id_);
        return true;
    }
    return false;
}

// Counts the paused scripts down as far as the first that is due; false when none is.
bool ResumeDueScript() {
    AppData& apdat = App();
    for (int i = 0; i < apdat.delayEvents_.Size(); ++i) {
        const Ref<DelayEvent> paused = apdat.delayEvents_.ElementAt(i);
        if (--paused->wait_ > 0) continue;
        apdat.delayEvents_.RemoveElementAt(i);
        apdat.save_->ints[AppData::SAVEI_RIDE_TALK_CHARA] = paused->rideChara_;
        apdat.ExecuteScript(apdat.GetDelayScript(paused->delayId_), true, paused->args_, paused->argi_, paused->line_);
        return true;
    }
    return false;
}

// `chara` is null for an adventurer who was found through their home.
Ref<SubForm> MakeAdventurerWindow(const Ref<CharacterData>& charaData, const Ref<Character2>& chara) {
    const auto window = New<SubForm>(SubForm::TYPE_CHARA_INFO);
    window->chara_ = chara;
    window->charaData_ = charaData;
    window->charaInfoChase = SubForm::CHARAINFO_CHASE_OK;
    return window;
}

Ref<SubForm> MakeMonsterWindow(const Character2& monster) {
    const auto window = New<SubForm>(SubForm::TYPE_MONSTER_INFO);
    window->monsterData_ = monster.GetMonsterData();
    return window;
}

Ref<SubForm> MakeFacilityWindow(int type, const Ref<Tenant>& tenant) {
    const auto window = New<SubForm>(type);
    window->tenant_ = tenant;
    window->tenantData_ = tenant->GetTenantData();
    return window;
}

// The event that explains a kind of facility when the player first looks at one.
std::optional<int> FirstVisitEvent(const TenantData& kind) {
    if (kind.type_ == TenantData::TYPE_RESIDENT) return AppData::EVENT_FIRST_TENANT_RESIDENT;
    if (kind.role_ == TenantData::ROLE_INN) return AppData::EVENT_FIRST_TENANT_INN;
    switch (kind.distinctionIndex_) {
        case TenantData::DISTINCTION_WEAPON: return AppData::EVENT_FIRST_TENANT_WEAPON;
        case TenantData::DISTINCTION_ARMOUR: return AppData::EVENT_FIRST_TENANT_ARMOUR;
        case TenantData::DISTINCTION_ACCESSORY: return AppData::EVENT_FIRST_TENANT_ACCESSORY;
        default: return std::nullopt;
    }
}

void ShootFrom(const Ref<Character2>& human) {
    Ref<Character2> target = human->GetNearEnemy2();
    if (!target && App().monsters_.IsEmpty()) return;
    if (!target) target = PickRandom(App().monsters_.AsVector());
    human->direct_ = Character2::GetDirect(human, target);
    MissibleObj::RegistMissibleObj(MissibleObj::TYPE_ARROW, human, target);
}

void PlaceAt(Vector3D& point, Int2 screenPos) {
    point.Set(screenPos[0], screenPos[1], point.z_);
}

float GlideStep(float distance) {
    if (distance < GLIDE_NEAR) return GLIDE_SHORTEST;
    if (distance > GLIDE_FAR) return GLIDE_LONGEST;
    return GLIDE_SHORTEST + (distance - GLIDE_NEAR) * (GLIDE_LONGEST - GLIDE_SHORTEST) / (GLIDE_FAR - GLIDE_NEAR);
}

// Moves the camera and the cursor one step towards a screen position; true when they have arrived.
bool GlideTo(Int2 goal) {
    const float dx = goal[0] - Camera::pos.x_;
    const float dy = goal[1] - Camera::pos.y_;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = GlideStep(distance);
    if (distance < step) {
        PlaceAt(Camera::pos, goal);
        PlaceAt(Camera::cursor_pos, goal);
        return true;
    }
    Vector3D& velocity = Camera::GetInstance().v;
    velocity.Set(step * dx / distance, step * dy / distance, 0);
    Camera::pos.Add(velocity);
    Camera::cursor_pos.Add(velocity);
    return false;
}

}  // namespace

bool GameForm::_update(int /*frameCount*/) {
    stateCnt_ = NextCount(stateCnt_);
    if (Config::DEBUG_CMD && canvas_->CheckKeyPulse(Canvas::KEY_0)) {
        formMan_->Push(New<DebugForm>());
        return true;
    }
    apdat_->UpdateEffect();

    const bool ticksWorld = state_ == STATE_MAIN || state_ == STATE_USER;
    const TickEnd end = TickState();
    const bool lastTick = end == TickEnd::Tail ? FinishTick(ticksWorld) : end == TickEnd::NextFrame;
    worldWindow_ = nullptr;
    return lastTick;
}

GameForm::TickEnd GameForm::TickState() {
    switch (state_) {
        case STATE_MAIN: return TickMain();
        case STATE_BUILD: return TickBuild();
        case STATE_USER: return TickUser();
        case STATE_DUNGEON_SELECT: return TickQuestBoard();
        case STATE_DUNGEON_MOVE: return TickQuestGlide();
        case STATE_CHASE_CHARA: return TickChaseChara();
        case STATE_CHASE_TENANT: return TickChaseTenant();
        default: return TickEnd::Tail;
    }
}

bool GameForm::FinishTick(bool worldTicked) {
    apdat_->UpdatePopupMessage();
    UserData::Update_effectBtmBar();
    if (apdat_->IsPushSoftLabel(AppData::SOFT_MENU)) {
        Camera::GetInstance().subQuest_ = nullptr;
        PushPlayerWindow(menu_);
        return true;
    }
    if (state_ != STATE_MAIN) return false;

    // The clock also runs in a tick that has only just come back to the main state, and must not pass the settlement.
    if (!worldTicked && UserData::IsSettlementTick(udat_->monthCnt_) &&
        udat_->monthWindowState_ == UserData::MWSTATE_NOTDISP) {
        udat_->UpdateMonthWindow(udat_->monthCnt_);
    }
    ProgressTime(AppData::FRAME_TIME1, 0);
    return false;
}

GameForm::TickEnd GameForm::OpenWindow(const Ref<SubForm>& window) {
    PushPlayerWindow(window);
    return TickEnd::NextFrame;
}

void GameForm::PushPlayerWindow(const Ref<FormBase>& window) {
    formMan_->Push(worldWindow_ ? worldWindow_ : RefOf<FormBase>(*this), window);
}

GameForm::TickEnd GameForm::TickMain() {
    if (stateCnt_ == 1) flg_allDraw = true;
    RunDebtEvents();
    if (RunDueEvent() || ResumeDueScript()) return TickEnd::NextTick;
    udat_->Update();
    if (const Ref<FormBase> top = formMan_->GetTopForm(); top != this) worldWindow_ = top;

    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return ActOnSelection();
    if (apdat_->IsPushSoftLabel(AppData::SOFT_MENU)) return OpenWindow(menu_);
    if (apdat_->IsPushSoftLabel(AppData::SOFT_SAVE)) return OpenWindow(New<SubForm>(SubForm::TYPE_SAVE));
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::ActOnSelection() {
    Camera& camera = Camera::GetInstance();
    if (const Ref<Character2> human = camera.subPlayer_) {
        // The first press follows the adventurer, the second opens their window.
        if (camera.state_ != Camera::STATE_NORMAL) {
            return OpenWindow(MakeAdventurerWindow(human->GetCharacterData(), human));
        }
        ChangeState(STATE_CHASE_CHARA);
        camera.state_ = Camera::STATE_CHASE;
        return TickEnd::Tail;
    }
    if (camera.subMonster_) return OpenWindow(MakeMonsterWindow(*camera.subMonster_));
    if (const Ref<Tenant> tenant = camera.subTenant_) return ActOnFacility(tenant);
    if (const Ref<Quest> quest = camera.subQuest_) return ActOnQuestMarker(quest);
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::ActOnFacility(const Ref<Tenant>& tenant) {
    const Ref<TenantData> kind = tenant->GetTenantData();
    if (kind->isLvUp_) return OpenWindow(MakeFacilityWindow(SubForm::TYPE_TENANT_LVUP_ANIME, tenant));
    if (tenant->state_ == Tenant::STATE_BUILD) return TickEnd::Tail;
    if (kind->type_ == TenantData::TYPE_MYHOME && tenant->myHomeCharaDataId_ != -1) {
        return OpenWindow(MakeAdventurerWindow(apdat_->characterData_[tenant->myHomeCharaDataId_], nullptr));
    }
    if (const std::optional<int> event = FirstVisitEvent(*kind)) world::ExecEventOnce(*event);
    return OpenWindow(MakeFacilityWindow(SubForm::TYPE_TENANT_INFO, tenant));
}

GameForm::TickEnd GameForm::ActOnQuestMarker(const Ref<Quest>& quest) {
    if (udat_->selectQuest_) {
        apdat_->ExecEvent(AppData::EVENT_QUEST_SELECTING, udat_->selectQuest_->GetQuestData()->GetName());
        PushPlayerWindow(New<SubForm>(SubForm::TYPE_QUEST_GATHERLIST_SELECTING));
    } else if (const Ref<Quest> offered = FindByUid(apdat_->quests_, quest->uid_)) {
        StartDungeonStart(apdat_->quests_.IndexOf(offered));
    }
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::TickUser() {
    udat_->Update();
    udat_->Update_userPlayerMode();
    UserData::dispHuman_->Update();
    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) ShootFrom(UserData::dispHuman_);
    else if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) ChangeState(STATE_MAIN);
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::TickQuestBoard() {
    const int count = questList_.Size();
    const int shown = questIndex_;
    if (canvas_->CheckKeyRepeat(Canvas::KEY_LEFT)) questIndex_ = Mod(count + questIndex_ - 1, count);
    if (canvas_->CheckKeyRepeat(Canvas::KEY_RIGHT)) questIndex_ = Mod(count + questIndex_ + 1, count);
    if (questIndex_ != shown) ChangeState(STATE_DUNGEON_MOVE);

    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        const Ref<Quest> quest = questList_.ElementAt(questIndex_);
        if (!apdat_->ChPayMoney(quest->GetQuestData()->cost_)) {
            apdat_->ExecEvent(AppData::EVENT_NONE_MONEY);
            return TickEnd::NextTick;
        }
        const auto window = New<SubForm>(SubForm::TYPE_QUEST_GATHER);
        window->quest_ = quest;
        Push(window);
    } else if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) {
        // Back to where the board was opened: a marker on the map, or the quest list.
        ChangeState(STATE_MAIN);
        Camera& camera = Camera::GetInstance();
        if (camera.subQuest_) {
            camera.Update_pos();
            camera.subQuest_ = nullptr;
        } else {
            Push(New<SubForm>(SubForm::TYPE_QUEST_SELECT));
        }
    } else if (apdat_->IsPushSoftLabel(AppData::SOFT_CHANGE)) {
        ChangeState(STATE_MAIN);
        Push(New<SubForm>(SubForm::TYPE_QUEST_SELECT));
    }
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::TickQuestGlide() {
    const Int2 address = questList_[questIndex_]->address_;
    const Int2 cell = Map::MAPCHIP_SPOS[address[1]][address[0]];
    Camera::camera_spos = {cell[0] + 30, cell[1] - 5};
    if (GlideTo(Camera::camera_spos)) ChangeState(STATE_DUNGEON_SELECT);
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::TickChaseChara() {
    const Ref<Character2> human = Camera::GetInstance().subPlayer_;
    if (!human) {
        ChangeState(STATE_MAIN);
        return TickEnd::NextTick;
    }
    PlaceAt(Camera::cursor_pos, human->screen_pos_);
    if (GlideTo(human->screen_pos_)) ChangeState(STATE_MAIN);
    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        ChangeState(STATE_MAIN);
        return OpenWindow(MakeAdventurerWindow(human->GetCharacterData(), human));
    }
    UserData::cntDispBtmBar = NextCount(UserData::cntDispBtmBar);
    return TickEnd::Tail;
}

GameForm::TickEnd GameForm::TickChaseTenant() {
    const Ref<Tenant> tenant = Camera::GetInstance().subTenant_;
    if (!tenant) {
        ChangeState(STATE_MAIN);
        return TickEnd::NextTick;
    }
    if (GlideTo(tenant->GetCenterSpos())) ChangeState(STATE_MAIN);
    return TickEnd::Tail;
}
