#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

/// While false, no time counts as daylight time.
extern bool g_bUseDST;

/// A moment, as seconds since 1970 UTC, seen in the time zone that the device had at first use.
class ZQCTime {
public:
    /// The year 0 of a calendar record.
    static constexpr int kFirstYear = 1900;

    explicit ZQCTime(int64_t seconds) : m_seconds(seconds) {}

    /// From local time; the month counts from 1.
    ZQCTime(int year, int month, int day, int hour, int minute, int second);

    int64_t GetTime() const { return m_seconds; }
    int GetYear() const { return LocalTime(m_seconds).tm_year + kFirstYear; }
    int GetMonth() const { return LocalTime(m_seconds).tm_mon + 1; }
    int GetDay() const { return LocalTime(m_seconds).tm_mday; }
    int GetHour() const { return LocalTime(m_seconds).tm_hour; }
    int GetMinute() const { return LocalTime(m_seconds).tm_min; }
    int GetSecond() const { return LocalTime(m_seconds).tm_sec; }
    /// 1 is Sunday.
    int GetDayOfWeek() const { return LocalTime(m_seconds).tm_wday + 1; }

    static int64_t GetCurrentTime();

    /// Also fills in the record's day of the year.
    static int64_t MakeTime(std::tm& local);
    static std::tm LocalTime(int64_t seconds);

    /// For a record in local standard time with its day of the year.
    static bool IsDaylightTime(const std::tm& local);

    /// The day of the year, from 0, of a month's n-th weekday (0 is Sunday); week 5 is the last.
    static int TransitionDay(int month, int week, int weekday, int yearsSince1900);

private:
    int64_t m_seconds;
};

/// Seconds since 1970 UTC of "Sun, 06 Nov 1994 08:49:37 GMT". Missing fields get defaults; an empty
/// text is now.
int64_t ParseHttpDate(std::u16string_view text);
