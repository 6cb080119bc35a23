/*
 * Counts from the newest cookie back and stops at the first that does not fit, so smaller ones
 * older than it go too.
 */
#include "net/cookies/CookieLimits.h"

size_t CountCookiesOverBounds(std::span<const size_t> sizes, size_t maxCount)
{
    size_t kept = 0;
    size_t textBytes = 0;
    for (auto newer = sizes.rbegin(); newer != sizes.rend() && kept < maxCount; ++newer) {
        const size_t withThis = textBytes + *newer + (kept > 0 ? 1 : 0);
        if (withThis > kMaxCookieTextBytes) break;
        textBytes = withThis;
        ++kept;
    }
    return sizes.size() - kept;
}
