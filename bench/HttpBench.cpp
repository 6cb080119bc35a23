/*
 * Measures ZQCHttp against local servers: the speed and memory growth of a large download to a
 * file, and the time it takes to end a request that gets no answer. Both use real time, since much
 * of the work is waiting and happens outside the benchmark's thread. One ZQCHttp serves all
 * iterations of a run.
 */
#include "foundation/Files.h"
#include "net/Http.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"
#include "support/WebServers.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int64_t kMebibyte = 1 << 20;

double PeakMemoryInKib()
{
    // The highest resident size so far, which Linux gives in KiB. It never falls, so a difference
    // of two readings shows only growth beyond the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

void DownloadToFile(benchmark::State& state)
{
    const auto size = static_cast<uint64_t>(state.range() * kMebibyte);
    const TestDevice device;
    const Nginx nginx;
    // Published empty and then stretched, so that no buffer of 256 MiB raises this process's peak
    // before the first reading.
    resize_file(nginx.Publish("big", ""), size);
    const std::u16string file = GetDataPath(u"big");
    ZQCHttp http;

    const double memoryBefore = PeakMemoryInKib();
    for ([[maybe_unused]] auto iteration : state) {
        http.DownLoad(nginx.Url("/big"), {.file = file});
        if (http.Wait() != NetResult::Success || GetFileSizeByName(file) != size)
            state.SkipWithError("the download failed");
        // Otherwise the next round's size check could be met by this round's file.
        DeleteFile(file);
    }
    state.SetBytesProcessed(state.iterations() * state.range() * kMebibyte);
    state.counters["peak_growth_KiB"] = PeakMemoryInKib() - memoryBefore;
}
BENCHMARK(DownloadToFile)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Ends a request that waits for a silent server: with Cancel (0), or by starting another one (1).
void EndARequestAtASilentServer(benchmark::State& state)
{
    const TestDevice device;
    const ScriptedServer server([](const ScriptedServer::Peer& peer) { peer.Hang(); });
    ZQCHttp http;
    const bool byNewRequest = state.range() == 1;

    size_t requests = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        http.DownLoad(server.Url());
        // The server outlives the iterations, so the count runs on: the third round waits for the
        // third request. Only then does the timing resume, with the request already at the server.
        server.WaitForRequests(++requests);
        state.ResumeTiming();
        if (byNewRequest)
            http.DownLoad(u"");
        else
            http.Cancel();
    }
}
BENCHMARK(EndARequestAtASilentServer)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
