/*
 * Checks that a thread repeats its callback until the callback returns Finish, and that trace
 * scopes print their depth and elapsed time. The trace is written in a child process, whose error
 * output is matched against a pattern.
 */
#include "foundation/Thread.h"

#include "foundation/TraceScope.h"
#include "platform/kernel/Event.h"

#include <gmock/gmock.h>

TEST(IntervalThread, CallsBackUntilTheCallbackFinishes)
{
    int calls = 0;
    Event finished;
    ZQCThread thread([&] {
        if (++calls < 3) return ZQCThread::Next::Continue;
        finished.Set();
        return ZQCThread::Next::Finish;
    });
    // The first run must end at once although it has hardly begun.
    thread.Start(std::chrono::hours(1));
    thread.Start(Milliseconds(1));
    finished.Wait();
    thread.Stop();
    EXPECT_EQ(calls, 3);
}

TEST(TraceScope, ShowsTheNestingAndTheTimeSpent)
{
    // The argument is 1 h, 1 min, 1 s and 234 ms; the hour does not show.
    EXPECT_EQ(FormatElapsedTime(3'661'234), "01:01:234");

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto trace = [] {
        setenv("TARNO_DEBUG", "1", 1);
        {
            const ZQCTraceScope outer("Outer");
            // This temporary dies at the semicolon, so the closing line of Inner comes before that
            // of Outer.
            ZQCTraceScope("Inner").Trace("half");
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(trace(), testing::ExitedWithCode(0),
                R"(>>\[0\|0\|[0-9A-F]{8}]Outer.>>\[1\|1\|.{8}]Inner..\[1\|2]Inner:half\[[0-9:]{9}].)"
                R"(<<\[1\|1\|.{8}]Inner\[[0-9:]{9}].<<\[0\|0\|.{8}]Outer)");
}
