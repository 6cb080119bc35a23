#include "document/builders/PageOrigin.h"

#include "foundation/GlobalStrings.h"
#include "net/Url.h"
#include "net/cookies/SetCookie.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"

#include <algorithm>

namespace {

std::u16string ReadHost(std::u16string_view address)
{
    const std::optional<ZQCUrl> server = ZQCUrl::Parse(address);
    return server ? AnsiToWide(server->host) : std::u16string();
}

bool IsSameServer(const ZQCUrl& first, const ZQCUrl& second)
{
    return first.port == second.port && EqualsNoCase(first.host, second.host);
}

bool IsOnPortal(const ZQCUrl& server)
{
    const std::u16string portal[] = {g_strParseUrl.Get(), g_strTabInfoUrl.Get(), g_strConfigHost,
                                     g_strSearchUrls.front(), g_strSearchUrls[kMusicSearch]};
    return std::ranges::any_of(portal, [&](const std::u16string& known) {
        const std::optional<ZQCUrl> portalServer = ZQCUrl::Parse(known);
        return portalServer && IsSameServer(*portalServer, server);
    });
}

} // namespace

bool IsSameServer(std::u16string_view first, std::u16string_view second)
{
    const std::optional<ZQCUrl> a = ZQCUrl::Parse(first);
    const std::optional<ZQCUrl> b = ZQCUrl::Parse(second);
    return a && b && IsSameServer(*a, *b);
}

// Every page that is built has one, so its address is read once.
PageOrigin::PageOrigin(std::u16string_view address)
{
    const std::optional<ZQCUrl> server = ZQCUrl::Parse(address);
    if (!server) return;
    m_host = AnsiToWide(server->host);
    m_isPortal = IsOnPortal(*server);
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
    return SpeaksForHost(ReadHost(address));
}

bool PageOrigin::MaySetCookiesOf(std::u16string_view domain) const
{
    return m_isPortal || IsCookieDomainOf(m_host, domain);
}
