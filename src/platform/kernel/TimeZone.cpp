#include "platform/kernel/TimeZone.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr time_t kSecondsPerDay = time_t{24} * 60 * 60;

/// Seconds east of UTC.
long OffsetAt(time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return local.tm_gmtoff;
}

/// The first second that has the offset of `after`.
time_t FindChange(time_t before, time_t after)
{
    while (after - before > 1) {
        const time_t middle = before + (after - before) / 2;
        (OffsetAt(middle) == OffsetAt(before) ? before : after) = middle;
    }
    return after;
}

std::tm CalendarOf(time_t seconds)
{
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    return calendar;
}

TimeZoneRule RuleFor(time_t change)
{
    const time_t wallClock = change + OffsetAt(change - 1);
    const std::tm date = CalendarOf(wallClock);
    const bool isLastWeek = CalendarOf(wallClock + 7 * kSecondsPerDay).tm_mon != date.tm_mon;
    return {.month = date.tm_mon + 1,
            .week = isLastWeek ? TimeZoneRule::kLastWeek : (date.tm_mday - 1) / 7 + 1,
            .weekday = date.tm_wday,
            .secondOfDay = static_cast<int>(wallClock % kSecondsPerDay)};
}

int BiasOf(long offset)
{
    return static_cast<int>(-offset / 60);
}

} // namespace

// The host tells no rules, only the offset of a moment. So the year is searched for its changes.
TimeZoneInformation GetTimeZoneInformation()
{
    tzset();
    const time_t now = std::time(nullptr);
    const time_t newYear = now - now % kSecondsPerDay - CalendarOf(now).tm_yday * kSecondsPerDay;

    std::vector<time_t> changes;
    for (time_t day = newYear; day < newYear + 365 * kSecondsPerDay; day += kSecondsPerDay) {
        if (OffsetAt(day) != OffsetAt(day + kSecondsPerDay))
            changes.push_back(FindChange(day, day + kSecondsPerDay));
    }
    if (changes.size() != 2) return {.bias = BiasOf(OffsetAt(now))};

    const auto [toStandard, toDaylight] = std::ranges::minmax(changes, {}, OffsetAt);
    return {.bias = BiasOf(OffsetAt(toStandard)),
            .daylightBias = BiasOf(OffsetAt(toDaylight) - OffsetAt(toStandard)),
            .daylightDate = RuleFor(toDaylight),
            .standardDate = RuleFor(toStandard)};
}
