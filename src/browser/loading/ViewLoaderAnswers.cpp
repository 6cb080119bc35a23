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
        BuildPackageLater(load);
        break;
    case WM_PACKAGE_IMAGES:
        GetPresenter(load).ShowPictures(Courier::Open<Pictures>(content));
        BuildPackageLater(load);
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
        if (!load.markupPage.GetFrame()) return;
        m_view.ParseMarkup(text, piece);
    } else {
        CheckReplacement(load);
        const ZQCFrame* shown = m_view.GetCurFrame();
        if (m_view.ParseMarkup(text, piece)) {
            load.markupPage = BuiltPage(*m_view.GetCurFrame());
            load.isNewFrame = m_view.GetCurFrame() != shown;
        }
    }
    if (paintsNow) ZQCWindowMgr::UpdateNow();
}

/// Markup is parsed a slice a turn, in background turns of its own: however much arrives at once, input,
/// timers and their paints come in between, and the end of the request, or its failure, is heard of as soon
/// as it comes.
void ViewLoader::OnMarkupData(Load& load, const MarkupData& piece)
{
    if (piece.isCodePage && !m_view.m_navigation.m_bResponseInCodePage) AnswerInCodePage(load);
    if (load.markupBacklog.empty()) ParseMarkupLater(load);
    load.markupBacklog.push_back(piece.text);
}

/// The bytes may show the code page only once text beyond ASCII has come, when the page is already open.
void ViewLoader::AnswerInCodePage(const Load& load)
{
    m_view.m_navigation.m_bResponseInCodePage = true;
    if (ZQCFrame* frame = load.markupPage.GetFrame()) frame->m_pForm->SetCharset(u"gbk");
}

void ViewLoader::ParseMarkupLater(const Load& load)
{
    ZQCWindowMgr::PostBackgroundTask(&m_view, [this, generation = load.generation] {
        if (const std::shared_ptr<Load> current = m_load; current && current->generation == generation)
            ParseMarkupSlice(*current);
    });
}

/// The oldest slice of the backlog. The request ends once the backlog is gone.
///
/// The page is painted at once for its first slice, for the last that has come, and in between once in each
/// paint span; the other slices only mark it, to be painted with the next input or tick.
void ViewLoader::ParseMarkupSlice(Load& load)
{
    SharedBytes& oldest = load.markupBacklog.front();
    const SharedBytes slice{oldest.bytes.first(std::min(oldest.bytes.size(), kMarkupSlice)), oldest.owner};
    oldest.bytes = oldest.bytes.subspan(slice.bytes.size());
    if (oldest.bytes.empty()) load.markupBacklog.pop_front();

    const bool isFirst = !std::exchange(load.isParsing, true);
    load.unpaintedMarkup += slice.bytes.size();
    const bool paintsNow = isFirst || load.markupBacklog.empty() || load.unpaintedMarkup >= kMarkupPaintSpan;
    if (paintsNow) load.unpaintedMarkup = 0;
    ParseMarkup(load, slice.bytes, isFirst ? MarkupPiece::First : MarkupPiece::Next, paintsNow);
    if (m_load.get() != &load) return;

    if (!load.markupBacklog.empty()) {
        ParseMarkupLater(load);
    } else if (load.lateEnd) {
        const Answer answer = *std::exchange(load.lateEnd, std::nullopt);
        OnRequestDone(load, answer);
    } else if (load.isBrokenOff) {
        EndBrokenOffPage(load);
    }
}

/// A package is read and built a slice a turn, as markup is parsed, and its request ends once all of it is
/// built. It waits for the packages from the device that were read before it, which may be building the
/// tab that it is the fresh page of.
void ViewLoader::BuildPackageLater(Load& load)
{
    if (!IsBuildingPackage(load) || std::exchange(load.isPackageSliceDue, true)) return;
    ZQCWindowMgr::PostBackgroundTask(&m_view, [this, generation = load.generation] {
        const std::shared_ptr<Load> current = m_load;
        if (!current || current->generation != generation) return;
        current->isPackageSliceDue = false;
        if (!m_localBuilds.empty()) return;
        // The first page chooses its frame once it has been read, and the user may have left since it came.
        CheckReplacement(*current);
        current->package->BuildSlice();
        if (m_load != current) return;
        if (IsBuildingPackage(*current))
            BuildPackageLater(*current);
        else if (current->lateEnd && current->markupBacklog.empty())
            OnRequestDone(*current, *std::exchange(current->lateEnd, std::nullopt));
        else if (current->isBrokenOff)
            EndBrokenOffPage(*current);
    });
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
    if (failure.reason == NetFailure::TooLarge) load.markupBacklog.clear();
    if (failure.isCancelled)
        Finish();
    else
        Fail(load, DescribeFailure(failure));
}

void ViewLoader::OnRequestDone(Load& load, const Answer& answer)
{
    if (IsInWrongForm(load.id, answer)) {
        Retry(load);
        return;
    }

    if (!load.markupBacklog.empty() || IsBuildingPackage(load)) {
        load.lateEnd = answer;
        return;
    }
    TakeAnswer(load, answer);
    // A page may send for another as it is built, and the update for its next part.
    if (m_load.get() != &load) return;
    if (IsBuildingPackage(load))
        load.lateEnd = answer;
    else if (ShowsNothing(load, answer))
        FailWhole(load, FailureText::kUnreadable);
    else
        CompletePage(load);
}

/// Markup that built nothing, a package whose first page could not be read, and an answer that was not taken.
bool ViewLoader::ShowsNothing(const Load& load, const Answer& answer) const
{
    if (load.isParsing) return BuiltNothing(load);
    if (load.package) return load.package->IsUnreadable();
    return load.id == RequestId::Direct && !load.package && answer.GetClass() != MIME_IMAGE;
}

/// A markup page without one element, for one whose prolog was broken. A card that moves on by itself may
/// well be empty.
bool ViewLoader::BuiltNothing(const Load& load) const
{
    const ZQCFrameBase* content = load.markupPage.GetContent();
    const bool movesOn = !m_view.m_card.m_strTimerUrl.empty() || !m_view.m_navigation.m_strPendingUrl.empty();
    return content && content->GetChildCount() == 0 && !movesOn;
}

/// Asks again for what came in the wrong form, in the place of the page that it was to replace, until the
/// view has asked often enough.
void ViewLoader::Retry(const Load& load)
{
    Navigation& navigation = m_view.m_navigation;
    const bool hasNoAddress = load.id == RequestId::Page && navigation.m_strRequestUrl.empty();
    if (hasNoAddress || !navigation.m_retries.TakeOne()) {
        navigation.m_retries.Clear();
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
    if (load.isParsing) {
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
        BuildPackageLater(load);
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
