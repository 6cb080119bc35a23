#pragma once

#include "net/http/HttpHeaderList.h"
#include "platform/Types.h"

struct ZQCUrl;

/// What a caller adds to a request: header lines and the body of a POST.
class ZQCHttpRequest {
public:
    enum class Method { Get, Post };

    void SetPostData(ByteView body) { m_body = ToBytes(body); }
    ByteView GetPostData() const { return m_body; }

    /// No header lines and no body.
    void Clear() { *this = {}; }

    /// The request up to and with its empty line. A proxy is asked for the absolute address.
    std::string Build(Method method, const ZQCUrl& url, bool viaProxy) const;

    ZQCHttpHeaderList m_Headers;

private:
    Bytes m_body;
};
