#pragma once

#include "framework/compat/JDate.h"
#include "framework/compat/JTimeZone.h"

// The calendar fields of an instant in a time zone.
class JCalendar {
public:
    static constexpr int YEAR = 1;
    static constexpr int MONTH = 2;  // 0 for January
    static constexpr int DAY_OF_MONTH = 5;
    static constexpr int DAY_OF_YEAR = 6;
    static constexpr int DAY_OF_WEEK = 7;  // 1 for Sunday
    static constexpr int AM_PM = 9;        // 1 from noon on
    static constexpr int HOUR = 10;        // 0 to 11
    static constexpr int HOUR_OF_DAY = 11;
    static constexpr int MINUTE = 12;
    static constexpr int SECOND = 13;
    static constexpr int MILLISECOND = 14;

    // Now, in the device's zone.
    JCalendar() : JCalendar(JTimeZone::GetDefault()) {}
    explicit JCalendar(const JTimeZone& zone) : timezone_(zone) {}
    static JCalendar GetInstance() { return {}; }

    // Keeps that very date, which SetTimeInMillis then changes.
    void SetTime(const Ref<JDate>& date) { date_ = date; }
    void SetTime(const JDate& date) { date_ = New<JDate>(date); }
    void SetTimeInMillis(int64_t millis) { date_->SetTime(millis); }
    int64_t GetTimeInMillis() const { return date_->GetTime(); }
    void SetTimeZone(const JTimeZone& value) { timezone_ = value; }

    // Any field but those above throws NotSupportedException.
    int Get(int field) const;
    bool Equals(const JCalendar& other) const { return GetTimeInMillis() == other.GetTimeInMillis(); }

private:
    Ref<JDate> date_ = New<JDate>();
    JTimeZone timezone_;
};
