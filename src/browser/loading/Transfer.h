#pragma once

#include "browser/loading/Answer.h"
#include "browser/loading/Courier.h"
#include "browser/loading/LoadingIndicator.h"
#include "browser/loading/PackageFeeder.h"
#include "browser/loading/Request.h"
#include "net/NetResult.h"

#include <optional>
#include <string>
#include <vector>

struct ZQCSOCKETNOTIFY;

struct AnswerHeader {
    std::u16string url; ///< Where the answer comes from.
    std::vector<std::string> setCookies;
    std::string contentType;
};

/// A piece of a page's markup, as UTF-8 that is valid.
struct MarkupData {
    SharedBytes text;
    /// The page's links and forms are answered in the charset that it was read in, as the header or the
    /// declaration said or as its bytes showed.
    UrlCharset answerCharset = UrlCharset::Utf8;
};

struct RequestFailure {
    bool isCancelled = false;
    int status = 0; ///< Of the last response; 0 when none came.
    NetFailure reason = NetFailure::NoAnswer;
};

/// What the user is told of a page that does not come.
namespace FailureText {
inline constexpr std::u16string_view kNoAnswer = u"对方网站无应答。";
inline constexpr std::u16string_view kTooLarge = u"网页太大，无法打开。";
inline constexpr std::u16string_view kUnreadable = u"网页无法读取。";
/// After what came before the markup error that ended the page.
inline constexpr std::u16string_view kCutShort = u"网页其余部分无法读取。";
inline constexpr std::u16string_view kOtherScheme = u"不支持此类网址。";
inline constexpr std::u16string_view kUnsafe = u"无法安全发送此请求。";
/// With the status of the server's answer. The number keeps to a line of its own, with its name.
inline constexpr std::u16string_view kStatus = u"连接服务器失败！\nhttp code:%d";
} // namespace FailureText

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
    bool ForwardConvertedMarkup();
    bool IsPackedPackageOrPicture() const;
    bool UnpackAnswer();
    NetFailure GetUnpackFailure() const;
    void OnFinished();
    void OnFailed();
    void Fail(NetFailure reason);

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
    /// Of the markup that waits, what has been searched for the end of a character.
    size_t m_markupPassed = 0;
    bool m_isHomePage = false; ///< The answer is going to be saved.
    LoadProgress m_reported;
};
