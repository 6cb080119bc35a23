#include "net/http/HttpRequest.h"

#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "net/Url.h"
#include "platform/kernel/CodePage.h"

std::string ZQCHttpRequest::Build(Method method, const ZQCUrl& url, bool viaProxy) const
{
    const bool post = method == Method::Post;
    const std::string target = viaProxy ? "http://" + url.Authority() + url.path : url.path;

    std::string text = Format("%s %s HTTP/1.1\r\n", post ? "POST" : "GET", target);
    text += Format("Host: %s\r\n", url.Authority());
    text += "Accept: */*\r\n";
    text += Format("User-Agent: %s\r\n", WideToAnsi(g_strUserAgent));
    text += "Cache-Control: max-age=259200\r\n";
    if (post) text += Format("Content-Length: %d\r\n", m_body.size());
    text += m_Headers.ToString();
    text += "Connection: Keep-Alive\r\n\r\n";
    return text;
}
