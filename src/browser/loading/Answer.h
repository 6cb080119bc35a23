#pragma once

#include "foundation/MimeClass.h"
#include "net/BufferList.h"

#include <optional>
#include <string>

class ZQCHttp;

/// How the bytes of a page's markup are read.
enum class MarkupEncoding {
    Unsure,   ///< Nothing names it, and what has come of text beyond ASCII is too little to tell.
    Utf8,     ///< Also whatever the parser does not know, which a gateway has converted.
    CodePage, ///< GB2312 or GBK, which the code page holds.
    Declared  ///< One that the parser reads by itself, such as ISO-8859-1.
};

/// A whole body as markup in UTF-8 that is valid.
struct WholeMarkup {
    Bytes text;
    bool isCodePage = false; ///< It was read in GB2312 or GBK.
};

/// Markup as the page cache keeps it: its text, whose XML declaration says whether the page was written in
/// the code page, for its forms and links are then answered in it. The declaration of what the cache gives
/// back is never read for its bytes, which are UTF-8 already.
Bytes ToCachedMarkup(WholeMarkup markup);
WholeMarkup FromCachedMarkup(Bytes text);

/// What a server sent.
struct Answer {
    /// The client's last response, with as much of its body as has come.
    static Answer ReadFrom(const ZQCHttp& http);

    ZQCMimeClass GetClass() const { return GetMimeClass(contentType); }
    /// What a gateway sends in place of the page that was asked for.
    bool IsMarkup() const { return GetClass() == MIME_WML || GetClass() == MIME_WMLC; }
    /// Whether the body can be parsed as it comes.
    bool IsPlainWml() const { return GetClass() == MIME_WML && !isGzip; }
    /// As far as `markup` tells, which is the body or all of it that has come: nothing until its declaration
    /// can be read. `isWhole` says that no more will come, and the answer is never `Unsure` then.
    std::optional<MarkupEncoding> FindEncoding(std::string_view markup, bool isWhole) const;
    /// Whether the header, or else the markup's XML declaration, says that the markup is written in GB2312 or
    /// GBK. `markup` is the start of the body.
    bool NamesGb2312(std::string_view markup) const;

    /// The body without its Content-Encoding. Nothing when it does not unpack.
    std::optional<Bytes> Unpack() const;
    /// The body as markup in UTF-8 that is valid, however it was compressed, compiled or encoded. Nothing
    /// also when the calling thread is asked to stop meanwhile.
    std::optional<WholeMarkup> DecodeMarkup() const;

    std::string contentType{};
    bool isGzip = false;
    SharedBytes body{};
};

/// How markup that names no encoding is read, by its bytes.
MarkupEncoding GuessMarkupEncoding(std::string_view markup, bool isWhole);

/// Markup of a piece of a body, turned into UTF-8 that is valid.
struct DecodedMarkup {
    /// How many of the bytes it comes from. The others wait for what follows them, as they may end in half a
    /// character, or while the encoding is unsure in anything beyond ASCII.
    size_t taken = 0;
    /// Nothing when the bytes taken stand as they are.
    std::optional<Bytes> text{};
};

/// `isLast` takes all the bytes. `passed` of them, at their start, are known to end no character: they were
/// given before and not taken, so that they are not searched again. Nothing taken when the calling thread is
/// asked to stop meanwhile.
DecodedMarkup DecodeMarkupPiece(std::string_view bytes, MarkupEncoding encoding, bool isLast,
                                size_t passed = 0);
