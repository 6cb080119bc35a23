#pragma once

#include "foundation/MimeClass.h"
#include "foundation/Url.h"
#include "net/BufferList.h"

#include <optional>
#include <string>

class ZQCHttp;

/// How the bytes of a page's markup are read.
enum class MarkupEncoding {
    Unsure, ///< Only the bytes can tell, and what has come of text beyond ASCII is too little to.
    Utf8,
    CodePage, ///< GB2312 or GBK, which the code page holds.
    Gb18030,  ///< The code page, and sequences of four bytes for the characters that it lacks.
    Latin1,   ///< ISO-8859-1, and US-ASCII, of which it is the lenient reading.
    Declared  ///< UTF-16, which the parser reads by itself.
};

/// Whether markup so read is read through the code page, or GB18030, which holds it.
bool IsCodePageEncoding(MarkupEncoding encoding);

/// The charset in which the links and forms of markup so read are answered.
UrlCharset GetAnswerCharset(MarkupEncoding encoding);

/// A whole body as markup in UTF-8 that is valid.
struct WholeMarkup {
    Bytes text;
    UrlCharset answerCharset = UrlCharset::Utf8;
};

/// Markup as the page cache keeps it: its text, whose XML declaration names the charset that the page was
/// written in when it is the code page or GB18030, for its forms and links are then answered in it. The
/// declaration of what the cache gives back is never read for its bytes, which are UTF-8 already.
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
    /// can be read. `isWhole` says that no more will come, and the answer is never `Unsure` then. The first
    /// `ascii` bytes are known to be ASCII, which tells nothing.
    std::optional<MarkupEncoding> FindEncoding(std::string_view markup, bool isWhole, size_t ascii = 0) const;

    /// The body without its Content-Encoding. Nothing when it does not unpack.
    std::optional<Bytes> Unpack() const;
    /// The body as markup in UTF-8 that is valid, however it was compressed, compiled or encoded. Nothing
    /// also when the calling thread is asked to stop meanwhile.
    std::optional<WholeMarkup> DecodeMarkup() const;

    std::string contentType{};
    bool isGzip = false;
    SharedBytes body{};
};

/// The start of markup that goes to the parser in UTF-8, with the XML declaration saying so in place of one
/// that names another encoding, which the parser would read it in. Nothing when it stands as it is.
std::optional<Bytes> DeclareUtf8(std::string_view start);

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
