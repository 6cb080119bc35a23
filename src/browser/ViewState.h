#pragma once

// What a browser view remembers between the user's action, the request and the page that it builds. All of it
// belongs to the UI thread: a worker is given copies.

#include "document/builders/BuildState.h"
#include "foundation/Url.h"

/// The answers in the wrong form that have come in a row for one page, each of which was asked for again.
class WrongFormRetries {
public:
    /// How often an address is asked for again when its answer comes in the wrong form.
    static constexpr int kMax = 5;

    /// Counts one more retry. Once kMax have been made it counts none, starts again from nothing and says
    /// that the view must give up.
    bool TakeOne()
    {
        if (m_count >= kMax) {
            m_count = 0;
            return false;
        }
        ++m_count;
        return true;
    }
    void Clear() { m_count = 0; }

private:
    int m_count = 0;
};

/// Where the view is going, and what is to be done with the answer. Its two resets are here: what the user's
/// way keeps goes when the user goes somewhere new, and what an answer told goes when the next request
/// begins, be it the same page asked for again. The addresses are set anew by each request and answer.
struct Navigation {
    /// The user goes somewhere new, by address or by an element that the server knows.
    void Restart(ServerAction element = {})
    {
        m_bReplacePage = false;
        m_bFormAnswer = false;
        m_server = element;
        m_retries.Clear();
    }

    /// A request begins, and nothing of the last one's answer steers it.
    void BeginRequest()
    {
        m_strPendingUrl.clear();
        m_strListPickUrl.clear();
        m_setCookies.clear();
        m_strResponseType.clear();
        m_responseCharset = UrlCharset::Utf8;
    }

    bool m_bReplacePage = false; ///< The answer is built into the current frame, not into a new one.
    /// The answer is to what a form sent, which its address alone would not send again.
    bool m_bFormAnswer = false;
    ServerAction m_server; ///< Stands in for an address.
    WrongFormRetries m_retries;

    std::u16string m_strRequestUrl;
    std::u16string m_strResponseUrl;       ///< Where the answer came from, after redirects.
    std::vector<std::string> m_setCookies; ///< Its Set-Cookie values, until a markup page is built from it.
    std::string m_strResponseType;         ///< Its Content-Type.
    /// Its links and forms are answered in the charset that its markup was read in, which may be known only
    /// from its bytes.
    UrlCharset m_responseCharset = UrlCharset::Utf8;
    std::u16string m_strTypedUrl; ///< Until the page that names its entry among the typed sites is built.

    // The element that was activated last. The cookies of both go with a page request.
    std::u16string m_strActivateBase;
    std::u16string m_strLinkHost;

    /// The address of the option whose pick started the request. Its page shows that option as chosen.
    std::u16string m_strListPickUrl;

    /// When not empty, is loaded in the page's place as soon as the request ends.
    std::u16string m_strPendingUrl;
};
