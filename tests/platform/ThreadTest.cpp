/*
 * Checks how waits end: by a signal, by running out of time or by stopping the thread that waits.
 * Stopping is lasting, so a worker cannot fall asleep again on its way out.
 */
#include "platform/kernel/Event.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Thread, StopEndsAWaitAndEveryLaterOne)
{
    Event never;
    WaitResult result{};
    bool slept = true;
    Thread worker;
    worker.Start([&] {
        result = never.Wait();
        // Without a lasting stop, Stop would take an hour here.
        slept = Sleep(1h);
    });
    worker.Stop();

    EXPECT_EQ(result, WaitResult::Stopped);
    EXPECT_FALSE(slept);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(Event, OnlyAManualEventKeepsItsSignal)
{
    Event automatic;
    Event manual(Event::Mode::Latch);
    for (Event* event : {&automatic, &manual}) {
        event->Set();
        EXPECT_EQ(event->Wait(0ms), WaitResult::Signalled);
    }
    // The first wait used up the automatic event's signal; a latched one stays set.
    EXPECT_EQ(automatic.Wait(0ms), WaitResult::TimedOut);
    EXPECT_EQ(manual.Wait(0ms), WaitResult::Signalled);
}
