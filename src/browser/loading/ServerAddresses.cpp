#include "browser/loading/ServerAddresses.h"

#include "browser/ViewState.h"
#include "browser/loading/Answer.h"
#include "browser/loading/PackageFeeder.h"
#include "browser/loading/Request.h"
#include "document/compiled/PageElement.h"
#include "document/compiled/PageInfo.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "net/Http.h"

#include <optional>

namespace {

/// A gateway answers the first requests of a connection with a page of its own.
NetResult RequestPastGateway(ZQCHttp& http)
{
    const Request request{.url = Format(u"http://%s/bbs-common/mobile.mo?src=%s&uid=%s&cnf=%s",
                                        g_strConfigHost, g_strViewSrc, g_strViewId, g_strUserAgent)};
    for (int retries = 0; retries <= WrongFormRetries::kMax; ++retries) {
        if (const NetResult result = request.RunOn(http); result != NetResult::Success) return result;
        const Answer answer = Answer::ReadFrom(http);
        if (answer.body.bytes.empty()) return NetResult::Failed;
        if (!answer.IsMarkup()) break;
    }
    return NetResult::Success;
}

/// A value counts for the id that stands before it.
void TakeAddress(const ZQCPageElement& param)
{
    ParamId id{};
    for (const ZQCPageAttr& attribute : param.GetAttrs()) {
        if (attribute.GetId() == AttrId::Id) id = ParamId{attribute.GetInt()};
        if (attribute.GetId() != AttrId::Value || attribute.GetText().empty()) continue;
        if (id == ParamId::ParseUrl) g_strParseUrl.Set(attribute.GetText());
        if (id == ParamId::TabInfoUrl) g_strTabInfoUrl.Set(attribute.GetText());
    }
}

void TakeAddresses(ByteView package)
{
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(GetFirstPage(package).bytes);
    if (!root) return;
    for (const ZQCPageElement& element : root->GetChildren()) {
        if (element.GetId() == ElementId::Param) TakeAddress(element);
    }
}

} // namespace

bool AreServerAddressesKnown()
{
    return !g_strParseUrl.Get().empty() && !g_strTabInfoUrl.Get().empty();
}

NetResult FetchServerAddresses(ZQCHttp& http)
{
    if (AreServerAddressesKnown()) return NetResult::Success;

    NetResult result = RequestPastGateway(http);
    if (result != NetResult::Success && result != NetResult::Cancelled) result = RequestPastGateway(http);
    if (result == NetResult::Cancelled) return result;

    if (result == NetResult::Success) TakeAddresses(http.m_Body.Snapshot().bytes);
    http.m_Body.Clear();
    return AreServerAddressesKnown() ? NetResult::Success : NetResult::Failed;
}
