#include "net/cookies/CookieJar.h"

#include "net/cookies/CookieMgr.h"
#include "net/cookies/CookiePairs.h"

void ZQCCookieJar::SetCookies(std::u16string_view text)
{
    const auto lock = Lock();
    for (const auto& [name, writtenValue] : SplitCookiePairs(text)) {
        std::u16string value = Trimmed(writtenValue);
        if (value.empty() || value == u"deleted")
            m_mapCookies.erase(Trimmed(name));
        else
            m_mapCookies[Trimmed(name)] = std::move(value);
    }
}

std::u16string ZQCCookieJar::BuildCookieString() const
{
    const auto lock = Lock();
    return JoinCookiePairs(m_mapCookies);
}

std::u16string ZQCCookieJar::GetCookieHeader() const
{
    if (!m_pMgr) return {};

    const auto lock = Lock();
    ZQCCookieJar merged;
    m_pMgr->MergeStoredJars(m_strHost, merged);
    m_pMgr->MergeLiveJars(m_strHost, merged);
    return merged.BuildCookieString();
}

void ZQCCookieJar::Release()
{
    const auto lock = Lock();
    if (--m_nRef == 0) m_pMgr->RemoveJar(*this);
}

std::unique_lock<std::recursive_mutex> ZQCCookieJar::Lock() const
{
    return m_pMgr ? std::unique_lock(m_pMgr->m_lock) : std::unique_lock<std::recursive_mutex>();
}
