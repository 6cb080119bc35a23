#pragma once

#include "net/cookies/CookieJar.h"

#include <list>

/// The cookie store: the jars in use, and Data\WebCookies.dat behind them. Safe from any thread.
class ZQCCookieMgr {
public:
    static ZQCCookieMgr& GetInstance();

    /// The jar of a host or of a domain such as ".example.cn". Null for an empty host, and when the file
    /// cannot be read.
    CookieJarRef GetJar(std::u16string_view host);

    /// Forgets the cookies kept under exactly this name.
    void DeleteHost(std::u16string_view host);

    /// Forgets every cookie. Jars that are still held are emptied and no longer saved.
    void DeleteAll();

private:
    friend class ZQCCookieJar;

    struct LiveJar {
        ZQCCookieJar* jar;
        std::u16string saved; ///< Its cookies as the file has them.
    };

    CookieJarRef OpenJar(std::u16string_view key, std::u16string_view host);
    /// For a jar without references: saves its changes and frees it.
    void RemoveJar(ZQCCookieJar& jar);
    void MergeStoredJars(std::u16string_view host, ZQCCookieJar& into) const;
    void MergeLiveJars(std::u16string_view host, ZQCCookieJar& into) const;

    /// Guards the members, the jars and the file.
    std::recursive_mutex m_lock;
    std::list<ZQCCookieJar> m_jars;
    std::map<std::u16string, LiveJar, std::less<>> m_mapJars;
};

/// The jar of an address's host; the scheme may be left out. Null when it has no host.
CookieJarRef GetCookieJarForUrl(std::u16string_view url);

/// The Cookie value for an address, empty when there is none.
std::u16string GetCookieForUrl(std::u16string_view url);
