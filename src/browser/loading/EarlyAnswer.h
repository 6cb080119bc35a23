#pragma once

#include "browser/loading/Request.h"
#include "net/Http.h"

class Transfer;

/// A request that is sent before the view that wants its answer exists: the start page's, which is the
/// longest wait of a start. The view's transfer hears of the answer afterwards, all at once, as if the view
/// had sent the request itself; so it suits only a request whose transfer takes every answer whole, as a
/// start page's does.
class EarlyAnswer {
public:
    explicit EarlyAnswer(Request request);

    const Request& GetRequest() const { return m_request; }
    ZQCHttp& GetClient() { return m_http; }

    /// Waits for the request to end, then tells the transfer what the client would have told it on the way.
    /// Returns at once, telling nothing, when the calling thread is asked to stop.
    void Tell(Transfer& transfer);

private:
    const Request m_request;
    /// Ends the request, if it still runs, as it goes.
    ZQCHttp m_http;
    bool m_isSent = false;
};
