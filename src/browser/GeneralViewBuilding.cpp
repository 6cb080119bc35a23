// CGeneralView: its side of the page builders, which themselves know nothing of it.

#include "browser/GeneralView.h"
#include "browser/KeptPages.h"
#include "browser/MarkupLoad.h"
#include "browser/loading/Answer.h"
#include "browser/loading/Transfer.h"
#include "browser/loading/ViewLoader.h"
#include "document/Form.h"
#include "document/builders/CompiledPageBuilder.h"
#include "document/builders/MarkupPageBuilder.h"
#include "document/compiled/PageElement.h"
#include "document/compiled/PagePackage.h"
#include "foundation/Options.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "net/cookies/SetCookie.h"
#include "platform/kernel/Debug.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/image/SlideEffect.h"

#include <utility>

// Compiled pages

void CGeneralView::BuildCompiledPage(ZQCBlock& container, const ZQCPageElement& parent, ZQCForm* form,
                                     ZQCFrame* frame, const PageOrigin& origin, bool nested)
{
    ApplyBuildOutcome(MakeCompiledPageBuilder(origin, nested).Build(parent, {&container, form, frame}),
                      frame);
}

CompiledPageBuilder CGeneralView::MakeCompiledPageBuilder(const PageOrigin& origin, bool nested)
{
    return CompiledPageBuilder({*this, m_build, m_resources, m_update, origin, nested});
}

// Applies to the view what the builder could only report. The jump address is merely stored as
// pending here, while a WAP address starts a request at once.
void CGeneralView::ApplyBuildOutcome(BuildOutcome outcome, ZQCFrame* frame)
{
    UseCookiesOf(m_build.m_baseHost);
    if (outcome.title) ShowTitle(*outcome.title, frame);
    if (!outcome.jumpUrl.empty()) m_navigation.m_strPendingUrl = std::move(outcome.jumpUrl);
    if (outcome.wapUrl) FetchWapAttachment(*outcome.wapUrl, frame);
}

// Each call uses up one of the navigation's retries, which bounds a chain of pages that keep
// pointing to one another. When none is left the title has been cleared but nothing is requested.
// Setting m_bReplacePage lets OpenMarkupPage reuse the current frame for the answer instead of
// adding one.
void CGeneralView::FetchWapAttachment(const std::u16string& address, ZQCFrame* frame)
{
    ShowTitle({}, nullptr);
    if (!m_navigation.m_retries.TakeOne()) return;
    m_navigation.m_bReplacePage = true;
    m_navigation.m_server = {};
    if (frame) frame->m_fMarkupPage = true;
    DebugPrint("Wap jumping Line: %d; URL: %s\n", __LINE__, address);
    StartFormThread(nullptr, address, nullptr);
}

// Handles one page of the package by its root element alone and does not build its content. Empty
// or unparsable data returns false before the builder or the cookies are touched.
bool CGeneralView::ApplyBaseAndCookies(int index, const ZQCPagePackage& package, ZQCFrame* frame)
{
    const SharedBytes page = package.GetPageData(index);
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page.bytes);
    if (page.bytes.empty() || !root) return false;

    CompiledPageBuilder builder(
        {*this, m_build, m_resources, m_update, PageOrigin(m_navigation.m_strResponseUrl)});
    builder.ApplyBaseAndCookies(*root, frame);
    UseCookiesOf(m_build.m_baseHost);
    return true;
}

// Markup

MarkupLoad::MarkupLoad(CGeneralView& view, ZQCFrame& frame, bool inPlace)
    : builder(view, frame, view.m_navigation.m_strListPickUrl), replaces(inPlace)
{
}

bool CGeneralView::IsBuildingMarkup(const ZQCFrame& frame) const
{
    return m_loader->IsBuildingMarkupInto(frame);
}

// Takes a page in one piece or several. The result is false when the page was already complete or
// its frame is gone; the limit on kept pages and the redraw still apply then.
bool CGeneralView::ParseMarkup(MarkupLoad& page, ByteView data, MarkupPiece piece)
{
    const bool isFirst = piece != MarkupPiece::Next;
    // An empty piece marks the end: for a first piece with data, a next one with data and a next
    // one without, only the third call is last. Whole is first and last at once.
    const bool isLast = piece == MarkupPiece::Whole || data.empty();
    ZQCFrame* frame = page.isComplete ? nullptr : page.builder.GetFrame();
    if (frame) {
        // Marked before parsing, so a call that came back in for the same page during the steps
        // below would get no frame and could not finish it twice.
        page.isComplete = isLast;
        page.builder.Parse(data, isLast);
        // Must come before ShowMarkupPage: it replaces m_card and may start the card timer, and
        // the activation there runs with m_fKeepTimer set on that same card.
        if (isLast) FinishMarkupPage(page.builder.GetResult(), *frame);
        ShowMarkupPage(page, *frame, isFirst, isLast);
        if (isFirst) page.page = BuiltPage(*frame);
        if (isLast && page.builder.GetResult().isCutShort && frame == GetCurFrame())
            ShowPrompt(nullptr, FailureText::kCutShort, PromptStyle::Error, {.cookie = m_nWindowIndex});
    }
    // A page that has been built behind another, or in a window behind, is one of those kept.
    if (isLast) KeptPages::Get().Enforce();

    ZQCWindowMgr::Redraw(true);
    return frame != nullptr;
}

std::shared_ptr<MarkupLoad> CGeneralView::OpenMarkupPage()
{
    // The last page's card and build state are dropped before the new frame is chosen, so neither
    // carries over into this page.
    m_card = {};
    m_build = {};

    // The start page holds only its tabs' pages.
    const bool replaces = m_navigation.m_bReplacePage && GetCurFrame() && !GetCurFrame()->m_fHomePage;
    if (replaces) ClearCurrentFrame();
    ZQCFrame& frame = replaces ? *GetCurFrame() : AddNewFrame();
    frame.SetURL(m_navigation.m_strResponseUrl);
    auto page = std::make_shared<MarkupLoad>(*this, frame, replaces);
    // Its links and forms are answered in the charset that it was read in, whatever its header or its
    // declaration named.
    if (m_navigation.m_responseCharset != UrlCharset::Utf8)
        frame.m_pForm->SetCharset(Utf8ToWide(GetCharsetName(m_navigation.m_responseCharset)));
    // Needs the SetURL above, because the host is read from the frame's own address.
    StoreAnswerCookies(frame.GetURLParts()->host);
    return page;
}

void CGeneralView::StoreAnswerCookies(std::u16string_view host)
{
    UseCookiesOf(host);
    // The exchange empties the member as it takes the list, so a second call has nothing to store
    // again.
    for (const std::string& value : std::exchange(m_navigation.m_setCookies, {}))
        StoreSetCookie(host, AnsiToWide(value));
}

// Runs once, after the last piece, since it moves the resources out of the builder's result.
void CGeneralView::FinishMarkupPage(MarkupPage& page, const ZQCFrame& frame)
{
    m_build.m_pLoginForm = page.loginForm;
    FillSavedLogin(frame);
    m_resources = std::move(page.resources);

    // A card that the user has already left takes nobody anywhere.
    if (page.card.m_strTimerUrl.empty() || &frame != GetCurFrame()) return;
    m_card = page.card;
    // A timer address without a value is followed as a pending address; otherwise the timer starts
    // only if GetDelay yields a delay.
    if (m_card.m_strTimerValue.empty()) m_navigation.m_strPendingUrl = m_card.m_strTimerUrl;
    if (const std::optional<Milliseconds> delay = m_card.GetDelay()) StartTimer(TimerId::Card, *delay);
}

void CGeneralView::ShowMarkupPage(MarkupLoad& load, ZQCFrame& frame, bool isFirst, bool isLast)
{
    const std::u16string& title = load.builder.GetResult().title;
    if (!isFirst) frame.SetFrameCalcThreaded();
    if (!title.empty()) frame.SetTitle(title);
    // Records the visit once, as soon as a title is known. If the title arrives with the second of
    // four pieces, that piece records it; a page with no title is recorded with its last piece.
    if (!load.isRecorded && (isLast || !title.empty())) {
        load.isRecorded = true;
        RecordVisit(frame);
    }
    if (&frame != GetCurFrame()) return;

    if (!title.empty()) ShowTitle(title, &frame);
    // A new frame slides in with its first piece, while a page built in place waits until it is
    // complete.
    const bool slides = load.replaces ? isLast : isFirst;
    if (slides && IsInFront() && ZQCOptions::GetInstance().m_bPageSlide)
        SlideTo(GetPage(GetCurIndex() - 1), &frame, SlideKind::Left);
    if (!isLast) return;

    if (load.replaces) ClearForward();
    // The flag is raised only around the activation, so that the timer FinishMarkupPage may just
    // have started is kept, and later activations are not affected.
    m_card.m_fKeepTimer = true;
    ActivateCurFrame();
    m_card.m_fKeepTimer = false;
}
