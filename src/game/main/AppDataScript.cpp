// What the lines of an event script do.
#include <limits>

#include "framework/app/Dialog.h"
#include "framework/cfg/Config.h"
#include "framework/util/BitUtil.h"
#include "framework/util/Property.h"
#include "framework/util/StringUtil.h"
#include "game/agent/Character2.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/JobData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/form/GameForm.h"
#include "game/form/sub/CameraMoveGoals.h"
#include "game/form/sub/SubForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

namespace {

using TextArgs = AppData::TextArgs;

// The lowest hundred integers stand for the run's integer arguments.
constexpr int FIRST_REFERENCE = std::numeric_limits<int>::min();
constexpr int REFERENCE_NUM = 100;

constexpr int ASEVENT_POPUP_WAIT = 6;

// The facility icons that have a bonus window, and its page for each.
constexpr int BONUS_ICON_FIRST = 2;
constexpr int BONUS_ICON_LAST = 3;

void TellDeveloper(const String& text) {
    if (!Config::DEBUG) return;
    Dialog dialog(Dialog::TYPE_INFO, u"ｴﾗｰ");
    dialog.SetText(text);
    dialog.Show();
}

// Throws when there is no such argument.
int ResolveReference(const Array<int>& argi, int index) {
    if (!argi) {
        TellDeveloper(u"スクリプトの実行に失敗しました。整数引数への参照が null です。");
    } else if (index >= argi.Length()) {
        TellDeveloper(
            Concat(u"スクリプトの実行に失敗しました。整数引数への参照番号が範囲外です。", index, u"/", argi.Length()));
    }
    return argi[index];
}

Array<int> ResolveReferences(const Array<int>& scr, const Array<int>& argi) {
    const Array<int> line = scr.Clone();
    for (int i = 1; i < line.Length(); ++i) {
        if (line[i] < FIRST_REFERENCE + REFERENCE_NUM) line[i] = ResolveReference(argi, line[i] - FIRST_REFERENCE);
    }
    return line;
}

// The texts that the line picks from the string table, or else the run's own.
TextArgs TextsOf(const Array<int>& line, const TextArgs& args) {
    constexpr int FIRST_TEXT = 2;
    if (line.Length() <= FIRST_TEXT) return args;

    String texts;
    for (int i = FIRST_TEXT; i < line.Length(); ++i) {
        const String& entry = EventData::stringTable_[line[i]];
        if (i > FIRST_TEXT) texts += u'\t';
        texts += args ? StringUtil::Replace(entry, *args) : entry;
    }
    return texts;
}

// Lines that open a window and return it

Ref<SubForm> Open(const Ref<SubForm>& window) {
    App().Push(window);
    return window;
}

Ref<SubForm> Open(int type) {
    return Open(New<SubForm>(type));
}

Ref<SubForm> OpenPresent(int type, int objType, int value) {
    const auto window = New<SubForm>(type);
    window->getObjType_ = objType;
    window->getObjValue_ = value;
    return Open(window);
}

Ref<SubForm> OpenThanks(int objType, int value) {
    return OpenPresent(SubForm::TYPE_GET_OBJ_FROM_CHARA, objType, value);
}

Ref<SubForm> OpenAward(int objType, int value = 0) {
    return OpenPresent(SubForm::TYPE_GET_OBJ_FROM_AWARD, objType, value);
}

Ref<SubForm> OpenBossAward(int objType, ArrayView<int> valueByQuestRank) {
    return OpenAward(objType, valueByQuestRank[Village().questRank_]);
}

Ref<SubForm> OpenJobAward(JobData& job) {
    const Ref<SubForm> window = OpenAward(SubForm::ITEMGETTYPE_JOB, job.id_);
    window->getObjValue2_ = job.genderType_ == JobData::GENDER_TYPE_COMMON ? JobData::GENDER_MAN : job.genderType_;
    job.ChangeState(JobData::STATE_FINDED);
    return window;
}

Ref<SubForm> OpenNews(int newsId, const TextArgs& args) {
    Open(SubForm::MakeDialog(AppData::NEWS_ANNOUNCEMENT));
    return Open(SubForm::MakeNews(newsId, args));
}

Ref<SubForm> OpenMedalCeremony() {
    App().ExecEvent(AppData::EVENT_MEDAL_START);
    return Open(SubForm::TYPE_MEDAL_LIST);
}

// A village saved by an earlier version may have met the adventurer at another popularity, or been handed the event by
// another year's news: what it has had does not come again.
Ref<SubForm> IntroduceAdventurer(const Array<int>& line) {
    CharacterData& adventurer = *App().characterData_[line[1]];
    if (adventurer.state_ != BaseData::STATE_UNFINDED) return nullptr;
    const auto window = New<SubForm>(SubForm::TYPE_MANYAPPEAHUMAN);
    window->value1_ = adventurer.id_;
    if (line.Length() > 2) window->value2_ = line[2];
    Open(window);
    adventurer.ChangeState(CharacterData::STATE_FINDED);
    return window;
}

// One that has been held and is over may come again; one that the village still holds does not.
Ref<SubForm> AwardVillageEvent(int asEventId) {
    if (App().asEventData_[asEventId]->state_ == BaseData::STATE_FINDED) return nullptr;
    return OpenAward(SubForm::ITEMGETTYPE_ASEVENT, asEventId);
}

Ref<SubForm> OpenFacilityBonus(const Ref<TenantData>& facility) {
    if (facility->icon_ < BONUS_ICON_FIRST || facility->icon_ > BONUS_ICON_LAST) return nullptr;
    const auto window = New<SubForm>(SubForm::TYPE_TENANT_STREN_BONUS);
    window->value1_ = facility->icon_ - BONUS_ICON_FIRST;
    window->tenantData_ = facility;
    return Open(window);
}

// Lines that return no window

void ChangeMoney(int amount) {
    if (amount < 0) {
        App().SubMoney(-amount, UserData::RECORD_ID_ELSE);
    } else {
        App().AddMoney(amount, UserData::RECORD_ID_ELSE);
        App().AddPopupMessage(UserData::PUPID_GET_MONEY, MyFormBase::YEN(u"G", amount));
    }
}

int& StoryFlags() {
    return App().save_->ints[AppData::SAVEI_FLAG];
}

void FollowFirstAdventurer() {
    AppData& game = App();
    if (game.humans_.IsEmpty()) return;
    game.camera->subPlayer_ = game.humans_.FirstElement();
    game.frmGame_->ChangeState(GameForm::STATE_CHASE_CHARA);
    game.camera->ChangeState(Camera::STATE_CHASE);
}

// What the camera followed or showed, which would take it away again once a glide is over. With nobody followed, the
// bar that names whom the camera follows goes too: the camera would take it down only on its next tick, after the
// talks that come with the move, and until then it would stand empty.
void LetTheCameraGo() {
    Camera& camera = *App().camera;
    camera.subPlayer_ = camera.subMonster_ = nullptr;
    camera.subTenant_ = nullptr;
    Village().SetDispBtmBar(false);
}

void MoveCamera(int windowType) {
    LetTheCameraGo();
    Open(windowType);
}

// The camera glides to the boss, or while none is about to the village's first adventurer, who may have come in at
// the edge of the view, so that the talk that follows leaves either in sight; with neither, or with the one shown in
// sight already, it stays where it is. Sent back to the village, it first lets go of what it followed, and makes for
// the view that a new game opens on.
void ShowPlace(const Array<int>& line) {
    const int place = line.Length() > 1 ? line[1] : EventData::GLIDE_TO_BOSS;
    Int2 goal = {ToInt(Camera::pos.GetX()), ToInt(Camera::pos.GetY())};
    if (place == EventData::GLIDE_TO_VILLAGE) {
        LetTheCameraGo();
        goal = {ToInt(Camera::START_POS.x_), ToInt(Camera::START_POS.y_)};
    } else {
        const Ref<Character2> boss =
            FindFirst(App().monsters_, [](const Character2& monster) { return monster.Check(Character2::FLG_BOSS); });
        const Ref<Character2> shown = boss ? boss : App().humans_.IsEmpty() ? nullptr : App().humans_.FirstElement();
        if (shown && !InSightClearOfTheTalk(shown->screen_pos_)) goal = ClearOfTheTalk(shown->screen_pos_);
    }
    if (App().frmGame_) App().frmGame_->cameraMoveGoalSpos = goal;
    Open(SubForm::TYPE_CAMERAMOVE_MA);
}

void UnlockVillageEvent(AsEventData& event) {
    if (event.state_ == AsEventData::STATE_FINDED) return;
    event.ChangeState(AsEventData::STATE_FINDED);
    world::ExecEventOnce(AppData::EVENT_FIRST_ASEVENT_DISCOVER, event.name_);
    if (!App().ChExistPopup(UserData::PUPID_ASEVENT)) {
        App().AddPopupMessage(UserData::PUPID_ASEVENT, event.name_, ASEVENT_POPUP_WAIT);
    }
}

void UnlockFacility(TenantData& facility) {
    if (IsFound(facility)) return;
    facility.new_ = true;
    facility.state_ = TenantData::STATE_HAVE;
    facility.stateCnt_ = 0;
    if (!App().ChExistPopup(UserData::PUPID_TENANT)) App().AddPopupMessage(UserData::PUPID_TENANT, facility.name_);
}

void PleaseEveryone(int amount) {
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (IsFound(*adventurer)) adventurer->AddNicoNico(amount);
    }
    App().AddPopupMessage(UserData::PUPID_GET_NICONICO, Concat(amount));
}

void ReleasePopularityStock() {
    Village().AddTownPopularPoint(Village().townPopuarPointStock_, true, UserData::TPPID_EVENT_STOCK);
    Village().townPopuarPointStock_ = 0;
}

void GiveMedal() {
    ++Village().medalNum_;
    App().AddPopupMessage(UserData::PUPID_GET_MEDAL);
}

void OpenShop() {
    Village().OnEventFlg(UserData::EVENTFLG_SHOP);
    App().ExecEvent(AppData::EVENT_SHOP_OPEN1);
    Open(SubForm::TYPE_SHOPPING_TOP);
    App().ExecEvent(AppData::EVENT_SHOP_OPEN2);
    App().AddPopupMessage(UserData::PUPID_ADD_SHOP);
}

}  // namespace

Ref<SubForm> AppData::ExecuteScript(const Array<int>& scr, bool /*popup*/, const TextArgs& args, const Array<int>& argi,
                                    const EventScript& /*script*/) {
    const Array<int> line = ResolveReferences(scr, argi);
    switch (line[0]) {
        case EventData::SCR_MONEY: ChangeMoney(line[1]); break;
        case EventData::SCR_EVENT: return ExecEvent(line[1], args, argi);
        case EventData::SCR_TALK: return Open(SubForm::MakeTalkForm(line[1], TextsOf(line, args)));
        case EventData::SCR_TALK_CHARA: return Open(SubForm::MakeTalkForm(line[1], args, line[2], line[3]));
        case EventData::SCR_NEWS: return OpenNews(line[1], args);
        case EventData::SCR_EVTMSG: return Open(SubForm::MakeEvent(eventMsgs_[line[1]], TextsOf(line, args)));
        case EventData::SCR_WAIT: return Open(SubForm::MakeWait(line[1]));
        case EventData::SCR_FLAG_ON: StoryFlags() = BitUtil::On(StoryFlags(), line[1]); break;
        case EventData::SCR_FLAG_OFF: StoryFlags() = BitUtil::Off(StoryFlags(), line[1]); break;
        case EventData::SCR_DUNGEON_SELECT: frmGame_->StartDungeonStart(0); break;
        case EventData::SCR_BOSS_APPEAR: ShowPlace(line); break;
        case EventData::SCR_FIRST_CHARA: FollowFirstAdventurer(); break;
        case EventData::SCR_FIRST_MAA: MoveCamera(SubForm::TYPE_CAMERAMOVE_MAA); break;
        case EventData::SCR_FIRST_DUNGEON: MoveCamera(SubForm::TYPE_CAMERAMOVE_DUNGEON); break;
        case EventData::SCR_MEALCENEMONY: return OpenMedalCeremony();
        case EventData::SCR_RANKUP: return Open(SubForm::TYPE_AS_RANKUP_TOWN_AUTO);
        case EventData::SCR_ASEVENT_GENERIC: UnlockVillageEvent(*asEventData_[line[1]]); break;
        case EventData::SCR_ALL_NICONICO_UP: PleaseEveryone(line[1]); break;
        case EventData::SCR_TENANT: UnlockFacility(*tenantData_[line[1]]); break;
        case EventData::SCR_CHARA: return IntroduceAdventurer(line);
        case EventData::SCR_TOWNPOPULAR_STOCK: ReleasePopularityStock(); break;
        case EventData::SCR_TOWNPOPULAR: udat_->AddTownPopularPoint(line[1], true, UserData::TPPID_EVENT); break;
        case EventData::SCR_THANKS_TENANT: return OpenThanks(SubForm::ITEMGETTYPE_TENANT, line[1]);
        case EventData::SCR_THANKS_WEAPON: return OpenThanks(SubForm::ITEMGETTYPE_WEAPON, line[1]);
        case EventData::SCR_THANKS_ARMOUR: return OpenThanks(SubForm::ITEMGETTYPE_ARMOUR, line[1]);
        case EventData::SCR_THANKS_ACCESSORY: return OpenThanks(SubForm::ITEMGETTYPE_ACCESSORY, line[1]);
        case EventData::SCR_THANKS_ITEM: return OpenThanks(SubForm::ITEMGETTYPE_ITEM, line[1]);
        case EventData::SCR_MEDAL: GiveMedal(); break;
        case EventData::SCR_GET_TENANTMOVE: return OpenAward(SubForm::ITEMGETTYPE_TENANTMOVE);
        case EventData::SCR_GET_JOB_AWARD: return OpenJobAward(*jobData_[line[1]]);
        case EventData::SCR_GET_MEDAL_AWARD: return OpenAward(SubForm::ITEMGETTYPE_MEDAL);
        case EventData::SCR_GET_ASEVENT_AWARD: return AwardVillageEvent(line[1]);
        case EventData::SCR_GET_TENANT_AWARD: return OpenAward(SubForm::ITEMGETTYPE_TENANT, line[1]);
        case EventData::SCR_TP_LOCKOFF: return Open(SubForm::TYPE_TP_LOCKOFF);
        case EventData::SCR_ADD_SHOP: OpenShop(); break;
        case EventData::SCR_TAX_INCOME: return Open(SubForm::TYPE_TAX_INCOME);
        case EventData::SCR_GET_MONEY_AWARD:
            return OpenBossAward(SubForm::ITEMGETTYPE_MONEY, UserData::BOSS_CLEAR_MONEY);
        case EventData::SCR_GET_TPOINT_AWARD:
            return OpenBossAward(SubForm::ITEMGETTYPE_TOWNPOINT, UserData::BOSS_CLEAR_TPOINT);
        case EventData::SCR_TENANT_BONUS: return OpenFacilityBonus(tenantData_[line[1]]);
        default: break;  // SCR_ADVERTISE too, and SCR_DELAY, which only means something within a script
    }
    return nullptr;
}
