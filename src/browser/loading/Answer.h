#pragma once

#include "foundation/MimeClass.h"
#include "net/BufferList.h"

#include <optional>
#include <string>

class ZQCHttp;

/// What a server sent.
struct Answer {
    /// The client's last response, with as much of its body as has come.
    static Answer ReadFrom(const ZQCHttp& http);

    ZQCMimeClass GetClass() const { return GetMimeClass(contentType); }
    /// What a gateway sends in place of the page that was asked for.
    bool IsMarkup() const { return GetClass() == MIME_WML || GetClass() == MIME_WMLC; }
    /// Whether the header, or else the markup's XML declaration, says that the markup is written in GB2312 or
    /// GBK. `markup` is the start of the body, unpacked.
    bool NamesGb2312(std::string_view markup) const;
    /// Whether the body can be parsed as it comes. False until enough has come to tell its encoding.
    bool IsPlainWml() const;

    /// The body without its Content-Encoding. Nothing when it does not unpack.
    std::optional<Bytes> Unpack() const;
    /// The body as markup in UTF-8, however it was compressed, compiled or encoded. Nothing also when the
    /// calling thread is asked to stop meanwhile.
    std::optional<Bytes> DecodeMarkup() const;

    std::string contentType{};
    bool isGzip = false;
    SharedBytes body{};
};
