#pragma once

// How much of a site's cookies is kept and sent. Servers commonly refuse a header line longer than 8 KB,
// so a Cookie line, with "Cookie: " and its CR LF, must stay within 8192 bytes however many cookies a
// site sets. Sizes are bytes as sent, in the ANSI code page.

#include <cstddef>
#include <cstdint>
#include <span>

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
