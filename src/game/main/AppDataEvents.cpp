// Scripted events: their trigger terms, their start, and the run of a script up to its next pause.
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/PopularBonus.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/world/DelayEvent.h"

namespace {

// The elements of a term line. TERM_EVENT has the event's id before its bounds.
constexpr int TERM_NEGATE = 0;
// A line is the negation flag, the code and then the arguments. {0, TERM_YEAR, 3, 5} holds from
// the third to the fifth year, for which the save has 2 to 4.
constexpr int TERM_CODE = 1;
constexpr int TERM_ARGUMENTS = 2;

// A delay id is the first id of the script's table plus the position of its record.
constexpr int DELAY_ID_EVENT = 0;
// Each table has a range of 1000 ids, so it must not outgrow that or its ids run into the next
// range. Tenant record 12 has the id 2012.
constexpr int DELAY_ID_BONUS = 1000;
constexpr int DELAY_ID_TENANT = 2000;
constexpr int DELAY_ID_END = 3000;

// Terms count the calendar from 1.
int64_t TermValue(const Property& save, int code) {
    switch (code) {
        case EventData::TERM_MONEY: return save.lngs[AppData::SAVEL_MONEY];
        case EventData::TERM_YEAR: return save.ints[AppData::SAVEI_YEAR] + 1;
        case EventData::TERM_MONTH: return save.ints[AppData::SAVEI_MONTH] + 1;
        case EventData::TERM_WEEK: return save.ints[AppData::SAVEI_WEEK] + 1;
        // A code without a value is compared as 0.
        default: return 0;
    }
}

// The lower bound stands at `first` and the upper one after it, as far as the line is that long.
bool IsWithinBounds(int64_t value, const Array<int>& term, int first) {
    // Both bounds are inclusive, and a missing one does not limit. A line that ends after the
    // lower bound is open upwards.
    if (term.Length() > first && value < term[first]) return false;
    return term.Length() <= first + 1 || value <= term[first + 1];
}

bool TermHolds(const AppData& game, const Array<int>& term) {
    switch (const int code = term[TERM_CODE]) {
        // Never holds by itself, so a negated line of this code always does.
        case EventData::TERM_NG: return false;
        case EventData::TERM_EVENT:
            // The event must have been started at least once. Bounds after the id are compared
            // with 0, not with the count.
            return game.CheckAlreadyEvent(term[TERM_ARGUMENTS]) && IsWithinBounds(0, term, TERM_ARGUMENTS + 1);
        default: return IsWithinBounds(TermValue(*game.save_, code), term, TERM_ARGUMENTS);
    }
}

// -1 when the script belongs to no record of the table.
template <class Record>
int FindScript(const Array<Ref<Record>>& table, const EventScript& script) {
    for (int i = 0; i < table.Length(); ++i) {
        // Tables may have empty places, which are passed over; the first match wins.
        if (table[i] && table[i]->execsScript_ == script) return i;
    }
    return -1;
}

void SetSpeaker(SubForm& window, int talkCharaType, int talkCharaIndex) {
    // A speaker that the window already has stays; only an unset one is filled in. The character
    // data below is set in either case.
    if (window.humanCharaIndex_ == -1) {
        window.humanCharaType_ = talkCharaType;
        window.humanCharaIndex_ = talkCharaIndex;
    }
    if (talkCharaType == SubForm::TALK_TYPE_CHARA) {
        window.charaData_ = AppData::GetInstance().characterData_[talkCharaIndex];
    }
}

}  // namespace

bool AppData::CheckTermScript(const EventScript& terms) const {
    // All lines must hold, so an empty script of terms is met.
    for (const Array<int>& term : terms) {
        if (!CheckTermScript(term)) return false;
    }
    return true;
}

bool AppData::CheckTermScript(const Array<int>& term) const {
    // Comparing with the flag flips the result when the flag is 1.
    return TermHolds(*this, term) != (term[TERM_NEGATE] == 1);
}

bool AppData::CheckAlreadyEvent(int id) const {
    // An unknown id counts as an event that has not happened.
    return IsIndexOf(id, eventData_.Length()) && eventNum_[id] > 0;
}

Ref<SubForm> AppData::ExecEvent(int id, const TextArgs& args, const Array<int>& argi) {
    if (!IsIndexOf(id, eventData_.Length()) || !eventData_[id]) return nullptr;
    // Without arguments of its own, the event's texts get the name from the save.
    const String texts = args ? *args : save_->strs[SAVES_NAME];
    // Counted before the script runs, so terms that are checked during it already see the event as
    // having happened. An event with an empty script counts too.
    ++eventNum_[id];

    const EventScript script = eventData_[id]->execsScript_;
    if (!script || script.Length() == 0) Log::Info(Concat(u"ID[", id, u"] のイベントは存在しません"));
    return ExecuteScript(script, true, texts, argi, 0);
}

Ref<SubForm> AppData::ExecuteScript(const EventScript& script, bool popup, const TextArgs& args, const Array<int>& argi,
                                    int line, int talkCharaType, int talkCharaIndex) {
    Ref<SubForm> window;
    // Runs from `line` to the end or to the first delay. The caller gets what the last executed
    // line returned, and a missing script gives no window.
    while (script && line < script.Length()) {
        const Array<int>& scr = script[line++];
        if (scr[0] == EventData::SCR_DELAY) {
            const int hour = scr.Length() > 2 ? scr[2] : -1;
            const int rideChara = save_->ints[SAVEI_RIDE_TALK_CHARA];
            delayEvents_.AddElement(
                New<DelayEvent>(GetDelayId(script), line, scr[1], hour, rideChara, args.value_or(u""), argi));
            break;
        }
        window = ExecuteScript(scr, popup, args, argi, script);
        if (window && talkCharaIndex != -1) SetSpeaker(*window, talkCharaType, talkCharaIndex);
    }
    return window;
}

int AppData::GetDelayId(const EventScript& script) const {
    // The tables are searched in the order of their id ranges, so a script found in two of them
    // gets the id of the earlier one.
    if (const int i = FindScript(eventData_, script); i != -1) return DELAY_ID_EVENT + i;
    if (const int i = FindScript(popularBonus_, script); i != -1) return DELAY_ID_BONUS + i;
    if (const int i = FindScript(tenantData_, script); i != -1) return DELAY_ID_TENANT + i;
    Log::Info(u"getDelayId:-1");
    return -1;
}

bool AppData::IsDelayIdOfTables(int delayId) const {
    if (delayId < DELAY_ID_EVENT || delayId >= DELAY_ID_END) return true;  // names no script of a table
    // The highest range is tested first, so each following test needs only its lower limit.
    if (delayId >= DELAY_ID_TENANT) return delayId - DELAY_ID_TENANT < tenantData_.Length();
    if (delayId >= DELAY_ID_BONUS) return delayId - DELAY_ID_BONUS < popularBonus_.Length();
    return delayId < eventData_.Length();
}

EventScript AppData::GetDelayScript(int delayId) const {
    // An id outside the ranges gives no script, which ExecuteScript takes as nothing to run.
    // Inside them the position is not checked here, so the id has to pass IsDelayIdOfTables first.
    // Id 1007 is the popularity bonus at position 7.
    if (delayId < DELAY_ID_EVENT || delayId >= DELAY_ID_END) return nullptr;
    if (delayId >= DELAY_ID_TENANT) return tenantData_[delayId - DELAY_ID_TENANT]->execsScript_;
    if (delayId >= DELAY_ID_BONUS) return popularBonus_[delayId - DELAY_ID_BONUS]->execsScript_;
    return eventData_[delayId]->execsScript_;
}
