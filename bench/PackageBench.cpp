// A saved start page as the stand-in portal serves it: two bands and 2,000 paragraphs of 70 Chinese
// characters, cut into parts of 60 elements, each deflated as the portal does. Unpacking is also measured for
// a package that holds the whole page in one part, and for one that holds as many short texts as a page may.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/loading/PackageFeeder.h"
#include "browser/loading/PackagePresenter.h"
#include "document/WritePackage.h"
#include "document/compiled/PageElement.h"
#include "foundation/ByteWriter.h"
#include "platform/kernel/CodePage.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"

#include <random>

#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 2'000;
constexpr int kParagraphLength = 70;
constexpr int kElementsPerPart = 60;
constexpr int kAllInOnePart = 1'000'000;
constexpr int kEverydayCharacters = 3'755;
constexpr std::u16string_view kHomeAddress = u"http://127.0.0.1:10000/tab/home.gbza";

/// The everyday characters of code page 936, a few of them frequent and most of them rare, as in real text.
std::u16string MakeText(size_t length)
{
    std::string encoded;
    for (int number = 0; number < kEverydayCharacters; ++number) {
        encoded += static_cast<char>(0xB0 + number / 94);
        encoded += static_cast<char>(0xA1 + number % 94);
    }
    const std::u16string characters = AnsiToWide(encoded);

    std::mt19937 random(1);
    std::vector<double> weights;
    for (size_t rank = 1; rank <= characters.size(); ++rank)
        weights.push_back(1.0 / static_cast<double>(rank));
    std::shuffle(weights.begin(), weights.end(), random);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());

    std::u16string text;
    while (text.size() < length)
        text += characters[pick(random)];
    return text;
}

/// The base, 首页 and two bands, as the start page begins.
std::vector<ZQCPageElement> MakeStartPageTop()
{
    std::vector<ZQCPageElement> elements;
    ZQCPageElement base(ElementId::Base);
    base.NewAttr(AttrId::Scheme, u"http").NewAttr(AttrId::Host, u"127.0.0.1").NewAttr(AttrId::Port, u"10000");
    base.NewAttr(AttrId::Path, u"/tab/home.gbza").NewAttr(AttrId::AppUri, kHomeAddress);
    elements.push_back(std::move(base));
    elements.push_back(ZQCPageElement().AddChild(ElementId::Txt, u"首页"));
    for (const int colour : {0xC0FFE2, 0xC0FFE3}) {
        ZQCPageElement band(ElementId::Block);
        band.AddChild(ElementId::Txt, u"下一页");
        band.NewAttr(AttrId::BgColor, colour).NewAttr(AttrId::Select, 2).NewAttr(AttrId::Width, -100);
        band.NewAttr(AttrId::Link, u"http://127.0.0.1:10000/next.gbza");
        elements.push_back(std::move(band));
    }
    return elements;
}

std::vector<ZQCPageElement> MakeStartPageElements()
{
    std::vector<ZQCPageElement> elements = MakeStartPageTop();
    const std::u16string words = MakeText(size_t{kParagraphs} * kParagraphLength);
    for (size_t start = 0; start < words.size(); start += kParagraphLength)
        elements.push_back(ZQCPageElement().AddChild(
            ElementId::Txt, std::u16string_view(words).substr(start, kParagraphLength)));
    return elements;
}

/// Each page deflated as the portal does, behind its stated length.
Bytes PackAsThePortal(const std::vector<Bytes>& pages)
{
    std::vector<Part> parts;
    for (const Bytes& page : pages)
        parts.push_back(PagePart(AsText(page), {}, Z_DEFAULT_COMPRESSION));
    return Pack(parts);
}

Bytes MakeStartPackage(size_t elementsPerPart = kElementsPerPart)
{
    const std::vector<ZQCPageElement> elements = MakeStartPageElements();
    std::vector<Bytes> pages;
    for (size_t first = 0; first < elements.size(); first += elementsPerPart) {
        ByteWriter page;
        for (size_t i = first; i < std::min(elements.size(), first + elementsPerPart); ++i)
            elements[i].Write(page);
        pages.push_back(page.Release());
    }
    return PackAsThePortal(pages);
}

/// Of elements and attributes together, as a page's limit counts them.
size_t CountNodes(const ZQCPageElement& element)
{
    size_t count = 1 + element.GetAttrs().size();
    for (const ZQCPageElement& child : element.GetChildren())
        count += CountNodes(child);
    return count;
}

/// The start page's top, then one-character texts up to the most that a page may hold, all in one part, as a
/// portal would send it if it did not cut long pages into parts.
Bytes MakeLargeStartPackage()
{
    ByteWriter page;
    size_t nodes = 0;
    for (const ZQCPageElement& element : MakeStartPageTop()) {
        element.Write(page);
        nodes += CountNodes(element);
    }
    const ZQCPageElement text = ZQCPageElement().AddChild(ElementId::Txt, u"大");
    for (; nodes < ZQCPageElement::kMaxNodes; ++nodes)
        text.Write(page);
    return PackAsThePortal({page.Release()});
}

/// The start page with one tab, into which the saved page goes.
Bytes MakeTabList()
{
    ZQCPageElement tabs(ElementId::TabData);
    tabs.AddChild(ElementId::PageData).NewAttr(AttrId::Label, u"首页").NewAttr(AttrId::Link, kHomeAddress);
    ByteWriter page;
    tabs.Write(page);
    return PackAsThePortal({page.Release()});
}

struct Device : UiTest {
    void TestBody() override {}
    using UiTest::Push;
};

void UnpackStartPage(benchmark::State& state)
{
    const Bytes package = MakeStartPackage(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackPackage(package, false));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(UnpackStartPage)->Arg(kElementsPerPart)->Arg(kAllInOnePart)->Unit(benchmark::kMillisecond);

/// What a start does on the UI thread with a saved page of the most elements when the read-ahead has not
/// unpacked it: parsing and building it follow.
void UnpackLargeStartPage(benchmark::State& state)
{
    const Bytes package = MakeLargeStartPackage();
    const PackageParts parts = UnpackPackage(package, false);
    if (parts.pages.size() != 1 || !ZQCPageElement::Parse(parts.pages.front().data.bytes))
        state.SkipWithError("The page is not whole.");
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackPackage(package, false));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(package.size()));
}
BENCHMARK(UnpackLargeStartPage)->Unit(benchmark::kMillisecond);

/// Parses each part and builds it into the start page's tab, as a start shows the saved page. Making the
/// start page, which slides to it, and clearing the tab are not timed.
void ShowStartPage(benchmark::State& state)
{
    Device device;
    CGeneralView& view = device.Push(std::make_unique<CGeneralView>(LocalPackage{}));
    PackagePresenter(view, {.homeTab = CGeneralView::kStartPage, .isLocal = true})
        .Show(UnpackPackage(MakeTabList(), false));
    const PackageParts parts = UnpackPackage(MakeStartPackage(), false);
    view.m_navigation.m_strResponseUrl = kHomeAddress;
    ZQCFrameBase& tab = *view.GetHomeFrame()->GetTabFrame(0);
    for (auto _ : state) {
        PackagePresenter(view, {.homeTab = 0, .isLocal = true}).Show(parts);
        state.PauseTiming();
        if (tab.GetChildCount() < kParagraphs) state.SkipWithError("The page was not shown.");
        {
            const LayoutLock lock;
            view.GetHomeFrame()->ClearTab(0);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(ShowStartPage)->Unit(benchmark::kMillisecond);

} // namespace
