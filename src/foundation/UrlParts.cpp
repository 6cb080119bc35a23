/*
 * Joins the parts of an address into text, leaving out an empty scheme, user or port, and port 80
 * under any scheme.
 */
#include "foundation/UrlParts.h"

std::u16string ZQCUrlParts::ToString(bool useComplete) const
{
    if (useComplete && !complete.empty()) return complete;
    if (!complete.empty() || host.empty()) return path;

    std::u16string url;
    if (!scheme.empty()) url += scheme + u"://";
    if (!userInfo.empty()) url += userInfo + u'@';
    url += host;
    if (!port.empty() && port != u"80") url += u':' + port;
    return url + path;
}
