// ViewLoader: the messages of its request.

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "browser/home/HomeTabList.h"
#include "browser/loading/AttachmentPage.h"
#include "browser/loading/PictureRun.h"
#include "browser/loading/Transfer.h"
#include "browser/loading/ViewLoader.h"
#include "controls/CtrlImage.h"
#include "document/Form.h"
#include "document/builders/PageOrigin.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Format.h"
#include "foundation/Options.h"
#include "foundation/Scale.h"
#include "foundation/Text.h"
#include "screens/pictures/ImageView.h"
#include "ui/image/Image.h"

#include <utility>
#include <vector>

namespace {

constexpr int kNoStatus = 0;
constexpr int kStatusOk = 200;
/// Pages may send for each other in a circle.
constexpr int kMaxForwards = 20;
/// The most markup parsed in one turn of the UI thread.
constexpr size_t kMarkupSlice = size_t{32} << 10;
/// How much markup may be parsed between full paints: a full paint per slice holds up input for seconds.
constexpr size_t kMarkupPaintSpan = 8 * kMarkupSlice;

/// A gateway has put its own page in the answer's place, or a site has sent HTML, which only the transcoding
/// service can show.
bool IsInWrongForm(RequestId id, const Answer& answer)
{
    return id == RequestId::Direct ? answer.GetClass() == MIME_HTML : answer.IsMarkup();
}

std::u16string WithScheme(const std::u16string& address)
{
    const bool hasScheme =
        IsStartsWithNoCase(address, u"http://") || IsStartsWithNoCase(address, u"https://");
    return hasScheme ? address : u"http://" + address;
}

void ShowInViewer(ByteView picture)
{
    ZQCWindowMgr::GetInstance().PushView(std::make_unique<ZQCImageView>(picture));
}

std::u16string DescribeFailure(const RequestFailure& failure)
{
    switch (failure.reason) {
    case NetFailure::TooLarge: return std::u16string(FailureText::kTooLarge);
    case NetFailure::Unreadable: return std::u16string(FailureText::kUnreadable);
    case NetFailure::OtherScheme: return std::u16string(FailureText::kOtherScheme);
    case NetFailure::Unsafe: return std::u16string(FailureText::kUnsafe);
    case NetFailure::None:
    case NetFailure::NoAnswer: break;
    }
    const bool isRefused = failure.status != kNoStatus && failure.status != kStatusOk;
    return isRefused ? Format(FailureText::kStatus, failure.status) : std::u16string(FailureText::kNoAnswer);
}

} // namespace

void ViewLoader::OnRequestMessage(Load& load, UINT message, LPARAM content)
{
    using Pictures = std::vector<PackagePicture>;
    switch (message) {
    case WM_SERVERS_ASKED: RequestHomePage(load.purpose.homeTab); break;
    case WM_REQUEST_PROGRESS: m_indicator.ShowProgress(Courier::Open<LoadProgress>(content)); break;
    case WM_REQUEST_HEADER: OnHeader(Courier::Open<AnswerHeader>(content)); break;
    case WM_ATTACHMENT: ShowAttachmentPage(m_view, Courier::Open<AttachmentOffer>(content)); break;
    case WM_PACKAGE_PAGE:
        GetPresenter(load).ShowPage(Courier::Open<PackagePage>(content));
        MoveOn(load, Load::Arriving{});
        break;
    case WM_PACKAGE_IMAGES:
        GetPresenter(load).ShowPictures(Courier::Open<Pictures>(content));
        MoveOn(load, Load::Arriving{});
        break;
    case WM_MARKUP_DATA:
        if (load.id == RequestId::Page)
            TakeConvertedPageMarkup(load, Courier::Open<MarkupData>(content));
        else
            OnMarkupData(load, Courier::Open<MarkupData>(content));
        break;
    case WM_HOMEPAGE_READY: OnHomePageSaved(Courier::Open<SavedHomePage>(content)); break;
    case WM_REQUEST_DONE: OnRequestDone(load, Courier::Open<Answer>(content)); break;
    case WM_REQUEST_FAILED: OnRequestFailed(load, Courier::Open<RequestFailure>(content)); break;
    default: break;
    }
}

// While the answer arrives

void ViewLoader::OnHeader(const AnswerHeader& header)
{
    m_view.m_navigation.m_strResponseUrl = header.url;
    m_view.m_navigation.m_setCookies = header.setCookies;
    m_view.m_navigation.m_strResponseType = header.contentType;
}

/// The frame on which the request began. Null once the user has left it.
ZQCFrame* ViewLoader::GetStartFrame(const Load& load) const
{
    ZQCFrame* frame = m_view.GetCurFrame();
    return LiveRegistry::Get().IsAlive(load.startFrame) && frame == load.startFrame.object ? frame : nullptr;
}

/// The answer becomes a page of its own when the user has left the one that it was to replace. So it does on
/// the start page, whose tabs would go with its content.
void ViewLoader::CheckReplacement(const Load& load)
{
    const ZQCFrame* frame = GetStartFrame(load);
    if (!frame || frame->m_fHomePage) m_view.m_navigation.m_bReplacePage = false;
}

PackagePresenter& ViewLoader::GetPresenter(Load& load)
{
    if (load.package) return *load.package;

    CheckReplacement(load);
    PackageSource source;
    if (load.id == RequestId::Home) source.homeTab = load.purpose.homeTab;
    return load.package.emplace(m_view, source);
}

void ViewLoader::ParseMarkup(Load& load, ByteView text, MarkupPiece piece, bool paintsNow)
{
    if (piece == MarkupPiece::Next) {
        if (!load.markup || !load.markup->page.GetFrame()) return;
    } else {
        CheckReplacement(load);
        load.markup = m_view.OpenMarkupPage();
    }
    // The load holds its page, and whoever runs a step of a load holds the load: showing the page may start
    // the next one.
    m_view.ParseMarkup(*load.markup, text, piece);
    if (paintsNow) ZQCWindowMgr::UpdateNow();
}

/// Markup is parsed a slice a turn, in background turns of its own: however much arrives at once, input,
/// timers and their paints come in between, and the end of the request, or its failure, is heard of as soon
/// as it comes.
void ViewLoader::OnMarkupData(Load& load, const MarkupData& piece)
{
    if (piece.answerCharset != m_view.m_navigation.m_responseCharset) AnswerIn(load, piece.answerCharset);
    MoveOn(load, Load::Arriving{.markup = {piece.text}});
}

/// The bytes may show the code page only once text beyond ASCII has come, when the page is already open.
void ViewLoader::AnswerIn(const Load& load, UrlCharset charset)
{
    m_view.m_navigation.m_responseCharset = charset;
    if (ZQCFrame* frame = load.markup ? load.markup->page.GetFrame() : nullptr)
        frame->m_pForm->SetCharset(Utf8ToWide(GetCharsetName(charset)));
}

/// The one place where a load's state changes while it lives, and where it goes on from there: what has
/// come is built a slice a turn, and a load that drains ends once nothing of it waits.
void ViewLoader::MoveOn(Load& load, std::optional<Load::State> next)
{
    if (next) load.MoveTo(std::move(*next));
    if (load.HasToBuild())
        BuildLater(load);
    else if (const auto* draining = std::get_if<Load::Draining>(&load.state))
        End(load, draining->answer);
}

void ViewLoader::BuildLater(Load& load)
{
    if (!load.HasToBuild() || std::exchange(load.isSliceDue, true)) return;
    ZQCWindowMgr::PostBackgroundTask(&m_view, [this, generation = load.generation] {
        const std::shared_ptr<Load> current = m_load;
        if (!current || current->generation != generation) return;
        current->isSliceDue = false;
        BuildSlice(*current);
    });
}

/// Markup is parsed as it comes. A package waits for the packages from the device that were read before it,
/// which may be building the tab that it is the fresh page of: the last of them asks for its turn
/// (BuildNextLocally).
void ViewLoader::BuildSlice(Load& load)
{
    if (const Load::Backlog* markup = load.GetBacklog(); markup && !markup->empty()) {
        ParseMarkupSlice(load);
    } else if (m_localBuilds.empty() && load.HasToBuild()) {
        // The first page chooses its frame once it has been read, and the user may have left since it came.
        CheckReplacement(load);
        load.package->BuildSlice();
    } else {
        return;
    }
    if (!load.HasEnded()) MoveOn(load);
}

/// The oldest slice of the backlog.
///
/// The page is painted at once for its first slice, for the last that has come, and in between once in each
/// paint span; the other slices only mark it, to be painted with the next input or tick.
void ViewLoader::ParseMarkupSlice(Load& load)
{
    Load::Backlog& backlog = *load.GetBacklog();
    SharedBytes& oldest = backlog.front();
    const SharedBytes slice{oldest.bytes.first(std::min(oldest.bytes.size(), kMarkupSlice)), oldest.owner};
    oldest.bytes = oldest.bytes.subspan(slice.bytes.size());
    if (oldest.bytes.empty()) backlog.pop_front();

    const bool isFirst = !load.markup;
    load.unpaintedMarkup += slice.bytes.size();
    const bool paintsNow = isFirst || backlog.empty() || load.unpaintedMarkup >= kMarkupPaintSpan;
    if (paintsNow) load.unpaintedMarkup = 0;
    ParseMarkup(load, slice.bytes, isFirst ? MarkupPiece::First : MarkupPiece::Next, paintsNow);
}

void ViewLoader::OnHomePageSaved(const SavedHomePage& saved)
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    for (int tab = 0; home && tab < home->GetTabCount(); ++tab) {
        if (home->GetTabRecord(tab)->m_strKey == saved.key) home->SetTabTime(tab, saved.tick);
    }
}

// At its end

/// Markup that waits to be built is dropped only when the answer outgrew the client's limit: so much of it
/// is not worth the wait.
void ViewLoader::OnRequestFailed(Load& load, const RequestFailure& failure)
{
    Load::Backlog* markup = load.GetBacklog();
    if (markup && failure.reason == NetFailure::TooLarge) markup->clear();
    if (failure.isCancelled)
        Finish();
    else
        Fail(load, DescribeFailure(failure));
}

void ViewLoader::OnRequestDone(Load& load, const Answer& answer)
{
    if (IsInWrongForm(load.id, answer))
        Retry(load);
    else
        MoveOn(load, Load::Draining{answer});
}

/// Ends the load once all that came of it is built: the page is complete, could not be read, or ends where
/// the answer broke off, whose failure has been told already. Stop, leaving the page and another load end
/// it by Finish. Each way goes through EndLoad, which marks it ended.
///
/// A package that came whole in the answer (a direct request's) is only taken here: it is built a slice a
/// turn, and this runs again after its last slice, when the answer has nothing more to give. The answer is
/// the draining state's, gone with it once a step has ended the load: it is read only before.
void ViewLoader::End(Load& load, const std::optional<Answer>& answer)
{
    if (!answer) {
        WaitWorkerThread();
        // The builder ends the markup page with the text that it held for the next piece. A package has
        // built all it had.
        ParseMarkup(load, {}, MarkupPiece::Next);
        if (load.HasEnded()) return;
        Finish();
        if (BuiltNothing(load)) DropEmptyPage(load);
        return;
    }
    TakeAnswer(load, *answer);
    // A page may send for another as it is built, and the update for its next part. A package that came
    // whole is built first.
    if (load.HasEnded()) return;
    if (load.HasToBuild())
        BuildLater(load);
    else if (ShowsNothing(load, *answer))
        FailWhole(load, FailureText::kUnreadable);
    else
        CompletePage(load);
}

/// A page that the user asked for and waits to see. A tab that refreshes by itself keeps what it showed
/// without a word, and the other requests have answers of their own.
bool ViewLoader::IsAwaitedPage(const Load& load)
{
    switch (load.id) {
    case RequestId::Page:
    case RequestId::Direct: return true;
    case RequestId::Home: return load.purpose.homeTab == CGeneralView::kStartPage;
    case RequestId::LargePicture:
    case RequestId::SecurityCode:
    case RequestId::Installer: return false;
    }
    return false;
}

/// Markup that built nothing, a package of which no page could be read, and an answer that was not taken.
/// A page that cannot be read leaves the one that the user is reading, but the user must hear why nothing
/// came.
bool ViewLoader::ShowsNothing(const Load& load, const Answer& answer) const
{
    if (load.markup) return BuiltNothing(load);
    if (!IsAwaitedPage(load)) return false;
    if (load.package) return !load.package->GetPage().GetFrame() && !load.package->HasPrompted();
    return load.id != RequestId::Direct || answer.GetClass() != MIME_IMAGE;
}

/// A markup page without one element, for one whose prolog was broken. A card that moves on by itself may
/// well be empty.
bool ViewLoader::BuiltNothing(const Load& load) const
{
    const ZQCFrameBase* content = load.markup ? load.markup->page.GetContent() : nullptr;
    const bool movesOn = !m_view.m_card.m_strTimerUrl.empty() || !m_view.m_navigation.m_strPendingUrl.empty();
    return content && content->GetChildCount() == 0 && !movesOn;
}

/// Asks again for what came in the wrong form, in the place of the page that it was to replace, until the
/// view has asked often enough: a page that the user waits for then could not be read.
void ViewLoader::Retry(const Load& load)
{
    Navigation& navigation = m_view.m_navigation;
    const bool hasNoAddress = load.id == RequestId::Page && navigation.m_strRequestUrl.empty();
    if (hasNoAddress || !navigation.m_retries.TakeOne()) {
        navigation.m_retries.Clear();
        if (IsAwaitedPage(load))
            FailWhole(load, FailureText::kUnreadable);
        else
            Finish();
        return;
    }

    CheckReplacement(load);
    switch (load.id) {
    case RequestId::Page:
        m_view.StartDownThread(nullptr, navigation.m_strRequestUrl, m_view.GetReferrer());
        break;
    case RequestId::Direct:
        navigation.m_server = {};
        m_view.StartDownThread(nullptr, WithScheme(navigation.m_strResponseUrl), m_view.GetReferrer());
        break;
    case RequestId::LargePicture: m_view.StartTranscodeThread(load.purpose.target); break;
    case RequestId::SecurityCode: m_view.StartSecCodeThread(load.purpose.target, load.GetCodeImage()); break;
    case RequestId::Home: m_view.StartHomeThread(load.purpose.homeTab); break;
    case RequestId::Installer:
        // The default installer comes whole, and must not be taken for the next part.
        m_view.m_update.m_nCabPart = 0;
        m_view.StartUpdateThread({});
        break;
    }
}

void ViewLoader::TakeAnswer(Load& load, const Answer& answer)
{
    // Markup has been parsed as it came, or as soon as it was converted.
    if (load.markup) {
        ParseMarkup(load, {}, MarkupPiece::Next);
        return;
    }

    switch (load.id) {
    case RequestId::Page:
    case RequestId::Home: break;
    case RequestId::Direct: TakeDirectAnswer(load, answer); break;
    case RequestId::LargePicture: ShowInViewer(answer.body.bytes); break;
    case RequestId::SecurityCode: TakeSecurityCode(load, answer.body.bytes); break;
    case RequestId::Installer: m_view.ReceiveUpdate(answer.body.bytes); break;
    }
}

/// A picture or a package. Markup that did not convert shows nothing.
void ViewLoader::TakeDirectAnswer(Load& load, const Answer& answer)
{
    const bool isPicture = answer.GetClass() == MIME_IMAGE;
    if (load.package || (!isPicture && answer.GetClass() != MIME_GBZ)) return;
    const std::optional<Bytes> body = answer.Unpack();
    if (!body || body->empty()) return;

    if (isPicture) {
        ShowInViewer(*body);
    } else {
        GetPresenter(load).ShowLater(UnpackPackage(*body, ZQCOptions::GetInstance().m_bDownImage));
        BuildLater(load);
    }
}

/// A page request brings markup only once it has been converted, as the transcoding service's compressed
/// pages are. When the portal passed it on, it is the page of the site that was asked for.
void ViewLoader::TakeConvertedPageMarkup(Load& load, const MarkupData& markup)
{
    std::u16string& source = m_view.m_navigation.m_strResponseUrl;
    if (PageOrigin(source).IsPortal() && !load.purpose.target.empty())
        source = WithScheme(load.purpose.target);
    OnMarkupData(load, markup);
}

void ViewLoader::TakeSecurityCode(const Load& load, ByteView body)
{
    ZQCCtrlImage* control = load.GetCodeImage();
    ZQCPagePackage package;
    if (!control || !package.Feed(body)) return;
    for (int page = 0; page < package.GetPageCount(); ++page)
        m_view.ApplyBaseAndCookies(page, package, GetStartFrame(load));

    const std::shared_ptr<ZQCImage> picture = DecodeResource(package, package.GetPageCount(), body);
    if (!picture) return;
    control->SetWidth(Scale(picture->GetWidth()));
    control->SetHeight(Scale(picture->GetHeight()));
    control->SetPicture(picture);
    control->AdjustPos(control);
}

/// Goes on to whatever follows a page: another page, the start page's tab, or its pictures.
void ViewLoader::CompletePage(const Load& load)
{
    EndLoad();
    Navigation& navigation = m_view.m_navigation;
    navigation.m_bReplacePage = false;
    navigation.m_retries.Clear();
    ZQCInlinePageMgr::GetInstance().OnPageChanged();

    const ZQCFrame* frame = load.GetPage().GetFrame();
    const bool isShown = frame && frame == m_view.GetCurFrame();
    if (isShown) m_view.MarkMatchesAgain();

    const std::u16string next = std::exchange(navigation.m_strPendingUrl, {});
    const bool isTabList = load.id == RequestId::Home && load.purpose.homeTab == CGeneralView::kStartPage;
    const bool movesOn = isShown && !next.empty() && m_forwardCount < kMaxForwards;
    m_forwardCount = movesOn ? m_forwardCount + 1 : 0;
    if (movesOn) {
        ZQCWindowMgr::SendCall(&m_view, WM_LOAD_URL, ToParam(&next));
    } else if (isShown && isTabList && frame->GetTabCount() > 0) {
        m_indicator.EndLoading();
        ZQCWindowMgr::PostCall(&m_view, WM_SELECT_HOME);
    } else {
        m_pictureRun = StartPictureRun(load.GetPage());
        m_indicator.MarkTab(false);
        if (!m_pictureRun) Finish();
    }
}
