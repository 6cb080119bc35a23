#pragma once

// How much of a site's cookies is kept and sent. Servers commonly refuse a header line longer than 8 KB,
// so a Cookie line, with "Cookie: " and its CR LF, must stay within 8192 bytes however many cookies a
// site sets. Sizes are bytes as sent, in the ANSI code page.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// A longer name=value is refused, and an older cookie of that name stays.
inline constexpr size_t kMaxCookieBytes = 4096;

/// What a jar of the store keeps: a host's or a domain's. A Cookie header, in which the cookies of several
/// jars meet, is bounded by its bytes alone.
inline constexpr size_t kMaxCookiesPerJar = 50;
inline constexpr size_t kAnyNumberOfCookies = SIZE_MAX;

/// The cookie text of one jar, its ";" separators counted: 8192 less "Cookie: " and CR LF.
inline constexpr size_t kMaxCookieTextBytes = 8192 - 10;

/// How many of the oldest cookies must go so that the rest are no more than `maxCount` and keep within
/// kMaxCookieTextBytes. `sizes` are the bytes of each name=value, the oldest first, none larger than
/// kMaxCookieBytes.
size_t CountCookiesOverBounds(std::span<const size_t> sizes, size_t maxCount);

/// Erases from a map of cookies the oldest that are over the bounds. `setOrder` gives each cookie a number
/// that is larger for one set later, `bytes` the bytes of its name=value as sent.
template <typename Map, typename SetOrder, typename SentBytes>
void DropOldestCookies(Map& cookies, size_t maxCount, SetOrder setOrder, SentBytes bytes)
{
    std::vector<typename Map::iterator> byAge;
    for (auto cookie = cookies.begin(); cookie != cookies.end(); ++cookie)
        byAge.push_back(cookie);
    std::ranges::sort(byAge, {}, [&](typename Map::iterator cookie) { return setOrder(*cookie); });

    std::vector<size_t> sizes;
    sizes.reserve(byAge.size());
    for (const typename Map::iterator cookie : byAge)
        sizes.push_back(bytes(*cookie));
    const size_t over = CountCookiesOverBounds(sizes, maxCount);
    for (size_t oldest = 0; oldest < over; ++oldest)
        cookies.erase(byAge[oldest]);
}

// What the whole store keeps, of all hosts together. Past either bound the records of the hosts used
// longest ago are let go of, whole.
inline constexpr size_t kMaxStoredCookies = 3000;
inline constexpr size_t kMaxCookieFileBytes = size_t{1024} * 1024;
