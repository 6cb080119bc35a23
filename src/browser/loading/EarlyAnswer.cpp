/*
 * Sends a request on construction and later replays its outcome to a transfer, as header, body and
 * end notices or as a single socket error. Tell blocks until the client is done, so the calling
 * thread must be one that may wait.
 */
#include "browser/loading/EarlyAnswer.h"

#include "browser/loading/Transfer.h"
#include "platform/kernel/Thread.h"

#include <utility>

EarlyAnswer::EarlyAnswer(Request request) : m_request(std::move(request))
{
    m_http.m_Request = m_request.content;
    const ZQCHttpOptions options{.requestId = static_cast<int>(m_request.id), .post = m_request.post};
    m_isSent = m_http.DownLoad(m_request.url, options) == NetResult::Success;
}

void EarlyAnswer::Tell(Transfer& transfer)
{
    // A request that the client refused has nothing to wait for.
    const NetResult result = m_isSent ? m_http.Wait() : NetResult::Failed;
    // Checked before the result, so that a stopped wait is not reported as a failure.
    if (StopRequested()) return;

    if (result != NetResult::Success) {
        // The transfer reads the status, if any came, from the client.
        ZQCSOCKETNOTIFY failed{.dwCode = ZQCSOCKETNOTIFY::SOCK_ERR_SOCKET};
        transfer.OnNotice(failed);
        return;
    }

    const std::string url = m_http.GetResponseUrl();
    // The body is complete here, so one length serves all: for 500 bytes the header announces 500
    // and the body notice gives 500 twice.
    const auto length = static_cast<int64_t>(m_http.m_Body.Snapshot().bytes.size());
    ZQCSOCKETNOTIFY header{.dwCode = ZQCSOCKETNOTIFY::SOCK_HEADER, .dwValue = length, .pszUrl = url};
    ZQCSOCKETNOTIFY body{
        .dwCode = ZQCSOCKETNOTIFY::SOCK_DATA, .dwValue = length, .dwExtra = length, .pszUrl = url};
    ZQCSOCKETNOTIFY end{.dwCode = ZQCSOCKETNOTIFY::SOCK_OK, .pszUrl = url};
    for (ZQCSOCKETNOTIFY* notice : {&header, &body, &end})
        transfer.OnNotice(*notice);
}
