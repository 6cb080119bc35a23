/*
 * Finds the domain that a Set-Cookie value names, checks that the host may use it, and hands the
 * whole value to that domain's jar, which leaves the attributes out itself.
 */
#include "net/cookies/SetCookie.h"

#include "foundation/HostSuffix.h"
#include "foundation/Text.h"
#include "net/cookies/CookieMgr.h"

#include <optional>

namespace {

std::optional<std::u16string> FindDomainAttribute(std::u16string_view value)
{
    constexpr auto npos = std::u16string_view::npos;
    for (size_t at = value.find(u';'); at != npos; at = value.find(u';')) {
        // The first piece is the cookie itself and is passed over, so a cookie called "domain" is
        // not taken for the attribute.
        value.remove_prefix(at + 1);
        const std::u16string_view attribute = value.substr(0, value.find(u';'));
        const size_t equals = attribute.find(u'=');
        if (equals != npos && IsSameText(Trimmed(attribute.substr(0, equals)), u"domain"))
            return Trimmed(attribute.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace

bool IsCookieDomainOf(std::u16string_view host, std::u16string_view domain)
{
    if (domain.starts_with(u'.')) domain.remove_prefix(1);
    if (domain.empty()) return false;
    // A bare suffix is refused only to the hosts below it; a host of exactly that name may use it.
    return IsSameText(host, domain) || (IsBelowDomain(host, domain) && !IsBareSuffix(domain));
}

void StoreSetCookie(std::u16string_view host, std::u16string_view value)
{
    const std::u16string domain = FindDomainAttribute(value).value_or(std::u16string(host));
    if (!IsCookieDomainOf(host, domain)) return;
    if (const CookieJarRef jar = ZQCCookieMgr::GetInstance().GetJar(domain)) jar->SetCookies(value);
}
