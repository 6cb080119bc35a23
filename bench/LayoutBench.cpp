// Layout and scrolling on a screen of 240 x 320, with paragraphs of 70 Chinese characters.

#include "controls/text/CtrlTextEx.h"
#include "layout/Container.h"
#include "layout/MeasuringDC.h"
#include "platform/kernel/Event.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr SIZE kScreen{240, 320};

struct Device : UiTest {
    void TestBody() override {}
};

std::unique_ptr<ZQCCtrlTextEx> MakeParagraph(int number, int characters = 70)
{
    std::u16string text;
    while (Count(text) < characters)
        text += static_cast<char16_t>(u'一' + (number * 70 + Count(text)) % 3000);
    return std::make_unique<ZQCCtrlTextEx>(text);
}

class LongPage : public ZQCContainer {
public:
    explicit LongPage(int64_t paragraphs)
    {
        m_fDrawBackground = true;
        SetFont(kFontContent);
        Move(0, 0, kScreen.cx, kScreen.cy);
        while (GetChildCount() < paragraphs)
            AddChild(MakeParagraph(GetChildCount()));
    }
    ~LongPage() override { StopCalc(); }

    Event done;

protected:
    void OnCalcDone() override { done.Set(); }
};

/// The first paint lays out what is in view and starts the layout thread for the rest.
void LayOutToTheEnd(LongPage& page, MemoryDC& screen)
{
    page.Paint(&screen);
    page.done.Wait();
}

/// From the first paint until the layout thread has ended.
void WholeLayout(benchmark::State& state)
{
    const Device device;
    MemoryDC screen(kScreen);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<LongPage>(state.range(0));
        state.ResumeTiming();
        LayOutToTheEnd(*page, screen);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WholeLayout)->Arg(2'000)->Arg(20'000)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Freeing a page that has been laid out to its end, as exit does with each visited page.
void FreeLaidOutPage(benchmark::State& state)
{
    const Device device;
    MemoryDC screen(kScreen);
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<LongPage>(state.range(0));
        LayOutToTheEnd(*page, screen);
        state.ResumeTiming();
        page.reset();
    }
}
BENCHMARK(FreeLaidOutPage)->Arg(50'000)->Iterations(5)->Unit(benchmark::kMillisecond);

void FirstScreen(benchmark::State& state)
{
    const Device device;
    MemoryDC screen(kScreen);
    LongPage page(state.range(0));
    const LayoutLock lock;
    for (auto _ : state) {
        page.Paint(&screen);
        state.PauseTiming();
        page.ClearReCalc();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstScreen)->Arg(20)->Arg(20'000)->Iterations(500)->Unit(benchmark::kMicrosecond);

/// At the top of a short page and at the end of a long one.
void ScrollStep(benchmark::State& state)
{
    const Device device;
    MemoryDC screen(kScreen);
    LongPage page(state.range(0));
    page.FinishCalc();
    if (state.range(1) != 0) page.ScrollToBottom();
    int step = state.range(1) != 0 ? 40 : -40;
    for (auto _ : state) {
        page.Scroll(step);
        page.Paint(&screen);
        step = -step;
    }
}
BENCHMARK(ScrollStep)->Args({20, 0})->Args({20'000, 1})->Unit(benchmark::kMicrosecond);

/// A block that lays out as a streamed page does: after each piece that arrives.
class ArrivingBlock : public ZQCBlock {
public:
    using ZQCBlock::LayoutLines;
};

/// One paragraph of short inline runs, by their number, arriving eight at a time with a pass after each
/// piece.
void ArrivingParagraph(benchmark::State& state)
{
    const Device device;
    MeasuringDC dc(kFontContent);
    for (auto _ : state) {
        state.PauseTiming();
        auto block = std::make_unique<ArrivingBlock>();
        block->SetFont(kFontContent);
        block->Move(0, 0, kScreen.cx, 0);
        state.ResumeTiming();
        for (int run = 0; run < state.range(0); ++run) {
            auto text = MakeParagraph(run, 3);
            text->m_fInline = true;
            block->AddChild(std::move(text));
            if (run % 8 == 7) block->LayoutLines(&dc);
        }
        block->LayoutLines(&dc);
        state.PauseTiming();
        block.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ArrivingParagraph)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

/// Blocks of automatic width, 60 deep, by the length of the text inside and the blocks' border.
void NestedBlocks(benchmark::State& state)
{
    const Device device;
    LongPage page(0);
    ZQCBlock* inner = &page;
    for (int depth = 0; depth < 60; ++depth) {
        inner = inner->Append(std::make_unique<ZQCBlock>());
        inner->SetMargins(1, 1, 1, 1);
        inner->m_style.nMargin = static_cast<int>(state.range(1));
    }
    inner->AddChild(MakeParagraph(0, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        page.ClearReCalc();
        page.FinishCalc();
    }
}
BENCHMARK(NestedBlocks)->ArgsProduct({{2, 70}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
