#pragma once

/// When the clocks change: on the n-th weekday of a month, by the clock in force until then.
struct TimeZoneRule {
    static constexpr int kLastWeek = 5;

    int month = 0;   ///< 1 to 12; 0 when the clocks never change.
    int week = 0;    ///< 1 to kLastWeek.
    int weekday = 0; ///< 0 is Sunday.
    int secondOfDay = 0;
};

struct TimeZoneInformation {
    int bias = 0;         ///< Minutes from local standard time to UTC: -480 in China.
    int daylightBias = 0; ///< Minutes added to the bias in daylight time.
    TimeZoneRule daylightDate;
    TimeZoneRule standardDate;
};

/// The host's zone, with this year's rules.
TimeZoneInformation GetTimeZoneInformation();
