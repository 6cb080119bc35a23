/*
 * Times loading the built-in images and the skin, and drawing one stretched skin widget over a
 * whole screen of 480 x 640. Each benchmark sets up a touch VGA device and installs the shipped
 * files before it loads anything.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/kernel/Resources.h"
#include "support/TestDevice.h"
#include "ui/BuiltinImages.h"
#include "ui/skin/Skin.h"

#include <benchmark/benchmark.h>

namespace {

void LoadPicturesAndSkin(benchmark::State& state)
{
    const TestDevice device(DeviceKind::TouchVga);
    InstallShippedFiles();
    for (auto _ : state) {
        LoadBuiltinImages();
        ZQCSkin::GetInstance().Load();
    }
}
BENCHMARK(LoadPicturesAndSkin)->Unit(benchmark::kMillisecond);

void DrawScreenSizedNineGrid(benchmark::State& state)
{
    const TestDevice device(DeviceKind::TouchVga);
    InstallShippedFiles();
    ZQCSkin& skin = ZQCSkin::GetInstance();
    // Loaded once outside the loop, so that only the drawing is timed.
    skin.Load();
    MemoryDC screen({480, 640});
    for (auto _ : state)
        skin.DrawWidget(&screen, u"stretch_block_content", screen.GetBitmap().Bounds());
}
BENCHMARK(DrawScreenSizedNineGrid)->Unit(benchmark::kMicrosecond);

} // namespace
