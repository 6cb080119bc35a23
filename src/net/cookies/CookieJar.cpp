/*
 * Keeps one host's pairs in a map and turns them into text, by name for sending or by age for
 * saving. Each pair that is set takes the next order number, and both the dropping of old cookies
 * and the stored text go by it. The lock is the manager's and recursive, because building a header
 * or releasing a jar comes back into jars while it is held.
 */
#include "net/cookies/CookieJar.h"

#include "net/cookies/CookieLimits.h"
#include "net/cookies/CookieMgr.h"
#include "net/cookies/CookiePairs.h"

#include <algorithm>

namespace {

// "a=xyz" counts 1 + 1 + 3 = 5 bytes, the middle one being the "=".
size_t SentBytes(std::u16string_view name, std::u16string_view value)
{
    return WideToAnsi(name).size() + 1 + WideToAnsi(value).size();
}

void AppendCookie(std::u16string& text, std::u16string_view name, std::u16string_view value)
{
    if (!text.empty()) text += u';';
    text.append(name).append(1, u'=').append(value);
}

} // namespace

void ZQCCookieJar::SetCookies(std::u16string_view text)
{
    const auto lock = Lock();
    for (const auto& [writtenName, writtenValue] : SplitCookiePairs(text)) {
        std::u16string name = Trimmed(writtenName);
        std::u16string value = Trimmed(writtenValue);
        if (value.empty() || value == u"deleted") {
            m_mapCookies.erase(name);
            continue;
        }
        // Measured before the moves below, which leave both strings without their text.
        const size_t bytes = SentBytes(name, value);
        if (bytes <= kMaxCookieBytes)
            m_mapCookies[std::move(name)] = {std::move(value), ++m_nLastSetOrder, bytes};
    }
    DropOldest();
}

std::u16string ZQCCookieJar::BuildCookieString() const
{
    const auto lock = Lock();
    std::u16string text;
    for (const auto& [name, cookie] : m_mapCookies)
        AppendCookie(text, name, cookie.value);
    return text;
}

std::u16string ZQCCookieJar::BuildStoredString() const
{
    const auto lock = Lock();
    std::u16string text;
    for (const CookieMap::const_iterator cookie : ListByAge())
        AppendCookie(text, cookie->first, cookie->second.value);
    return text;
}

std::u16string ZQCCookieJar::GetCookieHeader() const
{
    if (!m_pMgr) return {};

    const auto lock = Lock();
    ZQCCookieJar merged;
    m_pMgr->MergeStoredJars(m_strHost, merged);
    // Merged last, because later pairs get the larger order numbers: on the same name the live
    // value wins, and past the byte bound stored cookies go first.
    m_pMgr->MergeLiveJars(m_strHost, merged);
    return merged.BuildCookieString();
}

void ZQCCookieJar::Release()
{
    const auto lock = Lock();
    // RemoveJar destroys this jar, so no member may be touched after it. The mutex belongs to the
    // manager and can still be unlocked.
    if (--m_nRef == 0) m_pMgr->RemoveJar(*this);
}

std::vector<ZQCCookieJar::CookieMap::const_iterator> ZQCCookieJar::ListByAge() const
{
    std::vector<CookieMap::const_iterator> cookies;
    for (auto cookie = m_mapCookies.begin(); cookie != m_mapCookies.end(); ++cookie)
        cookies.push_back(cookie);
    std::ranges::sort(cookies, {}, [](CookieMap::const_iterator cookie) { return cookie->second.nSetOrder; });
    return cookies;
}

void ZQCCookieJar::DropOldest()
{
    DropOldestCookies(
        m_mapCookies, m_pMgr ? kMaxCookiesPerJar : kAnyNumberOfCookies,
        [](const CookieMap::value_type& cookie) { return cookie.second.nSetOrder; },
        [](const CookieMap::value_type& cookie) { return cookie.second.nBytes; });
}

std::unique_lock<std::recursive_mutex> ZQCCookieJar::Lock() const
{
    // A scratch jar has no manager and gets a lock that holds nothing.
    return m_pMgr ? std::unique_lock(m_pMgr->m_lock) : std::unique_lock<std::recursive_mutex>();
}
