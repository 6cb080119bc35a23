#pragma once

#include "platform/Types.h"

#include <optional>

enum class PictureFormat { Png, Jpeg, Gif, Bmp, Tiff, Wbmp };

/// What a picture file claims about itself, found without decoding it.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    uint32_t width = 0;
    uint32_t height = 0;
    ByteView rows; ///< A WBMP's pixels: a bit each, 1 for white, every row starting a new byte.
};

/// Nothing for a file of another kind, and for one that is cut short where its decoder would not notice.
std::optional<PictureHeader> ReadPictureHeader(ByteView file);
