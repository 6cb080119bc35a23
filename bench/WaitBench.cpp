// How long a worker takes to stop when it is blocked in each kind of wait of the platform layer. Each must
// end within 50 ms; the slowest stop of a run is reported beside the mean.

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

void TimeStops(benchmark::State& state, const std::function<void()>& wait)
{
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
        std::this_thread::sleep_for(kSettle);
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

} // namespace
