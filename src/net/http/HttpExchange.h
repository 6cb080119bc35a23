#pragma once

#include "foundation/files/FileStream.h"
#include "net/Http.h"
#include "net/Socket.h"
#include "net/Url.h"

/// One request on the wire, from bringing the network up to the last byte of the body. It lives on the
/// request's thread and is Cancelled when that is asked to stop. Every attempt, redirect and range has a
/// connection of its own.
class ZQCHttpExchange {
public:
    struct Listener {
        /// With the address that the response came from.
        std::function<void(const ZQCHttpResponse&, std::string_view)> onResponse;
        std::function<void(ZQCSOCKETNOTIFY&)> onNotice;
        /// Why it failed, just before the end is reported.
        std::function<void(NetFailure)> onFailure;
    };

    ZQCHttpExchange(std::string url, ZQCHttpRequest request, const ZQCHttpOptions& options,
                    ZQCBufferList& body, Listener listener);

    /// The file is closed before the end is reported.
    NetResult Run();

private:
    /// Where a response's body lies in the whole resource.
    struct Extent {
        int64_t start = 0;
        std::optional<int64_t> length;
        std::optional<int64_t> total;
        bool chunked = false;
        bool isLast = true;
    };

    /// How far the search for a way round a refused connection has come.
    enum class Fallback { None, Gateway, Direct };

    // HttpExchange.cpp
    NetResult FollowRedirects();
    bool ChooseProxy();
    bool TakeRedirect();
    NetResult DoRequest();
    NetResult Attempt();
    NetResult Connect();
    bool TakeNextFallback();
    bool TracesHeaders() const;
    NetResult SendRequest();
    NetResult ReadResponse();
    NetResult ReadResponseHeader();
    NetResult SkipInterimResponse();
    void ReportEnd(NetResult result);
    /// Returns the notice as the target left it.
    ZQCSOCKETNOTIFY Notify(ZQCSOCKETNOTIFY notice) const;

    // HttpExchangeBody.cpp
    bool IsToFile() const { return !m_options.file.empty(); }
    bool OpenFile();
    bool IsFileAlreadyWhole() const;
    NetResult FetchRanges();
    std::optional<Extent> ReadContentLength() const;
    std::optional<Extent> ReadContentRange(Extent extent) const;
    NetResult BeginBody(const Extent& extent);
    NetResult ReadBody(Extent& extent);
    std::optional<NetResult> TakePiece(ByteView piece);
    bool WriteBody(ByteView piece);

    std::string m_url;
    ZQCHttpRequest m_request;
    const ZQCHttpOptions& m_options;
    ZQCHttpRequest::Method m_method;
    ZQCBufferList& m_body;
    Listener m_listener;

    ZQCUrl m_urlRequest;
    ZQCUrl m_urlConnect;
    bool m_viaProxy = false;
    Fallback m_fallback = Fallback::None;
    ZQCSocket m_socket;
    ZQCHttpResponse m_response;
    /// Of the attempt that failed last, when it knows better than NoAnswer.
    NetFailure m_failure = NetFailure::None;

    ZQCFileStream m_file;
    /// How much of the resource we have.
    int64_t m_position = 0;
};
