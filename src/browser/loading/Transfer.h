#pragma once

#include "browser/loading/Answer.h"
#include "browser/loading/Courier.h"
#include "browser/loading/LoadingIndicator.h"
#include "browser/loading/PackageFeeder.h"
#include "browser/loading/Request.h"

#include <optional>
#include <string>
#include <vector>

struct ZQCSOCKETNOTIFY;

struct AnswerHeader {
    std::u16string url; ///< Where the answer comes from.
    std::vector<std::string> setCookies;
};

struct RequestFailure {
    bool isCancelled = false;
    int status = 0; ///< Of the last response; 0 when none came.
};

/// The side of a view's request that lives on the request's thread. It turns the client's notices into
/// messages to the view, and touches nothing else of it.
class Transfer {
public:
    Transfer(const Request& request, ZQCHttp& http, Courier courier);

    void OnNotice(ZQCSOCKETNOTIFY& notice);

private:
    void OnHeader(ZQCSOCKETNOTIFY& notice);
    void OnData(ZQCSOCKETNOTIFY& notice);
    void FeedPackage(ZQCSOCKETNOTIFY& notice);
    void ForwardMarkup(bool isLast);
    bool IsMarkupToConvert() const;
    void ForwardConvertedMarkup();
    void OnFinished();
    void OnFailed();

    bool BringsPackage() const;
    LoadProgress GetPackageProgress(int64_t received) const;
    void Report(LoadProgress progress);

    const RequestId m_id;
    ZQCHttp& m_http;
    const Courier m_courier;
    const std::u16string m_tag;
    PackageFeeder m_feeder;

    std::u16string m_url; ///< The request's tag or, without one, where the answer came from.
    Answer m_answer;
    int64_t m_length = 0; ///< 0 when the server does not say.
    size_t m_markupOffset = 0;
    /// Of the plain WML that is forwarded, once its declaration has come. Unsure only while it has been
    /// ASCII.
    std::optional<MarkupEncoding> m_encoding;
    size_t m_markupPassed =
        0; ///< Of the markup that waits, what has been searched for the end of a character.
    bool m_isHomePage = false; ///< The answer is going to be saved.
    LoadProgress m_reported;
};
