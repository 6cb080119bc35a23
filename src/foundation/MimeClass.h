#pragma once

#include "platform/Types.h"

#include <optional>

/// What a response's body is.
enum ZQCMimeClass {
    MIME_OTHER = 0, ///< Offered as a download.
    MIME_IMAGE = 1,
    MIME_HTML = 2,
    MIME_WML = 3,
    MIME_WMLC = 4, ///< Compiled WML, or a WML script.
    MIME_GBZ = 5,  ///< A package of compiled pages.
    MIME_WMLZ = 6  ///< Compressed WML.
};

/// Only the type's beginning counts, so it may carry parameters.
ZQCMimeClass GetMimeClass(std::string_view contentType);

/// The text of a MIME_WMLZ body: its length in four bytes, then a zlib stream. Nothing also when the calling
/// thread is asked to stop meanwhile.
std::optional<Bytes> UncompressBuffer(ByteView body);
