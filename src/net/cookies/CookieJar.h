#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class ZQCCookieMgr;

/// The cookies of one host. They never expire, but a jar keeps to the bounds of CookieLimits.h, dropping
/// the cookies set longest ago; setting a cookie again makes it new. A scratch jar, in which a header is
/// merged, is bounded by its bytes alone. A jar of the store may be used from any thread.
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

    /// Merges the name=value pairs of a Set-Cookie or Cookie text, less path, domain and expires, each
    /// pair newer than the one before it. An empty value, or "deleted", erases its cookie.
    void SetCookies(std::u16string_view text);

    /// This jar's own pairs, sorted by name and joined by ";".
    std::u16string BuildCookieString() const;

    /// The same pairs, the oldest first. This is the text that the file keeps, so that the cookies' age
    /// outlives the program.
    std::u16string BuildStoredString() const;

    /// The Cookie value for this jar's host: its cookies with those of the domains above and below it. They
    /// are merged in a scratch jar, so the value keeps within the bytes of a header; the cookies of jars in
    /// use count as newer than those of the file.
    std::u16string GetCookieHeader() const;

private:
    friend class ZQCCookieMgr;

    struct Cookie {
        std::u16string value;
        uint64_t nSetOrder; ///< Larger for a cookie set later.
        size_t nBytes;      ///< Of its name=value as sent.
    };
    using CookieMap = std::map<std::u16string, Cookie>;

    void Release();
    void Clear() { m_mapCookies.clear(); }
    std::unique_lock<std::recursive_mutex> Lock() const;
    std::vector<CookieMap::const_iterator> ListByAge() const;
    void DropOldest();

    std::u16string m_strHost;
    ZQCCookieMgr* m_pMgr = nullptr;
    int m_nRef = 0;
    CookieMap m_mapCookies;
    uint64_t m_nLastSetOrder = 0;
};

/// One reference to a jar of the store. Letting go of the last one saves the jar.
using CookieJarRef = std::unique_ptr<ZQCCookieJar, ZQCCookieJar::Releaser>;
