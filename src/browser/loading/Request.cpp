#include "browser/loading/Request.h"

#include "browser/GeneralView.h"
#include "document/Form.h"
#include "document/RequestRecords.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "layout/Frame.h"
#include "net/Http.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Debug.h"

#include <utility>

namespace {

constexpr std::u16string_view kFormType = u"application/x-www-form-urlencoded";

/// The position of the "{" of a command for the content server, or npos.
size_t FindServerCommand(std::u16string_view address)
{
    const size_t open = address.find(u'{');
    return address.find(u'}', open) == address.npos ? address.npos : open;
}

std::u16string GetCookiesOfHost(std::u16string_view host)
{
    const CookieJarRef jar = ZQCCookieMgr::GetInstance().GetJar(host);
    return jar ? jar->GetCookieHeader() : std::u16string();
}

/// Those of the page on the screen, which after a step back is not the one that was built last.
std::u16string GetPageCookies(const CGeneralView& view, const ZQCUrlParts* referrer)
{
    if (referrer && !referrer->host.empty()) return GetCookiesOfHost(referrer->host);
    return view.m_pCookieJar ? view.m_pCookieJar->GetCookieHeader() : std::u16string();
}

void TraceCookies(std::u16string_view address, std::u16string_view cookies)
{
    if (!cookies.empty()) DebugPrint("%s\n\tCookie:***\n", address);
}

/// The current page, with `cookies` on top of those of the element that was activated.
RequestOrigin DescribeOrigin(const CGeneralView& view, const ZQCUrlParts* referrer,
                             std::u16string_view cookies)
{
    ZQCCookieJar merged;
    merged.SetCookies(GetCookiesOfHost(view.m_navigation.m_strActivateBase));
    merged.SetCookies(GetCookiesOfHost(view.m_navigation.m_strLinkHost));
    merged.SetCookies(cookies);

    RequestOrigin origin{.cookies = merged.BuildCookieString()};
    if (referrer) origin.page = *referrer;
    if (const ZQCFrame* frame = view.GetCurFrame()) origin.params = frame->GetParams();
    TraceCookies(view.m_navigation.m_strRequestUrl, origin.cookies);
    return origin;
}

/// A package's address takes the records itself; the transcoding service takes them for any other.
Request PostRecords(RequestId id, std::u16string_view address, std::u16string_view type, ByteView records)
{
    Request request{.id = id, .url = g_strParseUrl.Get()};
    if (IsGbzaUrl(address)) request.AimAtPackage(address);
    request.AddHeader("Content-Type", type);
    request.SetBody(records);
    return request;
}

Request MakeUploadRequest(std::u16string_view address)
{
    Request request{.url = std::u16string(address)};
    if (IsGbzaUrl(address)) request.AimAtPackage(address);
    request.SetBody(std::exchange(g_PostBody, {}));
    return request;
}

/// For a package that is a plain file.
Request MakeStaticRequest(const std::u16string& address, const ZQCUrlParts* page)
{
    const std::u16string tabInfo = g_strTabInfoUrl.Get();
    const std::u16string base = page && !page->host.empty() ? page->ToString(true) : tabInfo;
    const std::u16string url = InternetCombineUrl(base, address);
    return {.id = address == tabInfo ? RequestId::Home : RequestId::Page, .url = url, .tag = url};
}

Bytes MakeActionRecords(const ZQCFrame* frame, ServerAction element, const RequestOrigin& origin)
{
    if (!frame) return {};
    const ZQCFormList noForms;
    const ZQCFormList& forms = frame->GetFormList() ? *frame->GetFormList() : noForms;
    return forms.MakeUploadRequest(element.action, element.nodeIndex, origin);
}

Request MakeSiteRequest(std::u16string_view address, std::u16string_view type)
{
    Request request{.id = RequestId::Direct, .url = std::u16string(address)};
    request.AddHeader("Accept-Encoding", u"gzip;q=1.0,identity;q=0.8");
    request.AddHeader("Accept-Charset", u"utf-8;q=1.0,iso-8859-1,gb2312;q=0.7,*;q=0.7");
    request.AddHeader("Cookie", GetCookieForUrl(address));
    request.AddHeader("Content-Type", type);
    return request;
}

/// The charset of the page's links and of the forms that name none.
UrlCharset GetPageCharset(const ZQCFrame* page)
{
    return page && page->m_pForm ? page->m_pForm->GetSubmitCharset() : UrlCharset::Utf8;
}

} // namespace

void Request::AddHeader(std::string_view name, std::u16string_view value)
{
    content.m_Headers.Set(name, WideToAnsi(value), ZQCHttpHeaderList::Mode::Append);
}

void Request::SetBody(ByteView body)
{
    content.SetPostData(body);
    post = true;
}

void Request::AimAtPackage(std::u16string_view address)
{
    url = tag = address;
    AppendTrackingParamsIfAny(url);
}

NetResult Request::RunOn(ZQCHttp& http) const
{
    http.m_Request = content;
    http.m_fAsync = false;
    return http.DownLoad(url, {.post = post});
}

std::optional<Request> MakeDownRequest(const CGeneralView& view, const ZQCForm* form,
                                       const ZQCUrlParts* referrer)
{
    const std::u16string& address = view.m_navigation.m_strRequestUrl;
    if (!g_PostBody.empty()) return MakeUploadRequest(address);
    if (IsGbzUrl(address)) return MakeStaticRequest(address, view.GetReferrer());

    const auto post = [&](std::u16string_view type, const std::optional<Bytes>& records) {
        const std::u16string to = IsGbzaUrl(address) ? MakeAbsolute(address, referrer) : address;
        return records ? std::optional(PostRecords(RequestId::Page, to, type, *records)) : std::nullopt;
    };

    if (const size_t command = FindServerCommand(address); command != address.npos) {
        const std::u16string cookies = command > 0 ? GetCookieForUrl(address.substr(0, command))
                                                   : GetCookiesOfHost(referrer ? referrer->host : u"");
        const RequestOrigin origin = DescribeOrigin(view, referrer, cookies);
        return form ? post(kBinaryType, form->BuildSubmitRequest(origin))
                    : post(kFormType, MakePageRequest(origin, address.substr(command)));
    }

    const ServerAction element = view.m_navigation.m_server;
    const bool isAction = element.action != 0 || element.nodeIndex != 0;
    if (isAction || form) {
        const RequestOrigin origin = DescribeOrigin(view, referrer, GetPageCookies(view, referrer));
        return isAction ? post(kBinaryType, MakeActionRecords(view.GetCurFrame(), element, origin))
                        : post(kBinaryType, form->BuildSubmitRequest(origin));
    }

    const std::u16string cookies = GetCookieForUrl(MakeAbsolute(address, referrer));
    return post(kFormType, MakePageRequest(DescribeOrigin(view, referrer, cookies), address));
}

Request MakeFormRequest(const ZQCForm& form, const ZQCUrlParts* referrer)
{
    const FormQuery query = form.MakeQueryString(referrer).value_or(FormQuery{});
    const bool isPost = form.m_nMethod == FormMethod::Post;
    const std::u16string address = EscapeAddressCharacters(query.address, form.GetSubmitCharset());
    Request request = MakeSiteRequest(address, isPost ? kFormType : kBinaryType);
    if (isPost) request.SetBody(query.body);
    return request;
}

Request MakeDirectRequest(std::u16string_view address, const ZQCFrame* page)
{
    return MakeSiteRequest(EscapeAddressCharacters(address, GetPageCharset(page)), kBinaryType);
}

Request MakeTranscodeRequest(std::u16string_view target)
{
    return PostRecords(RequestId::LargePicture, target, kBinaryType, MakeTextRecord5(target));
}

Request MakeSecCodeRequest(std::u16string_view target)
{
    return PostRecords(RequestId::SecurityCode, target, kBinaryType, MakeTextRecord6(target));
}

Request MakeTabInfoRequest()
{
    Request request{.id = RequestId::Home};
    request.AimAtPackage(g_strTabInfoUrl.Get());
    request.AddHeader("Content-Type", kBinaryType);
    return request;
}

Request MakeHomeTabRequest(std::u16string_view address, const ZQCFrame* current)
{
    RequestOrigin origin{.cookies = GetCookieForUrl(address)};
    if (current) origin.params = current->GetParams();
    TraceCookies(address, origin.cookies);

    Request request{.id = RequestId::Home};
    request.AimAtPackage(address);
    request.AddHeader("Content-Type", kBinaryType);
    request.AddHeader("Cookie", origin.cookies);
    request.SetBody(MakePageRequest(origin, address));
    return request;
}

Request MakeUpdateRequest(std::u16string_view address)
{
    return {.id = RequestId::Installer, .url = std::u16string(address.empty() ? g_strInstallerUrl : address)};
}

std::u16string MakeAbsolute(std::u16string_view address, const ZQCUrlParts* referrer)
{
    if (address.empty() || !referrer || referrer->host.empty()) return std::u16string(address);
    return InternetCombineUrl(referrer->ToString(true), address);
}
