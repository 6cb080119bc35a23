// How long a worker takes to stop when it is blocked in each kind of wait of the platform layer, or busy
// unpacking a large page. Each must end within 50 ms; the slowest stop of a run is reported beside the mean.

#include "document/WritePackage.h"
#include "document/compiled/PageIds.h"
#include "document/compiled/PagePackage.h"
#include "platform/display/MemoryDisplay.h"
#include "platform/kernel/Event.h"
#include "platform/net/TcpSocket.h"
#include "platform/window/Message.h"
#include "platform/window/Window.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"

#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kLongest = 50ms;
/// Long enough for the worker to be inside its wait once it has said that it is about to block.
constexpr auto kSettle = 2ms;
/// More than the connections that one run leaves unaccepted.
constexpr int kBacklog = 1024;
/// Stops that are spread along a worker's run fall at this many moments, one step apart.
constexpr int kSpreadSteps = 20;

/// `spread` lets the worker run longer before each stop, a step more each time, so that the stops fall all
/// along work that changes as it goes.
void TimeStops(benchmark::State& state, const std::function<void()>& wait, Clock::duration spread = {})
{
    int stops = 0;
    Thread worker;
    Clock::duration slowest{};
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        Event blocking;
        worker.Start([&] {
            blocking.Set();
            wait();
        });
        blocking.Wait();
        std::this_thread::sleep_for(kSettle + spread * (stops++ % kSpreadSteps));
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        worker.Stop();
        slowest = std::max(slowest, Clock::now() - start);
    }
    state.counters["slowest_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
    if (slowest > kLongest) state.SkipWithError("a stop took longer than 50 ms");
}

void StopInAnEventWait(benchmark::State& state)
{
    Event never;
    TimeStops(state, [&] { never.Wait(); });
}
BENCHMARK(StopInAnEventWait)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

void StopInASleep(benchmark::State& state)
{
    TimeStops(state, [] { Sleep(1h); });
}
BENCHMARK(StopInASleep)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

void StopInASocketWait(benchmark::State& state)
{
    LoopbackPort silent;
    silent.Listen(kBacklog);
    TimeStops(state, [&] {
        TcpSocket socket;
        socket.Open();
        socket.Connect(Ipv4Address::Loopback, silent.Port());
        socket.Wait(TcpSocket::Direction::Send, 1h);
        socket.Wait(TcpSocket::Direction::Receive, 1h);
    });
}
BENCHMARK(StopInASocketWait)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The UI thread is this one, which handles nothing while it stops the sender.
void StopInACrossThreadSend(benchmark::State& state)
{
    const TestDevice device;
    MemoryDisplay display;
    const HWND window = CreateWindowEx(
        {.text = u"窗口", .style = WS_VISIBLE, .rect = {0, 26, 240, 320}, .procedure = DefWindowProc});
    TimeStops(state, [&] { SendMessage(window, WM_USER); });
    DestroyWindow(window);
}
BENCHMARK(StopInACrossThreadSend)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// A page of 10,000 texts of 6 KB, which unpacks to some 60 MB over some 200 ms.
void StopInAnUnpacking(benchmark::State& state)
{
    constexpr int kTexts = 10'000;
    constexpr size_t kTextBytes = 6'144;
    ByteWriter page;
    for (int text = 0; text < kTexts; ++text) {
        page.U16(static_cast<uint16_t>(ElementId::Txt));
        page.U16(0);
        page.U32(kTextBytes);
        page.Append(Bytes(kTextBytes, std::byte{0x27}));
    }
    const Bytes package = Pack({PagePart(AsText(page.Release()))});
    TimeStops(
        state,
        [&] {
            while (!StopRequested())
                ZQCPagePackage().Feed(package);
        },
        10ms);
}
BENCHMARK(StopInAnUnpacking)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
