#pragma once

#include "net/BufferList.h"
#include "net/NetResult.h"
#include "net/SocketNotify.h"
#include "net/WinSock.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpResponse.h"
#include "platform/kernel/Thread.h"

#include <condition_variable>
#include <optional>

class ZQCPage;

/// The particulars of one request: `http.DownLoad(url, {.target = this, .requestId = id, .post = true})`.
struct ZQCHttpOptions {
    /// Told of the progress, on the request's thread, for as long as it is a live object. A target stays
    /// whole during those calls by cancelling the client first thing in OnRemoved.
    ZQCPage* target = nullptr;
    int requestId = 0;
    /// Receives the body in place of m_Body. What the file already holds is not fetched again.
    std::u16string file;
    bool post = false;
    /// Ends with the response header. The target hears SOCK_OK only if the server closes the connection.
    bool headerOnly = false;
    /// The request's thread runs below normal priority.
    bool lowPriority = false;
    /// The address is as good as a password: neither it nor the headers go into the debug output.
    bool isSecret = false;
    /// How long a connection may stay silent.
    Milliseconds timeout = std::chrono::minutes(5);
};

/// The HTTP/1.1 client: one request at a time, with three attempts, redirects and resumed downloads. It has
/// no TLS, decodes no content and stores no cookies.
///
/// m_Request and m_fAsync belong to the thread that is about to call DownLoad. Everything else may be used
/// from any thread at any time, except that a notice must not call DownLoad or Wait.
class ZQCHttp : private ZQCWinSock {
public:
    ZQCHttp();
    /// Ends a running request without a notice.
    ~ZQCHttp();

    /// Ends a running request without a notice and starts this one with a copy of m_Request. Gives Success
    /// once it is started or, with m_fAsync cleared, the request's own result. Failed for an empty address.
    /// A thread that has been asked to stop starts nothing and gets Cancelled, so stopping a worker and
    /// then calling Cancel leaves no request behind.
    NetResult DownLoad(std::u16string_view url, const ZQCHttpOptions& options = {});

    /// Ends the request at once, whatever it is waiting for. If it had not reported its end, the target gets
    /// SOCK_CANCEL on the calling thread; after that the request touches neither target, body nor file.
    /// A request that is cancelled from its own notice ends when the notice returns.
    void Cancel();

    /// The result of the last request, once it has ended. Cancelled also when the time runs out or the
    /// calling thread is asked to stop; the request then goes on. Success when there is nothing to wait for:
    /// before the first request, and after the calling thread's own Cancel.
    NetResult Wait(std::optional<Milliseconds> timeout = std::nullopt);

    /// Whether the last request was cancelled, so that its failure is not worth a message. True at first.
    bool IsStopped() const { return m_fStopped; }
    void SetStopped(bool stopped) { m_fStopped = stopped; }

    /// Appends a line to m_Request. An empty value adds nothing. False for an empty name, a CR or an LF.
    bool AddHeader(std::u16string_view name, std::u16string_view value);

    /// Of the last response, also of one that failed the request. 0 when none came.
    int GetStatusCode() const;
    /// Why the last request failed. None while it runs, and when it did not fail.
    NetFailure GetFailure() const;
    /// Where the last response came from, after redirects, in the ANSI code page. Empty when none came.
    std::string GetResponseUrl() const;
    /// The value of the last response's first line of that name, in any case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    /// The values of all its lines of that name.
    std::vector<std::string> GetResponseHeaders(std::string_view name) const;

    /// A text that the caller keeps here for the length of a request. It is emptied when one ends by itself.
    void SetTag(std::u16string_view tag);
    std::u16string GetTag() const;

    /// Cleared to run the next request, and that one only, on the calling thread.
    std::atomic<bool> m_fAsync = true;
    /// Kept from request to request.
    ZQCHttpRequest m_Request;
    /// At every SOCK_DATA, all of the body that has come. After a failure it may hold an earlier one.
    ZQCBufferList m_Body;

private:
    struct Job;

    std::shared_ptr<Job> Start(std::u16string_view url, const ZQCHttpOptions& options);
    NetResult HttpAsynProc(Job& job);
    void Notify(Job& job, ZQCSOCKETNOTIFY& notice);
    void SetResponse(const ZQCHttpResponse& response, std::string_view url);
    bool CancelFromOwnNotice();
    /// Wakes a running request and waits for it. Returns it if it was cut short before it reported its end.
    std::shared_ptr<Job> EndJob();

    std::atomic<bool> m_fStopped = true;

    /// Held while a request is ended or started. A running request never takes it.
    std::mutex m_control;
    Thread m_thread;

    mutable std::mutex m_state;
    std::condition_variable_any m_jobEnded;
    std::shared_ptr<Job> m_job; ///< The last request.
    ZQCHttpResponse m_response;
    std::string m_responseUrl;
    NetFailure m_failure = NetFailure::None;
    std::u16string m_strTag;
};
