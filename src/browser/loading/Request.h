#pragma once

// What a view asks of the network. A request is made on the UI thread, from frames and forms that may be gone
// by the time it is sent, so it refers to none of them.

#include "net/NetResult.h"
#include "net/http/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>

class CGeneralView;
class ZQCForm;
class ZQCFrame;
class ZQCHttp;
struct ZQCUrlParts;

/// Decides what is done with the answer.
enum class RequestId {
    Page = 0,         ///< A page that a content server compiles.
    LargePicture = 1, ///< A picture for the viewer, through the transcoding service.
    Direct = 2,       ///< Markup, from the site itself.
    SecurityCode = 3,
    Home = 4, ///< The tab information or a tab's page.
    Installer = 5,
};

struct Request {
    void AddHeader(std::string_view name, std::u16string_view value);
    void SetBody(ByteView body);
    /// Goes to a package of the portal, with the portal's parameters.
    void AimAtPackage(std::u16string_view address);

    /// Runs on the calling thread, without notices. The body is then in the client.
    NetResult RunOn(ZQCHttp& http) const;

    RequestId id = RequestId::Page;
    std::u16string url{};
    std::u16string tag{}; ///< When not empty, the answer counts as coming from this address.
    ZQCHttpRequest content{};
    bool post = false;
};

inline constexpr std::u16string_view kBinaryType = u"application/octet-stream";

/// For the view's request address, its server action or the form. Uses up g_PostBody. Nothing when the form
/// refuses to be submitted.
std::optional<Request> MakeDownRequest(const CGeneralView& view, const ZQCForm* form,
                                       const ZQCUrlParts* referrer);
/// Submits a markup page's form, in the charset that the form names, else in the page's.
Request MakeFormRequest(const ZQCForm& form, const ZQCUrlParts* referrer);
/// Fetches an absolute address, whose variables are filled in already (CGeneralView::FillInPageVariables).
/// What the address does not escape is escaped in the charset of the page that it is on; its escapes go as
/// they are.
Request MakeDirectRequest(std::u16string_view address, const ZQCFrame* page);
Request MakeTranscodeRequest(std::u16string_view target);
Request MakeSecCodeRequest(std::u16string_view target);
Request MakeTabInfoRequest();
Request MakeHomeTabRequest(std::u16string_view address, const ZQCFrame* current);
/// With an empty address, for the default installer.
Request MakeUpdateRequest(std::u16string_view address);

/// As it is, unless the referrer has a host.
std::u16string MakeAbsolute(std::u16string_view address, const ZQCUrlParts* referrer);
