#include "document/builders/PageOrigin.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "net/SetCookie.h"
#include "net/Url.h"

namespace {

/// Split as the HTTP client splits it, so that the host is the one that was connected to.
std::optional<ZQCUrl> ParseAddress(std::u16string_view address)
{
    return ZQCUrl::Parse(WideToAnsi(address));
}

bool IsPortalServer(const ZQCUrl& server)
{
    const std::u16string portal[] = {g_strParseUrl.Get(), g_strTabInfoUrl.Get(), g_strConfigHost,
                                     g_strSearchUrls.front(), g_strSearchUrls[kMusicSearch]};
    return std::ranges::any_of(portal, [&](const std::u16string& address) {
        const std::optional<ZQCUrl> known = ParseAddress(address);
        return known && known->port == server.port && EqualsNoCase(known->host, server.host);
    });
}

} // namespace

PageOrigin::PageOrigin(std::u16string_view address)
{
    const std::optional<ZQCUrl> server = ParseAddress(address);
    if (!server) return;
    m_host = AnsiToWide(server->host);
    m_isPortal = IsPortalServer(*server);
}

PageOrigin PageOrigin::Device()
{
    PageOrigin origin(u"");
    origin.m_isPortal = true;
    return origin;
}

bool PageOrigin::SpeaksForHost(std::u16string_view host) const
{
    return m_isPortal || (!m_host.empty() && EqualsNoCase(host, m_host));
}

bool PageOrigin::SpeaksForAddress(std::u16string_view address) const
{
    return SpeaksForHost(PageOrigin(address).m_host);
}

bool PageOrigin::MaySetCookiesOf(std::u16string_view domain) const
{
    return m_isPortal || IsCookieDomainOf(m_host, domain);
}
