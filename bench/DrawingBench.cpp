/*
 * Times text and bitmap calls of the GDI layer: measuring a paragraph, painting a screen of lines,
 * and copying a screen-sized bitmap with a colour key. The two that draw do so into a MemoryDC of
 * 480 x 640. Fonts, contexts and bitmaps are made ahead of the loops, so their cost is not timed.
 */
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

#include <benchmark/benchmark.h>

namespace {

constexpr RECT kScreen{0, 0, 480, 640};
constexpr std::u16string_view kParagraph =
    u"塔诺是一款手机浏览器，能打开 WAP 和 HTML 网页，也能搜索新闻、小说与图片。"
    u"页面由门户压缩以后才送到手机上，所以即使在 GPRS 这样的慢速网络里，打开也很快。";

void MeasureTwoThousandParagraphs(benchmark::State& state)
{
    const HFONT font = Font::Get({.height = 30});
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i)
            benchmark::DoNotOptimize(font->GetPositions(kParagraph));
    }
}

void PaintAScreenOfText(benchmark::State& state)
{
    MemoryDC dc(kScreen.Size());
    SelectFont(&dc, Font::Get({.height = 30}));
    for (auto _ : state) {
        FillRect(&dc, kScreen, kWhite);
        // Each line starts three characters further on, so no two show the same text. The last
        // starts at character 51 of 84, at y = 595.
        for (int line = 0; line < 18; ++line)
            ExtTextOut(&dc, 0, line * 35, kParagraph.substr(line * 3));
    }
}

void CopyAScreenWithAColorKey(benchmark::State& state)
{
    MemoryDC dc(kScreen.Size());
    const Bitmap source(kScreen.Size());
    for (auto _ : state)
        TransparentImage(&dc, kScreen, source, kScreen, kWhite);
}

} // namespace

BENCHMARK(MeasureTwoThousandParagraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintAScreenOfText)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyAScreenWithAColorKey)->Unit(benchmark::kMillisecond);
