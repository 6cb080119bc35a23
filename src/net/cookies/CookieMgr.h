#pragma once

#include "net/cookies/CookieFile.h"
#include "net/cookies/CookieJar.h"

#include <list>
#include <optional>

/// The cookie store: the jars in use, and Data\WebCookies.dat behind them. Safe from any thread.
///
/// The cookies live in memory for the run whatever the disk does. A change that the file could not take,
/// on a full disk or over a file that could not be read, is kept and goes into the file with the next save
/// that succeeds; a file that could not be read is never written over. The store as a whole keeps to
/// kMaxStoredCookies and kMaxCookieFileBytes, letting go of the hosts used longest ago.
class ZQCCookieMgr {
public:
    static ZQCCookieMgr& GetInstance();

    /// The jar of a host or of a domain such as ".example.cn". Null for an empty host only: a file that
    /// cannot be read leaves the jar empty.
    CookieJarRef GetJar(std::u16string_view host);

    /// Forgets the cookies kept under exactly this name.
    void DeleteHost(std::u16string_view host);

    /// Forgets every cookie. Jars that are still held are emptied and no longer saved. False, and nothing
    /// forgotten, when the file could not be deleted.
    bool DeleteAll();

    /// Writes what the file has yet to take: the changes of the jars in use, those that an earlier save could
    /// not write, and the order in which the hosts were last used. Nothing is written when the file has it
    /// all. False when a change could not be kept.
    bool Save();

    /// Forgets what this run has kept beside the file: the changes that it has not taken and when each host
    /// was used, as a new run of the program starts without them. The jars in use stay.
    void StartNewRun();

private:
    friend class ZQCCookieJar;

    struct LiveJar {
        ZQCCookieJar* jar;
        std::u16string saved; ///< Its cookies as the file has them.
    };

    using Record = ZQCCookieFile::Record;

    CookieJarRef OpenJar(std::u16string_view key, std::u16string_view host);
    /// For a jar without references: saves its changes and frees it.
    void RemoveJar(ZQCCookieJar& jar);
    void MergeStoredJars(std::u16string_view host, ZQCCookieJar& into) const;
    void MergeLiveJars(std::u16string_view host, ZQCCookieJar& into) const;

    /// The file's records with the changes that it has not taken yet.
    std::vector<Record> GetStoredRecords(const ZQCCookieFile& file) const;
    /// Writes the key's record, or keeps it for the next save when the file cannot take it.
    void SaveRecord(std::u16string_view key, std::u16string_view cookies);
    /// Replaces the file with the records, those used longest ago first.
    bool WriteInOrderOfUse(ZQCCookieFile& file, std::vector<Record> records) const;
    /// Remembers a host's cookies, or nothing for a host let go of, as a change that `file` did not take.
    void KeepUnsaved(const ZQCCookieFile& file, std::u16string_view host,
                     std::optional<std::u16string> cookies);
    /// Lets go of the records of the hosts used longest ago until the rest keep to the store's bounds.
    /// Those of `saving` and of jars in use stay. Gives the hosts let go of.
    std::vector<std::u16string> DropLeastUsed(std::vector<Record>& records, std::u16string_view saving) const;
    void MarkUsed(std::u16string_view key);
    /// 0 for a host not used in this run.
    uint64_t GetLastUse(std::u16string_view key) const;

    /// Guards the members, the jars and the file.
    std::recursive_mutex m_lock;
    std::list<ZQCCookieJar> m_jars;
    std::map<std::u16string, LiveJar, std::less<>> m_mapJars;
    /// What the file lacks, in the order of the changes: a host's cookies, or nothing for a host let go of.
    std::vector<std::pair<std::u16string, std::optional<std::u16string>>> m_unsaved;
    /// When each host was last used in this run; those of earlier runs count as older, in file order, which
    /// is the order of their use then.
    std::map<std::u16string, uint64_t, std::less<>> m_lastUse;
    uint64_t m_nUseCount = 0;
};

/// The jar of an address's host; the scheme may be left out. Null when it has no host.
CookieJarRef GetCookieJarForUrl(std::u16string_view url);

/// The Cookie value for an address, empty when there is none.
std::u16string GetCookieForUrl(std::u16string_view url);
