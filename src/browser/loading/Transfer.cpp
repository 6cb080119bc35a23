#include "browser/loading/Transfer.h"

#include "browser/home/HomeTabList.h"
#include "browser/loading/AttachmentPage.h"
#include "document/builders/PageOrigin.h"
#include "document/compiled/Inflate.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Options.h"
#include "foundation/Time.h"
#include "net/Http.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Debug.h"
#include "platform/kernel/Thread.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

int GetPercent(const LoadProgress& progress)
{
    return progress.total > 0 ? static_cast<int>(progress.done * LoadProgress::kFull / progress.total) : 0;
}

} // namespace

Transfer::Transfer(const Request& request, ZQCHttp& http, Courier courier)
    : m_id(request.id),
      m_http(http),
      m_courier(courier),
      m_tag(request.tag),
      m_feeder(ZQCOptions::GetInstance().m_bDownImage)
{
}

void Transfer::OnNotice(ZQCSOCKETNOTIFY& notice)
{
    switch (notice.dwCode) {
    case ZQCSOCKETNOTIFY::SOCK_CONNECTED: Report({.text = std::u16string(LoadingText::kWaiting)}); break;
    case ZQCSOCKETNOTIFY::SOCK_HEADER: OnHeader(notice); break;
    case ZQCSOCKETNOTIFY::SOCK_DATA: OnData(notice); break;
    case ZQCSOCKETNOTIFY::SOCK_OK: OnFinished(); break;
    default: OnFailed(); break;
    }
}

/// May come more than once: an interim response has a header too, and a redirect may follow it.
void Transfer::OnHeader(ZQCSOCKETNOTIFY& notice)
{
    const bool hasLength = notice.dwValue != ZQCSOCKETNOTIFY::kUnknownLength;
    m_length = hasLength ? notice.dwValue : 0;
    if (hasLength) DebugPrint("ContentLength=%d\n", m_length);
    const std::u16string reached = AnsiToWide(notice.pszUrl);
    m_url = m_tag.empty() ? reached : m_tag;
    // The body that follows starts afresh, as the client empties its buffer for it.
    m_answer = Answer::ReadFrom(m_http);
    m_markupOffset = 0;
    m_encoding.reset();
    m_markupPassed = 0;
    m_isHomePage = m_id == RequestId::Home || g_HomeTabList.IsTabUrl(Md5HexW(m_url));
    // A server that the request was redirected to does not speak for the one that was asked.
    const std::u16string& source = IsSameServer(m_url, reached) ? m_url : reached;
    m_courier.Post(WM_REQUEST_HEADER,
                   AnswerHeader{source, m_http.GetResponseHeaders("Set-Cookie"), m_answer.contentType});

    if (m_id == RequestId::Direct && !m_answer.contentType.empty() && m_answer.GetClass() == MIME_OTHER) {
        notice.bContinue = false;
        const std::string disposition = m_http.GetResponseHeader("Content-Disposition").value_or("");
        m_courier.Post(WM_ATTACHMENT, AttachmentOffer{m_url, disposition, m_answer.contentType, m_length});
    }
}

void Transfer::OnData(ZQCSOCKETNOTIFY& notice)
{
    m_answer.body = m_http.m_Body.Snapshot();
    const int64_t received = notice.dwValue;

    if (BringsPackage()) {
        FeedPackage(notice);
        Report(GetPackageProgress(received));
    } else if (m_id == RequestId::Direct) {
        ForwardMarkup(false);
        Report({.text = std::u16string(LoadingText::kReadingText), .done = received, .total = m_length});
    } else if (m_id == RequestId::Installer) {
        Report({DescribeTransfer(LoadingText::kReadingText, m_length), LoadProgress::kConnected, received,
                m_length});
    } else {
        Report({DescribeTransfer(LoadingText::kReadingPictures, m_length), 0, received, m_length});
    }
}

bool Transfer::BringsPackage() const
{
    if (m_id == RequestId::Direct) return m_answer.GetClass() == MIME_GBZ && !m_answer.isGzip;
    return m_id == RequestId::Page || m_id == RequestId::Home;
}

void Transfer::FeedPackage(ZQCSOCKETNOTIFY& notice)
{
    if (m_length == 0) m_length = notice.dwExtra;
    PackageParts parts =
        m_feeder.Feed(m_answer.body.bytes, m_length > 0 ? std::optional<size_t>(m_length) : std::nullopt);
    for (PackagePage& page : parts.pages)
        m_courier.Post(WM_PACKAGE_PAGE, std::move(page));
    if (!parts.pictures.empty()) m_courier.Post(WM_PACKAGE_IMAGES, std::move(parts.pictures));

    // A package that is cut short cannot be read again.
    notice.bFinish = m_feeder.HasEnough() && !m_isHomePage;
}

/// Plain WML goes to the view as it comes, as UTF-8 that is valid; the rest of the markup is converted when
/// it is complete. A character that a piece cuts goes with the next piece, and only the last one breaks it.
void Transfer::ForwardMarkup(bool isLast)
{
    if (!m_answer.IsPlainWml()) return;
    const std::string_view body = AsText(m_answer.body.bytes);
    const std::string_view rest = body.substr(std::min(m_markupOffset, body.size()));
    // All that has gone before while it was unsure was ASCII.
    if (!m_encoding || *m_encoding == MarkupEncoding::Unsure)
        m_encoding = m_answer.FindEncoding(body, isLast, m_markupOffset);
    if (!m_encoding || rest.empty()) return;

    DecodedMarkup piece = DecodeMarkupPiece(rest, *m_encoding, isLast, m_markupPassed);
    // The search for the last end of a character passes over what it leaves.
    m_markupPassed = IsCodePageEncoding(*m_encoding) ? rest.size() - piece.taken : 0;
    if (piece.taken == 0) return;
    const UrlCharset charset = GetAnswerCharset(*m_encoding);
    if (m_markupOffset == 0 && *m_encoding != MarkupEncoding::Declared) {
        const std::string_view start = piece.text ? AsText(*piece.text) : rest.substr(0, piece.taken);
        if (std::optional<Bytes> declared = DeclareUtf8(start)) piece.text = std::move(declared);
    }
    m_markupOffset += piece.taken;
    if (!piece.text) {
        const SharedBytes text{AsBytes(rest.substr(0, piece.taken)), m_answer.body.owner};
        m_courier.Post(WM_MARKUP_DATA, MarkupData{text, charset});
        return;
    }
    if (piece.text->empty()) return;
    const auto owner = std::make_shared<const Bytes>(std::move(*piece.text));
    m_courier.Post(WM_MARKUP_DATA, MarkupData{SharedBytes{*owner, owner}, charset});
}

LoadProgress Transfer::GetPackageProgress(int64_t received) const
{
    const ZQCPagePackage& package = m_feeder.GetPackage();
    const int64_t pagesSize = package.GetPagesSize();
    if (!package.ArePagesDone()) {
        return {DescribeTransfer(LoadingText::kReadingText, pagesSize), LoadProgress::kConnected, received,
                pagesSize > 0 ? pagesSize : m_length};
    }

    const int64_t start = package.GetResourceOffset(package.GetPageCount());
    return {DescribeTransfer(LoadingText::kReadingPictures, m_length - start), 0, received - start,
            m_length - start, true};
}

/// Says only what the user could see, however small the pieces are.
void Transfer::Report(LoadProgress progress)
{
    if (progress.text == m_reported.text && GetPercent(progress) == GetPercent(m_reported)) return;
    m_reported = progress;
    m_courier.Post(WM_REQUEST_PROGRESS, std::move(progress));
}

void Transfer::OnFinished()
{
    DebugPrint("ZQCSOCKETNOTIFY::SOCK_OK\n");
    if (!m_isHomePage) {
        m_http.m_Body.Clear();
        if (m_id == RequestId::Direct) ForwardMarkup(true);
        if (IsMarkupToConvert() && !ForwardConvertedMarkup()) return;
        if (IsPackedPackageOrPicture() && !UnpackAnswer()) return;
        m_courier.Post(WM_REQUEST_DONE, std::move(m_answer));
        return;
    }

    const std::optional<std::string> modified = m_http.GetResponseHeader("Last-Modified");
    const int64_t date = modified ? ParseHttpDate(AnsiToWide(*modified)) : 0;
    const SharedBytes body = m_answer.body;
    m_http.m_Body.Clear();
    // No tab waits for the tab list to be saved, so the start page goes on meanwhile: the saving waits
    // for the disk, and the view that stops this request would wait with it.
    if (Md5HexW(m_url) == g_strTabInfoKey)
        g_HomeTabList.SavePageLater(m_url, body, date);
    else if (const std::optional<SavedHomePage> saved = g_HomeTabList.SavePage(m_url, body.bytes, date))
        m_courier.Post(WM_HOMEPAGE_READY, *saved);
    m_courier.Post(WM_REQUEST_DONE, std::move(m_answer));
}

/// Markup that the view takes for its page, and that does not come as plain WML. Whatever a gateway puts in
/// place of the page is left to the view, which asks for it again.
bool Transfer::IsMarkupToConvert() const
{
    const ZQCMimeClass type = m_answer.GetClass();
    switch (m_id) {
    case RequestId::Direct:
        return !m_answer.IsPlainWml() && type != MIME_HTML && type != MIME_IMAGE && type != MIME_GBZ;
    case RequestId::Page: return type == MIME_WMLZ;
    default: return false;
    }
}

/// Converts the answer here, however long that takes, so that the view only parses it as plain WML: a slice a
/// turn, while the request's end waits. False when it has failed the request: an answer that does not convert
/// shows nothing.
bool Transfer::ForwardConvertedMarkup()
{
    std::optional<WholeMarkup> markup = m_answer.DecodeMarkup();
    if (StopRequested()) return true;
    if (!markup || markup->text.empty()) {
        Fail(markup ? NetFailure::Unreadable : GetUnpackFailure());
        return false;
    }
    // The view needs no more of the answer than its type.
    m_answer.body = {};
    const auto owner = std::make_shared<const Bytes>(std::move(markup->text));
    m_courier.Post(WM_MARKUP_DATA, MarkupData{SharedBytes{*owner, owner}, markup->answerCharset});
    return true;
}

bool Transfer::IsPackedPackageOrPicture() const
{
    const ZQCMimeClass type = m_answer.GetClass();
    return m_id == RequestId::Direct && m_answer.isGzip && (type == MIME_GBZ || type == MIME_IMAGE);
}

/// A compressed package or picture is unpacked here as well, so that the view is not held up while a body
/// unpacks to far too much, and the user is told which it was. False when it has failed the request.
bool Transfer::UnpackAnswer()
{
    std::optional<Bytes> body = m_answer.Unpack();
    if (StopRequested()) return true;
    if (!body) {
        Fail(GetUnpackFailure());
        return false;
    }
    const auto owner = std::make_shared<const Bytes>(std::move(*body));
    m_answer.body = SharedBytes{*owner, owner};
    m_answer.isGzip = false;
    return true;
}

/// Why the answer did not unpack: it would have grown too large, or it is damaged.
NetFailure Transfer::GetUnpackFailure() const
{
    const bool isTooLarge = m_answer.isGzip && IsInflatedPast(m_answer.body.bytes);
    return isTooLarge ? NetFailure::TooLarge : NetFailure::Unreadable;
}

/// What has come of a page that breaks off is built, as a page that ends there would be.
void Transfer::OnFailed()
{
    if (m_id == RequestId::Direct && !m_http.IsStopped()) ForwardMarkup(true);
    Fail(m_http.GetFailure());
}

void Transfer::Fail(NetFailure reason)
{
    m_courier.Post(WM_REQUEST_FAILED, RequestFailure{m_http.IsStopped(), m_http.GetStatusCode(), reason});
}
