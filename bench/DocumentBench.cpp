#include "document/compiled/PageElement.h"
#include "foundation/ByteWriter.h"
#include "foundation/Format.h"
#include "foundation/MarkupMender.h"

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

/// A forum's deck: links, entities and text, the markup close together.
std::string MakeDeck(int posts)
{
    std::string deck = "<wml><card id=\"t\" title=\"帖子\"><p>";
    for (int post = 0; post < posts; ++post) {
        deck +=
            Format("<a href=\"/bbs/reply.aspx?t=%d&amp;sid=0AB3KX9QZ\">回复</a> A &amp; B &#20013;", post);
        deck += "<br/><b>小明</b>：上网用什么手机好？<!-- 楼层 --></p><p>";
    }
    return deck + "</p></card></wml>";
}

/// A text of one character after another, as the longest token that a page may hold.
std::string MakeToken(int bytes)
{
    return "<wml><card><p>" + std::string(bytes, 'x') + "</p></card></wml>";
}

/// In the pieces that arrive from the network.
void MendMarkup(benchmark::State& state, std::string (*make)(int), int size)
{
    constexpr size_t kPiece = 5120;
    const std::string text = make(size);
    for (auto _ : state) {
        MarkupMender mender;
        for (size_t at = 0; at < text.size(); at += kPiece)
            benchmark::DoNotOptimize(mender.Mend(std::string_view(text).substr(at, kPiece), false));
        benchmark::DoNotOptimize(mender.Mend({}, true));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(MendMarkup, Deck, MakeDeck, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MendMarkup, Token, MakeToken, 8 << 20)->Unit(benchmark::kMillisecond);

} // namespace
