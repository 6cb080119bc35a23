#include "net/cookies/CookieMgr.h"

#include "foundation/HostSuffix.h"
#include "foundation/Text.h"
#include "net/Url.h"
#include "net/cookies/CookieFile.h"

namespace {

/// Made before every singleton that may hold a jar, so that it outlives them.
ZQCCookieMgr g_cookieMgr;

/// Whether the cookies kept under `key` go to `host`. They reach the domains below it and those above it,
/// short of a suffix that many owners share.
bool Reaches(std::u16string_view key, std::u16string_view host)
{
    if (IsSameText(key, host) || IsBelowDomain(host, key)) return true;
    return IsBelowDomain(key, host) && !IsBareSuffix(host.substr(host.starts_with('.') ? 1 : 0));
}

} // namespace

ZQCCookieMgr& ZQCCookieMgr::GetInstance()
{
    return g_cookieMgr;
}

CookieJarRef ZQCCookieMgr::GetJar(std::u16string_view host)
{
    if (host.empty()) return nullptr;

    const std::lock_guard lock(m_lock);
    if (CookieJarRef jar = OpenJar(host, host)) return jar;

    const size_t firstDot = host.find('.');
    if (firstDot == 0 || firstDot == host.npos) return nullptr;
    return OpenJar(host.substr(firstDot), host);
}

CookieJarRef ZQCCookieMgr::OpenJar(std::u16string_view key, std::u16string_view host)
{
    auto live = m_mapJars.find(key);
    if (live == m_mapJars.end()) {
        const std::optional<std::u16string> stored = ZQCCookieFile().LoadRecord(key);
        if (!stored) return nullptr;

        ZQCCookieJar& jar = m_jars.emplace_back(*this, host);
        jar.SetCookies(*stored);
        // A record over the bounds, one written before there were any, is cut back at the release.
        live = m_mapJars.emplace(key, LiveJar{&jar, *stored}).first;
    }
    ++live->second.jar->m_nRef;
    return CookieJarRef(live->second.jar);
}

void ZQCCookieMgr::RemoveJar(ZQCCookieJar& jar)
{
    const auto live = std::ranges::find(m_mapJars, &jar, [](const auto& entry) { return entry.second.jar; });
    if (live != m_mapJars.end()) {
        const std::u16string cookies = jar.BuildStoredString();
        if (cookies != live->second.saved) ZQCCookieFile().SaveRecord(live->first, cookies);
        m_mapJars.erase(live);
    }
    m_jars.remove_if([&](const ZQCCookieJar& candidate) { return &candidate == &jar; });
}

void ZQCCookieMgr::MergeStoredJars(std::u16string_view host, ZQCCookieJar& into) const
{
    // The record of a live jar is out of date: it still has the cookies that were erased since.
    const ZQCCookieFile file;
    for (const ZQCCookieFile::Record& record : file.GetRecords())
        if (Reaches(record.host, host) && !m_mapJars.contains(record.host)) into.SetCookies(record.cookies);
}

void ZQCCookieMgr::MergeLiveJars(std::u16string_view host, ZQCCookieJar& into) const
{
    for (const auto& [key, live] : m_mapJars)
        if (Reaches(key, host)) into.SetCookies(live.jar->BuildStoredString());
}

void ZQCCookieMgr::DeleteHost(std::u16string_view host)
{
    if (host.empty()) return;

    const std::lock_guard lock(m_lock);
    if (const auto live = m_mapJars.find(host); live != m_mapJars.end()) {
        live->second.jar->Clear();
        live->second.saved.clear();
    }
    ZQCCookieFile().SaveRecord(host, u"");
}

void ZQCCookieMgr::DeleteAll()
{
    const std::lock_guard lock(m_lock);
    for (ZQCCookieJar& jar : m_jars)
        jar.Clear();
    m_mapJars.clear();
    ZQCCookieFile::Delete();
}

CookieJarRef GetCookieJarForUrl(std::u16string_view url)
{
    // Split as the client splits it, so that the cookies are those of the host that is connected to.
    const std::optional<ZQCUrl> parts = ZQCUrl::Parse(url);
    return parts ? ZQCCookieMgr::GetInstance().GetJar(AnsiToWide(parts->host)) : nullptr;
}

std::u16string GetCookieForUrl(std::u16string_view url)
{
    const CookieJarRef jar = GetCookieJarForUrl(url);
    return jar ? jar->GetCookieHeader() : u"";
}
