// Packages, compiled pages and markup.

#include "browser/GeneralView.h"
#include "browser/home/HomeTabList.h"
#include "browser/loading/Answer.h"
#include "browser/loading/PackagePresenter.h"
#include "browser/loading/Request.h"
#include "document/Form.h"
#include "document/RequestRecords.h"
#include "document/WritePage.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/GlobalStrings.h"
#include "fuzz/FuzzDevice.h"
#include "fuzz/Targets.h"
#include "layout/Frame.h"
#include "net/cookies/CookieMgr.h"
#include "screens/stores/History.h"
#include "ui/LayoutLock.h"
#include "ui/image/Image.h"

namespace {

/// Loads nothing by itself, and spends no time on slides.
class StillView : public CGeneralView {
public:
    StillView() : CGeneralView(LocalPackage{}) { m_navigation.m_strResponseUrl = u"http://wap.a.cn/b/c?d"; }
    void SlideTo(ZQCFrame*, ZQCFrame*, SlideKind) override {}
};

void Paint()
{
    ZQCWindowMgr::Redraw(true);
    ZQCWindowMgr::UpdateNow();
}

void MakeRequests(const ZQCForm& form, const ZQCUrlParts* page)
{
    form.BuildSubmitRequest({});
    form.MakeUploadRequest(1, 1, {});
    MakeFormRequest(form, page);
    for (const std::unique_ptr<ZQCForm>& inner : form.GetForms())
        MakeRequests(*inner, page);
}

/// Lays all of the page out, walks and searches it, paints both its ends and makes its forms' requests.
void Read(CGeneralView& view)
{
    constexpr int kKeyPresses = 8;

    Paint();
    ZQCFrameBase* content = view.GetContentFrame();
    if (!content) return;
    content->FinishCalc();
    for (int press = 0; press < kKeyPresses; ++press) {
        view.OnKeyDown(VK_DOWN);
        view.OnKeyUp(VK_DOWN);
    }
    ZQCTextMatch* firstMatch = nullptr;
    content->FindText(u"a", firstMatch);
    content->ScrollToBottom();
    Paint();
    if (const ZQCForm* form = view.GetCurFrame()->m_pForm) MakeRequests(*form, view.GetReferrer());
}

/// Has `build` put a page into a new view, reads it, and forgets all that the page has said.
void Visit(FuzzDevice& phone, const std::function<void(CGeneralView&)>& build)
{
    g_HomeTabList.Init();
    CGeneralView* view = nullptr;
    phone.display.Then([&] {
        const LayoutLock lock;
        view = &phone.Push(std::make_unique<StillView>());
        build(*view);
        ZQCInlinePageMgr::GetInstance().OnPageChanged();
    });
    // By now the view has handled what it posted to itself, and may be waiting in a prompt.
    phone.display.Then([&] {
        const LayoutLock lock;
        Read(*view);
        phone.RemoveViews();
    });
    Require(phone.display.Run(), "the program comes to rest");
    ZQCWindowMgr::FreeDiscarded();

    // The list's client must be gone before the program's globals are: the connection it uses is one of them.
    g_HomeTabList.Cleanup();
    g_HomeTabList.ClearListBuilt();
    ZQCInlinePageMgr::DestroyInstance();
    ZQCCookieMgr::GetInstance().DeleteAll();
    ZQCHistory::GetInstance().Clear();
}

PackageParts MakeParts(ByteView page, int copies)
{
    const auto picture = std::make_shared<ZQCImage>();
    picture->Create(300, 20);

    PackageParts parts{.pictures = {{0, picture}}};
    for (int index = 0; index < copies; ++index)
        parts.pages.push_back({.index = index, .pageCount = copies, .resourceCount = 2, .data = {page}});
    return parts;
}

void CheckPage(ByteView page)
{
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page);
    if (root)
        Require(ZQCPageElement::Parse(WritePage(*root)).has_value(), "a page that was read can be saved");
}

} // namespace

void FuzzPackage(FuzzDevice&, ByteView input)
{
    constexpr size_t kPieceSize = 23;

    CheckPage(input);
    const PackageParts whole = UnpackPackage(input, true);
    for (const PackagePage& page : whole.pages)
        CheckPage(page.data.bytes);

    PackageFeeder withLength(false);
    PackageFeeder withoutLength(false);
    size_t pages = 0;
    for (size_t size = 0; size < input.size(); size += kPieceSize) {
        pages += withLength.Feed(input.first(size), input.size()).pages.size();
        withoutLength.Feed(input.first(size), std::nullopt);
    }
    pages += withLength.Feed(input, input.size()).pages.size();
    withoutLength.Feed(input, input.size());
    Require(pages == whole.pages.size(), "a package has the same pages however it arrives");
}

void FuzzPage(FuzzDevice& phone, ByteView input)
{
    enum { kPlain, kSaved, kInTwoParts, kStartPage, kNotFromPortal, kWays };
    const size_t way = TakeChoice(input, kWays);
    if (!ZQCPageElement::Parse(input)) return;

    const PackageParts parts = MakeParts(input, way == kInTwoParts ? 2 : 1);
    Visit(phone, [&](CGeneralView& view) {
        if (way != kNotFromPortal) view.m_navigation.m_strResponseUrl = g_strParseUrl.Get();
        // The same page gives the start page its tabs, and then fills the first of them.
        if (way == kStartPage) {
            PackagePresenter(view, {.homeTab = CGeneralView::kStartPage}).Show(parts);
            if (ZQCFrame* home = view.GetCurFrame()) home->SelectTab(0, true);
        }
        const std::optional<int> tab = way == kStartPage ? std::optional(0) : std::nullopt;
        PackagePresenter(view, {.homeTab = tab, .isLocal = way == kSaved}).Show(parts);
    });
}

/// One byte of the input, which the first byte chooses, stretched into a run of kStretch: a token that goes
/// on for longer than any piece.
Bytes StretchOneByte(ByteView input)
{
    constexpr size_t kStretch = size_t{1} << 20;
    Bytes stretched;
    if (input.size() < 2) return stretched;
    const size_t at = 1 + std::to_integer<size_t>(input.front()) * (input.size() - 1) / 256;
    stretched.reserve(input.size() + kStretch);
    stretched.insert(stretched.end(), input.begin() + 1, input.begin() + static_cast<ptrdiff_t>(at));
    stretched.insert(stretched.end(), kStretch, input[at]);
    stretched.insert(stretched.end(), input.begin() + static_cast<ptrdiff_t>(at), input.end());
    return stretched;
}

void FuzzMarkup(FuzzDevice& phone, ByteView input)
{
    constexpr size_t kPieceCount = 3;
    constexpr size_t kSmallPiece = 1024;
    enum Way { kWhole, kInPieces, kStretched };
    const auto way = static_cast<Way>(TakeChoice(input, 3));
    const Bytes stretched = way == kStretched ? StretchOneByte(input) : Bytes();
    if (way == kStretched) input = stretched;

    Visit(phone, [&](CGeneralView& view) {
        if (way == kWhole) {
            view.ParseMarkup(*view.OpenMarkupPage(), input, MarkupPiece::Whole);
            return;
        }
        const size_t step = way == kStretched ? kSmallPiece : input.size() / kPieceCount + 1;
        const std::shared_ptr<MarkupLoad> page = view.OpenMarkupPage();
        for (size_t at = 0; at < input.size(); at += step) {
            const ByteView piece = input.subspan(at, std::min(step, input.size() - at));
            view.ParseMarkup(*page, piece, at == 0 ? MarkupPiece::First : MarkupPiece::Next);
        }
        view.ParseMarkup(*page, {}, MarkupPiece::Next);
    });
}

/// With the other forms in which markup travels. What they give is text for FuzzMarkup.
void FuzzWmlc(FuzzDevice&, ByteView input)
{
    Answer answers[] = {{.contentType = "application/vnd.wap.wmlc"},
                        {.contentType = "text/vnd.wap.wmlz"},
                        {.contentType = "text/vnd.wap.wml; charset=gb2312"},
                        {.contentType = "text/vnd.wap.wml", .isGzip = true}};
    Answer& answer = answers[TakeChoice(input, std::size(answers))];
    answer.body.bytes = input;
    answer.DecodeMarkup();
}
