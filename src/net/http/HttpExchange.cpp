// From the address to the response header: redirects, attempts and the connection.

#include "net/http/HttpExchange.h"

#include "foundation/Url.h"
#include "net/ConnMgr.h"
#include "net/NetSettings.h"
#include "net/http/HttpBodyReader.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/Debug.h"

namespace {

constexpr int kMaxRedirects = 20;
constexpr int kMaxAttempts = 3;
constexpr size_t kHeaderBufferSize = 10240;

using Method = ZQCHttpRequest::Method;

/// Whether the first bytes of a response cannot begin a status line. Blank lines before one are passed over.
bool StartsAsBody(ByteView bytes)
{
    constexpr std::string_view kVersion = "HTTP/";
    std::string_view text = AsText(bytes);
    // With nothing but line ends the search gives npos, and the minimum then empties the text
    // instead of cutting past its end.
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    const std::string_view head = text.substr(0, kVersion.size());
    // Only as many characters are compared as have come: "HT" may still grow into "HTTP/", while
    // "<h" cannot. Without any bytes the answer is no.
    return !head.empty() && !EqualsNoCase(head, kVersion.substr(0, head.size()));
}

/// A line may end in LF alone, and so may the header.
bool IsHeaderEnd(std::string_view text)
{
    return text.ends_with("\n\r\n") || text.ends_with("\n\n");
}

} // namespace

ZQCHttpExchange::ZQCHttpExchange(std::string url, ZQCHttpRequest request, const ZQCHttpOptions& options,
                                 ZQCBufferList& body, Listener listener)
    : m_url(std::move(url)),
      m_request(std::move(request)),
      m_options(options),
      m_method(options.post ? Method::Post : Method::Get),
      m_body(body),
      m_listener(std::move(listener)),
      m_socket(options.timeout)
{
}

NetResult ZQCHttpExchange::Run()
{
    NetResult result = g_ConnMgr.EnsureNetwork();
    if (result == NetResult::Success) result = FollowRedirects();
    // Closed before the listener hears of the end, so that it does not find the file still open
    // then.
    m_file.Close();
    // A cancelled run reports no failure, and a failure for which no step left a reason counts as
    // NoAnswer.
    if (result != NetResult::Success && result != NetResult::Cancelled && m_listener.onFailure)
        m_listener.onFailure(m_failure == NetFailure::None ? NetFailure::NoAnswer : m_failure);
    ReportEnd(result);
    return result;
}

NetResult ZQCHttpExchange::FollowRedirects()
{
    // The first address and 20 redirects make 21 rounds at most. A redirect in the last round is
    // still taken, but its address is not asked and the run fails.
    for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
        // Asked again each round, since a redirect changes the address, and with it the scheme and
        // perhaps the need for a refusal.
        if (!ChooseProxy()) return NetResult::Failed;
        const NetResult result = m_options.headerOnly ? DoRequest() : FetchRanges();
        if (result != NetResult::Redirect) return result;
        if (!TakeRedirect()) return NetResult::Failed;
    }
    return NetResult::Failed;
}

bool ZQCHttpExchange::ChooseProxy()
{
    // "mailto:a@b.cn" would read as a user at a host.
    if (IsOtherSchemeUrl(m_url)) {
        m_failure = NetFailure::OtherScheme;
        return false;
    }
    const auto url = ZQCUrl::Parse(m_url);
    if (!url) return false;

    // Without TLS, what was meant to be private must not leave the device.
    const bool hasBody = m_method == Method::Post && !m_request.GetPostData().empty();
    // The method counts as well as the data: after a redirect has turned a POST into a GET, the
    // data is still in m_request, but SendRequest no longer adds it.
    if (url->secure && (hasBody || m_request.m_Headers.Contains("Cookie"))) {
        m_failure = NetFailure::Unsafe;
        return false;
    }

    const std::optional<std::string> proxy = g_ConnMgr.ChooseProxy();
    const auto target = proxy ? ZQCUrl::Parse(*proxy) : url;
    if (!target) return false;

    // The request is written for m_urlRequest while the socket goes to m_urlConnect; without a
    // proxy both are the same. They are set only after the checks, so a refusal leaves them as
    // they were.
    m_urlRequest = *url;
    m_urlConnect = *target;
    m_viaProxy = proxy.has_value();
    return true;
}

bool ZQCHttpExchange::TakeRedirect()
{
    const std::string location = m_response.Find("Location").value_or("");
    // Location may be relative, so it is resolved against the address just asked. A missing or
    // empty one gives no next address and ends the run.
    const auto address = location.empty() ? std::nullopt : m_urlRequest.Resolve(location);
    const auto next = address ? ZQCUrl::Parse(*address) : std::nullopt;
    if (!next) {
        if (IsOtherSchemeUrl(location)) m_failure = NetFailure::OtherScheme;
        return false;
    }

    // On the same host the new cookies join those already in the request. Another host must not
    // receive them, so the whole Cookie header goes.
    if (EqualsNoCase(next->host, m_urlRequest.host)) {
        for (const std::string& cookie : m_response.FindAll("Set-Cookie"))
            m_request.m_Headers.AddCookie(cookie);
    } else {
        m_request.m_Headers.Remove("Cookie");
    }
    // After the other redirects a POST stays a POST and sends its data again.
    if (m_response.GetStatusCode() == ZQCHttpResponse::kSeeOther) m_method = Method::Get;
    m_url = *address;
    // The redirect is no answer of the next address: one that does not answer has no status.
    m_response = {};
    m_listener.onResponse(m_response, m_url);
    return true;
}

NetResult ZQCHttpExchange::DoRequest()
{
    // Reset for each request but not for each attempt, so a second attempt starts from the
    // fallback that the first one reached.
    m_fallback = Fallback::None;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Only Failed leads to another attempt; a success, a redirect or a cancel returns at once.
        // ReadResponse also gives Failed for a status it does not accept.
        if (const NetResult result = Attempt(); result != NetResult::Failed) return result;
        // Further attempts would ask for the same unknown name.
        if (m_socket.GetLastError() == SocketError::HostNotFound) break;
    }
    return NetResult::Failed;
}

NetResult ZQCHttpExchange::Attempt()
{
    // Otherwise the reason of an earlier attempt could be reported for this one.
    m_failure = NetFailure::None;
    if (const NetResult result = Connect(); result != NetResult::Success) return result;
    if (!Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_CONNECTED}).bContinue || StopRequested())
        return NetResult::Cancelled;
    // Opened before the request goes out, so that nothing is asked of the server when there is
    // nowhere to put the answer.
    if (IsToFile() && !OpenFile()) return NetResult::Failed;
    if (const NetResult result = SendRequest(); result != NetResult::Success) return result;
    return ReadResponse();
}

NetResult ZQCHttpExchange::Connect()
{
    NetResult result{};
    do {
        result = m_socket.Connect(m_urlConnect.host, m_urlConnect.port);
    } while (result == NetResult::Failed && TakeNextFallback());

    // Only a destination that a fallback found is passed on: the gateway's address, or an empty
    // text for a direct connection.
    if (result == NetResult::Success && m_fallback != Fallback::None)
        g_ConnMgr.SetProxy(m_fallback == Fallback::Gateway ? m_urlConnect.Authority() : "");
    return result;
}

/// The request keeps its form, absolute or not, wherever the fallback sends it.
bool ZQCHttpExchange::TakeNextFallback()
{
    const SocketError error = m_socket.GetLastError();
    const bool refusedOrSilent = error == SocketError::ConnectionRefused || error == SocketError::None;
    // The fallbacks go one way, from None to Gateway to Direct. If the first destination refuses,
    // the gateway is tried, then the request's own host, and after that the false here ends the
    // loop in Connect.
    if (!refusedOrSilent || m_fallback == Fallback::Direct || g_ConnMgr.HasChosenDestination()) return false;

    const auto gateway = ZQCUrl::Parse(GetGatewayAddress(Gateway::Cmwap).value_or(""));
    // Without a gateway address there is no fallback at all, not even the direct one.
    if (!gateway) return false;

    m_fallback = m_fallback == Fallback::None ? Fallback::Gateway : Fallback::Direct;
    m_urlConnect = m_fallback == Fallback::Gateway ? *gateway : m_urlRequest;
    return true;
}

bool ZQCHttpExchange::TracesHeaders() const
{
    return IsDebugOutputEnabled() && !m_options.isSecret;
}

NetResult ZQCHttpExchange::SendRequest()
{
    std::string request = m_request.Build(m_method, m_urlRequest, m_viaProxy);
    if (TracesHeaders()) DebugPrint("Sent Http Header:\n%s\n", MaskCookies(request));
    // Added after the trace, so that the debug output shows the header without the posted data.
    if (m_method == Method::Post) request += AsText(m_request.GetPostData());
    return m_socket.Send(AsBytes(request));
}

NetResult ZQCHttpExchange::ReadResponse()
{
    NetResult result = ReadResponseHeader();
    // A server may send several interim responses. Each is read to its end, since the next header
    // starts right behind it.
    while (result == NetResult::Success && m_response.GetStatusCode() == ZQCHttpResponse::kContinue) {
        result = SkipInterimResponse();
        if (result == NetResult::Success) result = ReadResponseHeader();
    }
    if (result != NetResult::Success) return result;
    if (m_response.GetStatusCode() == ZQCHttpResponse::kNone) m_failure = NetFailure::Unreadable;

    switch (m_response.GetStatusCode()) {
    case ZQCHttpResponse::kOk:
    case ZQCHttpResponse::kPartialContent: return NetResult::Success;
    case ZQCHttpResponse::kMovedPermanently:
    case ZQCHttpResponse::kFound:
    case ZQCHttpResponse::kSeeOther: return NetResult::Redirect;
    default: return IsFileAlreadyWhole() ? NetResult::Success : NetResult::Failed;
    }
}

NetResult ZQCHttpExchange::ReadResponseHeader()
{
    std::string text;
    // What has come is looked at before it is taken.
    NetResult result = m_socket.Fill();
    // DoRequest tries again only on Failed, so every other result except a cancel is turned into
    // it.
    if (result != NetResult::Cancelled && result != NetResult::Success) result = NetResult::Failed;
    const bool isSimpleResponse = result == NetResult::Success && StartsAsBody(m_socket.Buffered());
    if (isSimpleResponse) {
        // The oldest servers send the body alone. It is taken only from where a web server is expected,
        // so that whatever else listens on a port is never shown as a page.
        if (m_urlRequest.port == ZQCUrl::kDefaultPort) {
            // This header already ends in a blank line, so the loop below does not run and the
            // bytes in the socket stay there as the body.
            text = "HTTP/1.0 200 OK\r\n\r\n";
        } else {
            m_failure = NetFailure::Unreadable;
            result = NetResult::Failed;
        }
    }
    while (result == NetResult::Success && !IsHeaderEnd(text)) {
        result = m_socket.RecvLine(text, kHeaderBufferSize - 1);
        // A line that would pass the limit is left where it was.
        if (result == NetResult::Failed && !m_socket.Buffered().empty()) m_failure = NetFailure::TooLarge;
    }

    // The header made up above never came from the server and is not traced as received.
    if (!text.empty() && !isSimpleResponse && TracesHeaders())
        DebugPrint("Received Http Header:\n%s", MaskCookies(text));
    // Done after a failure too, with whatever text has come, so that neither m_response nor the
    // listener keeps the response of an earlier attempt.
    m_response = ZQCHttpResponse(std::move(text));
    m_listener.onResponse(m_response, m_url);
    return result;
}

/// It has a body only if it says so.
NetResult ZQCHttpExchange::SkipInterimResponse()
{
    const std::optional<Extent> extent = ReadContentLength();
    if (!extent) return NetResult::Failed;

    const int64_t total = extent->total.value_or(ZQCSOCKETNOTIFY::kUnknownLength);
    if (!Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_HEADER, .dwValue = total, .pszUrl = m_url}).bContinue)
        return NetResult::Cancelled;

    // The sink gives no verdict, so the body is read to its end and thrown away.
    ZQCHttpBodyReader reader(m_socket, [](ByteView) { return std::nullopt; });
    // Without a length it must be 0: an absent one would make ReadData read until the connection
    // closes and swallow the real response.
    return extent->chunked ? reader.ReadChunks() : reader.ReadData(extent->length.value_or(0));
}

void ZQCHttpExchange::ReportEnd(NetResult result)
{
    const auto error = static_cast<int64_t>(m_socket.GetLastError());
    switch (result) {
    case NetResult::Success:
        // A request for the header alone reports its success only when the server says that it
        // closes the connection.
        if (!m_options.headerOnly)
            Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_OK, .pszUrl = m_url});
        else if (m_response.Says("Connection", "Close"))
            Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_OK});
        break;
    case NetResult::Cancelled: Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_CANCEL}); break;
    case NetResult::Failed: Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_ERR_SOCKET, .dwValue = error}); break;
    default: Notify({.dwCode = ZQCSOCKETNOTIFY::SOCK_FAIL, .dwValue = error}); break;
    }
}

// The listener answers in this copy of the notice, which goes back to the caller so that it can
// look at bContinue.
ZQCSOCKETNOTIFY ZQCHttpExchange::Notify(ZQCSOCKETNOTIFY notice) const
{
    m_listener.onNotice(notice);
    return notice;
}
