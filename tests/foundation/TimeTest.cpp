/*
 * Checks conversions between moments, calendar fields and HTTP dates against the host's C library
 * and fixed values. Tests that depend on a zone pass a lambda to InZone, which runs it in a child
 * process with TZ set. A failed check there becomes a nonzero exit code, and that fails the
 * parent's test.
 */
#include "foundation/Time.h"

#include <gmock/gmock.h>

namespace {

/// The zone is read once in a process, so each test runs in a child of its own.
template <typename Test>
void InZone(const char* zone, Test test)
{
    // This style starts the test program afresh for the child instead of only forking, so a zone
    // that the parent has already read is not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&] {
        setenv("TZ", zone, 1);
        tzset();
        test();
        std::_Exit(testing::Test::HasFailure());
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

class TimeInZone : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(TimeInZone, AgreesWithTheHostAllYearRound)
{
    InZone(GetParam(), [] {
        // A multiple of 1800, so in these whole-hour zones each moment falls on a full or half
        // hour and the 0 seconds passed below are exact.
        constexpr time_t kStart = 1'700'001'000;
        for (time_t moment = kStart; moment < kStart + 2 * 366 * 86400; moment += 1800) {
            std::tm host{};
            localtime_r(&moment, &host);
            const std::tm own = ZQCTime::LocalTime(moment);
            ASSERT_EQ(
                std::tie(own.tm_year, own.tm_mon, own.tm_mday, own.tm_wday, own.tm_hour, own.tm_min),
                std::tie(host.tm_year, host.tm_mon, host.tm_mday, host.tm_wday, host.tm_hour, host.tm_min));
            // The way back from fields to a moment is tried only around noon. These zones change
            // their clocks at night, when an hour is skipped or comes twice and its fields name no
            // single moment.
            if (own.tm_hour != 12) continue;
            const ZQCTime noon(moment);
            ASSERT_EQ(
                ZQCTime(noon.GetYear(), noon.GetMonth(), noon.GetDay(), 12, noon.GetMinute(), 0).GetTime(),
                moment);
        }
        // A GMT date must give the same moment in each zone, in winter and in summer.
        EXPECT_EQ(ParseHttpDate(u"Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
        EXPECT_EQ(ParseHttpDate(u"Wed, 06 Jul 1994 08:49:37 GMT"), 773484577);
    });
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeInZone,
                         testing::Values("CST-8", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0",
                                         "AEST-10AEDT,M10.1.0,M4.1.0/3"));

TEST(Time, DaylightSavingCanBeSwitchedOff)
{
    InZone("CET-1CEST,M3.5.0,M10.5.0/3", [] {
        const ZQCTime summer(773484577);
        EXPECT_EQ(summer.GetHour(), 10);
        // The object exists before the switch is turned, yet its hour changes from 10 to 9, so the
        // switch must count when the hour is read.
        g_bUseDST = false;
        EXPECT_EQ(summer.GetHour(), 9);
    });
}

TEST(Time, HttpDatesMayBeUntidy)
{
    constexpr int64_t kExample = 784111777;
    // GMT+8 is eight hours ahead, so 28800 seconds are taken off. An offset without GMT before it
    // is ignored, a two-digit 94 means 2094, a missing time means midnight, and the weekday is not
    // compared with the date.
    EXPECT_EQ(ParseHttpDate(u" sun, 6 nov 1994 08:49:37 GMT+8"), kExample - 8 * 3600);
    EXPECT_EQ(ParseHttpDate(u"Sun, 06 Nov 1994 08:49:37 GMT-5"), kExample + 5 * 3600);
    EXPECT_EQ(ParseHttpDate(u"Sun, 06 Nov 1994 08:49:37 -0800"), kExample);
    EXPECT_EQ(ParseHttpDate(u"Sun, 06 Nov 94 GMT"), ParseHttpDate(u"Sat, 06 Nov 2094 00:00:00 GMT"));
    EXPECT_EQ(ParseHttpDate(u"Jan"), 1072915200);

    // These numbers do not fit in 32 bits, but the parse must still end in a usable year.
    const ZQCTime absurd(ParseHttpDate(u"Sun, 99999999999 Nov 99999999999 99999999999:1:1 GMT+99999999999"));
    EXPECT_EQ(absurd.GetYear(), 1900);
}

TEST(Time, TheCalendarRunsFrom1601To30827)
{
    InZone("UTC0", [] {
        const ZQCTime first(-11'644'473'600);
        const ZQCTime last(910'670'515'199);
        EXPECT_EQ(std::tuple(first.GetYear(), first.GetMonth(), first.GetDay(), first.GetHour()),
                  std::tuple(1601, 1, 1, 0));
        EXPECT_EQ(std::tuple(last.GetYear(), last.GetMonth(), last.GetDay(), last.GetSecond()),
                  std::tuple(30827, 12, 31, 59));
        // A moment one second outside the range falls back to kFirstYear, unlike calendar fields,
        // which are clamped.
        EXPECT_EQ(ZQCTime(first.GetTime() - 1).GetYear(), ZQCTime::kFirstYear);
        EXPECT_EQ(ZQCTime(last.GetTime() + 1).GetYear(), ZQCTime::kFirstYear);

        // A date outside is moved to the nearest year inside.
        EXPECT_EQ(ZQCTime(1500, 6, 1, 0, 0, 0).GetYear(), 1601);
        EXPECT_EQ(ZQCTime(40000, 6, 1, 0, 0, 0).GetYear(), 30827);
    });
}
