#include "document/compiled/PageElement.h"
#include "foundation/ByteWriter.h"
#include "foundation/Format.h"

#include <benchmark/benchmark.h>

namespace {

/// Rows of a picture, a link and a remark: many small elements, the parser's hardest work.
Bytes MakeList(int rows)
{
    ByteWriter page;
    for (int row = 0; row < rows; ++row) {
        ZQCPageElement block(ElementId::Block);
        block.NewAttr(AttrId::Select, 2).NewAttr(AttrId::Width, -100).NewAttr(AttrId::ISpace, 2);
        block.AddChild(ElementId::Img).NewAttr(AttrId::Stock, u"#forum").NewAttr(AttrId::VAlign, 1);
        block.AddChild(ElementId::Txt, u"山间晨雾迎来最佳观赏期")
            .NewAttr(AttrId::Link, Format(u"http://portal.example.com/news/article.gbza?n=%d", row))
            .NewAttr(AttrId::Follow, 1);
        block.AddChild(ElementId::Txt, u"塔诺新闻")
            .NewAttr(AttrId::FontSize, 64)
            .NewAttr(AttrId::Color, 0x808A94);
        block.Write(page);
    }
    return page.Release();
}

Bytes MakeArticle(int paragraphs)
{
    ZQCPageElement block(ElementId::Block);
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
        block.AddChild(ElementId::Txt, std::u16string(80, u'文'));
    ByteWriter page;
    block.Write(page);
    return page.Release();
}

/// Includes freeing the tree.
void ParsePage(benchmark::State& state, Bytes (*make)(int))
{
    const Bytes page = make(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZQCPageElement::Parse(page).value());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK_CAPTURE(ParsePage, List, MakeList)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParsePage, Article, MakeArticle)->Unit(benchmark::kMicrosecond);

} // namespace
