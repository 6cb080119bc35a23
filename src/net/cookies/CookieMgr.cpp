#include "net/cookies/CookieMgr.h"

#include "foundation/HostSuffix.h"
#include "foundation/Text.h"
#include "net/Url.h"
#include "net/cookies/CookieLimits.h"
#include "net/cookies/CookiePairs.h"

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

/// Replaces the key's record, or adds one behind the others.
void SetRecord(std::vector<ZQCCookieFile::Record>& records, std::u16string_view key,
               std::u16string_view cookies)
{
    if (const auto record = std::ranges::find(records, key, &ZQCCookieFile::Record::host);
        record != records.end())
        record->cookies = cookies;
    else
        records.push_back({std::u16string(key), std::u16string(cookies)});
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
    return OpenJar(host, host);
}

CookieJarRef ZQCCookieMgr::OpenJar(std::u16string_view key, std::u16string_view host)
{
    auto live = m_mapJars.find(key);
    if (live == m_mapJars.end()) {
        const std::vector<Record> records = GetStoredRecords(ZQCCookieFile());
        const auto record = std::ranges::find(records, key, &Record::host);
        const std::u16string stored = record == records.end() ? u"" : record->cookies;
        if (record != records.end()) MarkUsed(key);

        ZQCCookieJar& jar = m_jars.emplace_back(*this, host);
        jar.SetCookies(stored);
        // A record over the bounds, one written before there were any, is cut back at the release.
        live = m_mapJars.emplace(key, LiveJar{&jar, stored}).first;
    }
    ++live->second.jar->m_nRef;
    return CookieJarRef(live->second.jar);
}

void ZQCCookieMgr::RemoveJar(ZQCCookieJar& jar)
{
    const auto live = std::ranges::find(m_mapJars, &jar, [](const auto& entry) { return entry.second.jar; });
    if (live != m_mapJars.end()) {
        const std::u16string cookies = jar.BuildStoredString();
        const std::u16string key = live->first;
        const bool isChanged = cookies != live->second.saved;
        m_mapJars.erase(live);
        if (isChanged) SaveRecord(key, cookies);
    }
    m_jars.remove_if([&](const ZQCCookieJar& candidate) { return &candidate == &jar; });
}

std::vector<ZQCCookieMgr::Record> ZQCCookieMgr::GetStoredRecords(const ZQCCookieFile& file) const
{
    std::vector<Record> records = file.GetRecords();
    for (const auto& [key, cookies] : m_unsaved) {
        const auto record = std::ranges::find(records, key, &Record::host);
        if (!cookies) {
            if (record != records.end()) records.erase(record);
        } else if (record == records.end()) {
            records.push_back({key, *cookies});
        } else {
            record->cookies = *cookies;
        }
    }
    return records;
}

void ZQCCookieMgr::SaveRecord(std::u16string_view key, std::u16string_view cookies)
{
    ZQCCookieFile file;
    std::vector<Record> records = GetStoredRecords(file);
    SetRecord(records, key, cookies);
    MarkUsed(key);
    const std::vector<std::u16string> dropped = DropLeastUsed(records, key);
    for (const std::u16string& host : dropped)
        m_lastUse.erase(host);

    if (WriteInOrderOfUse(file, std::move(records))) {
        m_unsaved.clear();
        return;
    }
    KeepUnsaved(file, key, std::u16string(cookies));
    for (const std::u16string& host : dropped)
        KeepUnsaved(file, host, std::nullopt);
}

bool ZQCCookieMgr::Save()
{
    const std::lock_guard lock(m_lock);
    ZQCCookieFile file;
    std::vector<Record> records = GetStoredRecords(file);
    std::vector<std::pair<LiveJar*, std::u16string>> changed;
    for (auto& [key, live] : m_mapJars) {
        // A jar that is still held, as that of a page on the screen, is in use up to the close.
        MarkUsed(key);
        std::u16string cookies = live.jar->BuildStoredString();
        if (cookies == live.saved) continue;
        SetRecord(records, key, cookies);
        changed.emplace_back(&live, std::move(cookies));
    }
    const std::vector<std::u16string> dropped = DropLeastUsed(records, {});
    if (!WriteInOrderOfUse(file, std::move(records))) return false;

    for (const std::u16string& host : dropped)
        m_lastUse.erase(host);
    m_unsaved.clear();
    for (auto& [live, cookies] : changed)
        live->saved = std::move(cookies);
    return true;
}

bool ZQCCookieMgr::WriteInOrderOfUse(ZQCCookieFile& file, std::vector<Record> records) const
{
    // So that the next run, which knows no use of its own yet, lets go of the same hosts first.
    std::ranges::stable_sort(records, {}, [&](const Record& record) { return GetLastUse(record.host); });
    // Also over a file that could not be read, which has nothing to lose then.
    return records == file.GetRecords() || file.Save(std::move(records));
}

void ZQCCookieMgr::KeepUnsaved(const ZQCCookieFile& file, std::u16string_view host,
                               std::optional<std::u16string> cookies)
{
    const auto change = std::ranges::find(m_unsaved, host, [](const auto& entry) { return entry.first; });
    // A host that the file lacks anyway need not be remembered as gone.
    const bool isNeeded =
        cookies || std::ranges::find(file.GetRecords(), host, &Record::host) != file.GetRecords().end();
    if (change != m_unsaved.end() && isNeeded)
        change->second = std::move(cookies);
    else if (change != m_unsaved.end())
        m_unsaved.erase(change);
    else if (isNeeded)
        m_unsaved.emplace_back(std::u16string(host), std::move(cookies));
}

std::vector<std::u16string> ZQCCookieMgr::DropLeastUsed(std::vector<Record>& records,
                                                        std::u16string_view saving) const
{
    const auto countCookies = [](const Record& record) {
        return SplitCookiePairs(std::u16string_view(record.cookies)).size();
    };
    size_t cookies = 0;
    size_t bytes = 0;
    for (const Record& record : records) {
        cookies += countCookies(record);
        bytes += ZQCCookieFile::GetRecordBytes(record);
    }
    const auto isOver = [&] { return cookies > kMaxStoredCookies || bytes > kMaxCookieFileBytes; };
    if (!isOver()) return {};

    std::vector<const Record*> byUse;
    byUse.reserve(records.size());
    for (const Record& record : records)
        byUse.push_back(&record);
    std::ranges::stable_sort(byUse, {}, [&](const Record* record) { return GetLastUse(record->host); });

    std::vector<std::u16string> dropped;
    for (const Record* record : byUse) {
        if (!isOver()) break;
        if (record->host == saving || m_mapJars.contains(record->host)) continue;
        cookies -= countCookies(*record);
        bytes -= ZQCCookieFile::GetRecordBytes(*record);
        dropped.push_back(record->host);
    }
    std::erase_if(records, [&](const Record& record) {
        return std::ranges::find(dropped, record.host) != dropped.end();
    });
    return dropped;
}

void ZQCCookieMgr::MarkUsed(std::u16string_view key)
{
    const auto use = m_lastUse.find(key);
    if (use != m_lastUse.end())
        use->second = ++m_nUseCount;
    else
        m_lastUse.emplace(key, ++m_nUseCount);
}

uint64_t ZQCCookieMgr::GetLastUse(std::u16string_view key) const
{
    const auto use = m_lastUse.find(key);
    return use == m_lastUse.end() ? 0 : use->second;
}

void ZQCCookieMgr::MergeStoredJars(std::u16string_view host, ZQCCookieJar& into) const
{
    // The record of a live jar is out of date: it still has the cookies that were erased since.
    for (const Record& record : GetStoredRecords(ZQCCookieFile()))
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
    SaveRecord(host, u"");
}

bool ZQCCookieMgr::DeleteAll()
{
    const std::lock_guard lock(m_lock);
    if (!ZQCCookieFile::Delete()) return false;

    for (ZQCCookieJar& jar : m_jars)
        jar.Clear();
    m_mapJars.clear();
    m_unsaved.clear();
    m_lastUse.clear();
    return true;
}

void ZQCCookieMgr::StartNewRun()
{
    const std::lock_guard lock(m_lock);
    m_unsaved.clear();
    m_lastUse.clear();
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
