#pragma once

// Picture files. Safe from any thread.

#include "platform/gdi/Bitmap.h"

#include <optional>

inline constexpr int64_t kMaxPicturePixels = int64_t{32} * 1024 * 1024;

/// Decodes PNG, JPEG, GIF (its first frame), BMP, TIFF or WBMP, with alpha. A picture that is damaged
/// or claims more than kMaxPicturePixels gives nothing.
std::optional<Bitmap> DecodePicture(ByteView file);

enum class PngAlpha { Drop, Keep };

/// The contents of a PNG file; none for an empty bitmap.
Bytes EncodePng(const Bitmap& bitmap, PngAlpha alpha = PngAlpha::Drop);
