// Money, the calendar and the time of day.
#include "framework/util/Property.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"

namespace {

constexpr int HOUR = 3600;  // seconds
constexpr int DAY = 24 * HOUR;
constexpr int WEEK_DAYS = 7;
constexpr int YEAR_MONTHS = 12;
constexpr int FRAME_MILLIS = 50;

}  // namespace

int64_t AppData::AddMoney(int add, int recordId) {
    const int64_t money = save_->lngs[SAVEL_MONEY] += add;
    udat_->RecordAddMoney(recordId, add);
    if (save_->ints[SAVEI_ENDING] == 0 && money > GetMoneyHighScore()) {
        sysSave_->strs[SYSSAVES_MONEY_HIGHSCORE_NAME] = save_->strs[SAVES_NAME];
        SetMoneyHighScore(money);
    }
    return money;
}

int64_t AppData::SubMoney(int sub, int recordId) {
    const int64_t money = save_->lngs[SAVEL_MONEY] -= sub;
    udat_->RecordSubMoney(recordId, sub);
    return money;
}

bool AppData::ChPayMoney(int cost) const {
    return save_->lngs[SAVEL_MONEY] >= cost;
}

// Spring, season 0, begins with the third month; winter spans the turn of the year.
int AppData::GetSeason(int month) {
    return month >= 2 && month <= 10 ? (month - 2) / 3 : 3;
}

int AppData::GetSeason() const {
    return GetSeason(save_->ints[SAVEI_MONTH]);
}

// `day` counts weeks. The result wraps from the year 74 on.
int AppData::DateToTime(int year, int month, int day, int time) {
    return static_cast<int>(static_cast<int64_t>(DateToDays(year, month, day)) * DAY + time);
}

int AppData::DateToDays(int year, int month, int week) {
    return ((year * YEAR_MONTHS + month) * ONE_DAY_WEEK + week) * WEEK_DAYS;
}

int AppData::FrameToMilliSecond(int frame) {
    return frame * FRAME_MILLIS;
}

// A month passes as one day that begins at noon.
int AppData::GetTime(int week, int time) {
    return (week % ONE_DAY_WEEK * (DAY / ONE_DAY_WEEK) + time / ONE_DAY_WEEK + 12 * HOUR) % DAY;
}

bool AppData::CheckTimeZone(int time, int start, int end) {
    return end < start ? time >= start || time < end : time >= start && time < end;
}

bool AppData::CheckNightTime(int time) {
    return CheckTimeZone(time, 20 * HOUR, 6 * HOUR);
}

bool AppData::CheckSleepingTime(int time) {
    return CheckTimeZone(time, 22 * HOUR, 5 * HOUR);
}
