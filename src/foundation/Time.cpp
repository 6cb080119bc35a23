#include "foundation/Time.h"

#include "foundation/Text.h"
#include "platform/Types.h"
#include "platform/kernel/TimeZone.h"

#include <chrono>

namespace chrono = std::chrono;

bool g_bUseDST = true;

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

/// Its first second.
constexpr int64_t NewYear(int year)
{
    return chrono::sys_days{chrono::year{year} / chrono::January / 1}.time_since_epoch().count() *
           kSecondsPerDay;
}

/// The years that the calendar can show, and their first and last second.
constexpr int kEarliestYear = 1601;
constexpr int kLatestYear = 30827;
constexpr int64_t kEarliestTime = NewYear(kEarliestYear);
constexpr int64_t kLatestTime = NewYear(kLatestYear + 1) - 1;

const TimeZoneInformation& Zone()
{
    static const TimeZoneInformation zone = GetTimeZoneInformation();
    return zone;
}

int64_t ZoneBias()
{
    return Zone().bias * kSecondsPerMinute;
}

int64_t DaylightBias()
{
    return Zone().daylightBias * kSecondsPerMinute;
}

int DayOfYear(chrono::sys_days date)
{
    const chrono::sys_days newYear = chrono::year_month_day(date).year() / chrono::January / 1;
    return static_cast<int>((date - newYear).count());
}

int64_t SecondOfDay(const std::tm& calendar)
{
    return calendar.tm_hour * kSecondsPerHour + calendar.tm_min * kSecondsPerMinute + calendar.tm_sec;
}

/// The record read as UTC. Days, hours and so on beyond their range carry over.
int64_t ToSeconds(const std::tm& calendar)
{
    const chrono::year year(
        std::clamp(calendar.tm_year, kEarliestYear - ZQCTime::kFirstYear, kLatestYear - ZQCTime::kFirstYear) +
        ZQCTime::kFirstYear);
    const chrono::sys_days first = year / chrono::month(std::clamp(calendar.tm_mon, 0, 11) + 1) / 1;
    return (first.time_since_epoch().count() + calendar.tm_mday - 1) * kSecondsPerDay + SecondOfDay(calendar);
}

std::tm ToCalendar(int64_t seconds)
{
    if (seconds < kEarliestTime || seconds > kLatestTime) return {};
    const chrono::sys_seconds moment{chrono::seconds(seconds)};
    const chrono::sys_days day = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss<chrono::seconds> time(moment - day);
    return {.tm_sec = static_cast<int>(time.seconds().count()),
            .tm_min = static_cast<int>(time.minutes().count()),
            .tm_hour = static_cast<int>(time.hours().count()),
            .tm_mday = static_cast<int>(static_cast<unsigned>(date.day())),
            .tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1,
            .tm_year = static_cast<int>(date.year()) - ZQCTime::kFirstYear,
            .tm_wday = static_cast<int>(chrono::weekday(day).c_encoding()),
            .tm_yday = DayOfYear(day)};
}

int64_t SecondOfYear(const TimeZoneRule& rule, int yearsSince1900)
{
    return ZQCTime::TransitionDay(rule.month, rule.week, rule.weekday, yearsSince1900) * kSecondsPerDay +
           rule.secondOfDay;
}

/// How far the text's zone, "GMT+8", is ahead of UTC.
int64_t ZoneOffset(std::u16string_view text)
{
    constexpr std::u16string_view kGmt = u"GMT";
    const size_t position = text.find(kGmt);
    if (position == text.npos) return 0;
    const std::u16string_view hours = text.substr(position + kGmt.size());
    return hours.starts_with(u'+') || hours.starts_with(u'-') ? ParseInt(hours) * kSecondsPerHour : 0;
}

/// Removes the month's name from the text. From 0; the current month when there is none.
int TakeMonth(std::u16string& text)
{
    constexpr std::u16string_view kMonths[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                               u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    for (int month = 0; month < Count(kMonths); ++month) {
        if (ReplaceFirstW(text, kMonths[month], u"")) return month;
    }
    return ZQCTime::LocalTime(ZQCTime::GetCurrentTime()).tm_mon;
}

void DropWeekdayAndNumericZone(std::u16string& text)
{
    constexpr size_t kWeekdayLength = 4; // "SUN,"
    constexpr size_t kZoneLength = 5;    // "-0800"
    text = Trimmed(Trimmed(text).erase(0, kWeekdayLength));
    const size_t minus = text.rfind(u'-');
    if (minus != text.npos && minus > 0 && minus + kZoneLength == text.size())
        TrimRightW(text.erase(minus - 1));
}

/// Reads "06 1994 08:49:37" as far as it goes.
std::tm ReadFields(std::u16string text)
{
    constexpr int kDefaultYear = 2004;
    constexpr int kCenturyOfShortYears = 2000; // "94" is 2094.

    const auto take = [&](char16_t separator, int& field) {
        const size_t end = text.find(separator);
        if (end == text.npos || end == 0) return false;
        field = ParseInt(Trimmed(text.substr(0, end)));
        text = Trimmed(text.substr(end + 1));
        return true;
    };
    std::tm date{.tm_mday = 1};
    int year = kDefaultYear;
    if (take(u' ', date.tm_mday) && take(u' ', year) && take(u':', date.tm_hour) && take(u':', date.tm_min))
        date.tm_sec = ParseInt(text);
    date.tm_year = (year < 100 ? std::max(year, 0) + kCenturyOfShortYears : year) - ZQCTime::kFirstYear;
    return date;
}

} // namespace

ZQCTime::ZQCTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{.tm_sec = second,
                  .tm_min = minute,
                  .tm_hour = hour,
                  .tm_mday = day,
                  .tm_mon = month - 1,
                  .tm_year = year - kFirstYear};
    m_seconds = MakeTime(local);
}

int64_t ZQCTime::GetCurrentTime()
{
    return chrono::system_clock::to_time_t(chrono::system_clock::now());
}

int64_t ZQCTime::MakeTime(std::tm& local)
{
    const int64_t wallClock = ToSeconds(local);
    local.tm_yday = ToCalendar(wallClock).tm_yday;
    return wallClock + ZoneBias() + (IsDaylightTime(local) ? DaylightBias() : 0);
}

std::tm ZQCTime::LocalTime(int64_t seconds)
{
    if (seconds < kEarliestTime || seconds > kLatestTime) return {};
    const std::tm standard = ToCalendar(seconds - ZoneBias());
    return IsDaylightTime(standard) ? ToCalendar(seconds - ZoneBias() - DaylightBias()) : standard;
}

bool ZQCTime::IsDaylightTime(const std::tm& local)
{
    if (!g_bUseDST || Zone().daylightDate.month == 0) return false;
    const int64_t start = SecondOfYear(Zone().daylightDate, local.tm_year);
    const int64_t end = SecondOfYear(Zone().standardDate, local.tm_year) + DaylightBias();
    const int64_t now = local.tm_yday * kSecondsPerDay + SecondOfDay(local);
    // South of the equator daylight time spans the new year.
    return start < end ? now >= start && now < end : now >= start || now < end;
}

int ZQCTime::TransitionDay(int month, int week, int weekday, int yearsSince1900)
{
    const chrono::year_month within = chrono::year(yearsSince1900 + kFirstYear) / month;
    const chrono::weekday day(weekday);
    if (week == TimeZoneRule::kLastWeek) return DayOfYear(within / day[chrono::last]);
    return DayOfYear(within / day[week]);
}

int64_t ParseHttpDate(std::u16string_view text)
{
    if (text.empty()) return ZQCTime::GetCurrentTime();

    std::u16string rest(text);
    std::ranges::transform(rest, rest.begin(), ToAsciiUpper);
    const int64_t offset = ZoneOffset(rest);
    const int month = TakeMonth(rest);
    DropWeekdayAndNumericZone(rest);
    std::tm date = ReadFields(std::move(rest));
    date.tm_mon = month;
    return ToSeconds(date) - offset;
}
