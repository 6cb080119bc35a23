// HTTP answers and addresses.

#include "browser/loading/Answer.h"
#include "browser/loading/AttachmentPage.h"
#include "browser/loading/Request.h"
#include "document/builders/PageOrigin.h"
#include "foundation/Files.h"
#include "foundation/HostSuffix.h"
#include "foundation/Text.h"
#include "foundation/Time.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "fuzz/FuzzDevice.h"
#include "fuzz/Targets.h"
#include "net/Http.h"
#include "net/Url.h"
#include "net/cookies/CookieMgr.h"
#include "net/cookies/SetCookie.h"

namespace {

constexpr std::u16string_view kAddress = u"http://wap.a.cn/b/c";

// Passes the headers of an answer to the code that reads them. A header that is absent is read as
// empty text, and the cookies are deleted at the end so that the next input does not meet them.
void ReadHeaders(const ZQCHttp& http)
{
    const auto header = [&](std::string_view name) { return http.GetResponseHeader(name).value_or(""); };

    ParseHttpDate(AnsiToWide(header("Last-Modified")));
    AttachmentOffer{.address = std::u16string(kAddress), .disposition = header("Content-Disposition")}
        .GetFileName();
    for (const std::string& cookie : http.GetResponseHeaders("Set-Cookie"))
        StoreSetCookie(u"wap.a.cn", AnsiToWide(cookie));
    GetCookieForUrl(kAddress);
    ZQCCookieMgr::GetInstance().DeleteAll();
}

// Most results are dropped, as the calls need only survive the address. Two of them must also keep
// a promise.
void ReadAddress(std::u16string_view address)
{
    InternetCrackUrl(address, UrlEscapes::Decode);
    UrlDecodeW(UrlEncodeW(address));
    for (const UrlCharset charset : {UrlCharset::Utf8, UrlCharset::Ansi}) {
        UrlDecodeW(address, charset);
        EscapeAddressCharacters(address, charset);
    }
    UrlDecodeW(address);
    IsWapHostUrl(address);
    IsGbzUrl(address);
    IsUrlLike(address);

    const std::u16string name = GetUrlFileName(address, u".CAB");
    Require(name.find_first_of(u"/\\") == name.npos, "a file's name is no path");

    if (const std::optional<ZQCUrl> url = ZQCUrl::Parse(WideToAnsi(address))) {
        // A request line ends its address at a space and itself at a line break. Either one in the
        // authority or path would let an address write the rest of the request.
        const std::string sent = url->Authority() + url->path;
        Require(sent.find_first_of(" \r\n") == sent.npos, "an address cannot break out of its request line");
    }
}

} // namespace

void FuzzHttp(FuzzDevice& phone, ByteView input)
{
    // The order gives the digit in a seed: '0' to memory, '1' to a file, '2' resumed, '3' headers
    // only.
    enum { kToMemory, kToFile, kResumed, kHeaderOnly, kWays };
    const size_t way = TakeChoice(input, kWays);

    ZQCHttpOptions options{.headerOnly = way == kHeaderOnly};
    if (way == kToFile || way == kResumed) {
        options.file = GetDataPath(u"download.tmp");
        // A resumed download finds four bytes already there. The plain one gets an empty file, so
        // nothing is left from an earlier input.
        phone.device.WriteAppFile("Data/download.tmp", way == kResumed ? "0123" : "");
    }

    // The answer has to be waiting before DownLoad asks for it.
    phone.Answer(AsText(input));
    ZQCHttp http;
    // The answer is read straight after DownLoad returns, so the download may not go on in the
    // background.
    http.m_fAsync = false;
    http.DownLoad(kAddress, options);
    Answer::ReadFrom(http).DecodeMarkup();
    ReadHeaders(http);
}

/// A page's address on the first line, then a reference on that page.
void FuzzUrl(FuzzDevice&, ByteView input)
{
    // Without a line break the whole input is the base, and the reference is empty.
    const std::string_view base = TakeUntil(input, "\n");
    const std::string_view reference = AsText(input);
    IsInputUrlLike(reference);
    if (const std::optional<ZQCUrl> url = ZQCUrl::Parse(base)) url->Resolve(reference);

    const std::u16string page = Utf8ToWide(base);
    const std::u16string link = Utf8ToWide(reference);
    ReadAddress(link);
    // The link is read both as it stands and as resolved against the page, since resolving may
    // build an address that neither part shows.
    ReadAddress(InternetCombineUrl(page, link));

    const PageOrigin origin(page);
    origin.SpeaksForAddress(link);
    origin.MaySetCookiesOf(link);
}
