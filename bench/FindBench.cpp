// Find in page over a deck of 58 MiB of text: what the find bar does to each page that is shown while it is
// open.

#include "controls/text/CtrlTextEx.h"
#include "layout/Block.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"

#include <benchmark/benchmark.h>

namespace {

struct Device : UiTest {
    void TestBody() override {}
};

/// Paragraphs of the stress portal's large deck: 200 times a line of Chinese and Latin words, some 9.2 KB in
/// UTF-8 each, in runs of 4,096 characters as the browser reads a long text.
class LargeDeck : public ZQCBlock {
public:
    LargeDeck()
    {
        std::u16string paragraph;
        for (int line = 0; line < 200; ++line)
            paragraph += u"一些文字 and a few Latin words that wrap, ";
        for (int number = 0; number < 6'300; ++number) {
            for (size_t start = 0; start < paragraph.size(); start += 4'096)
                AddChild(
                    std::make_unique<ZQCCtrlTextEx>(std::u16string_view(paragraph).substr(start, 4'096)));
        }
    }
};

/// Marks every match in the deck, as the find bar does when a page has been built or gone back to: a word
/// that is not there, and a letter that stands every few characters.
void FindInPage(benchmark::State& state, std::u16string_view text)
{
    const Device device;
    LargeDeck deck;
    const LayoutLock lock;
    int matches = 0;
    for (auto _ : state) {
        ZQCTextMatch* first = nullptr;
        matches = deck.FindText(text, first);
    }
    state.counters["matches"] = matches;
}
BENCHMARK_CAPTURE(FindInPage, absent, std::u16string_view(u"塔诺"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInPage, everywhere, std::u16string_view(u"a"))->Unit(benchmark::kMillisecond);

} // namespace
