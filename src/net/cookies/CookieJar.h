#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class ZQCCookieMgr;

/// The cookies of one host. They never expire. A jar of the store may be used from any thread.
class ZQCCookieJar {
public:
    struct Releaser {
        void operator()(ZQCCookieJar* jar) const { jar->Release(); }
    };

    /// A scratch jar, for merging cookie texts. It is never saved.
    ZQCCookieJar() = default;
    ZQCCookieJar(ZQCCookieMgr& manager, std::u16string_view host) : m_strHost(host), m_pMgr(&manager) {}
    ZQCCookieJar(const ZQCCookieJar&) = delete;
    ZQCCookieJar& operator=(const ZQCCookieJar&) = delete;

    /// Merges the name=value pairs of a Set-Cookie or Cookie text, less path, domain and expires.
    /// An empty value, or "deleted", erases its cookie.
    void SetCookies(std::u16string_view text);

    /// This jar's own pairs, sorted by name and joined by ";".
    std::u16string BuildCookieString() const;

    /// The Cookie value for this jar's host: its cookies with those of the domains above and below it.
    std::u16string GetCookieHeader() const;

private:
    friend class ZQCCookieMgr;

    void Release();
    void Clear() { m_mapCookies.clear(); }
    std::unique_lock<std::recursive_mutex> Lock() const;

    std::u16string m_strHost;
    ZQCCookieMgr* m_pMgr = nullptr;
    int m_nRef = 0;
    std::map<std::u16string, std::u16string> m_mapCookies;
};

/// One reference to a jar of the store. Letting go of the last one saves the jar.
using CookieJarRef = std::unique_ptr<ZQCCookieJar, ZQCCookieJar::Releaser>;
