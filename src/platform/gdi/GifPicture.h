#pragma once

#include "platform/gdi/Bitmap.h"

#include <optional>

/// The first frame of a GIF file. We decode it ourselves because SDL_image corrupts the heap on
/// some damaged files.
class GifPicture {
public:
    /// Nothing unless the file holds a whole frame. The file must outlive the result.
    static std::optional<GifPicture> Parse(ByteView file);

    /// Of the canvas, which is transparent around the frame.
    SIZE GetSize() const { return m_canvas.Size(); }

    /// Nothing when the compressed data does not give every pixel.
    std::optional<Bitmap> Decode() const;

private:
    std::vector<int> RowOrder() const;
    Pixel ColorOf(size_t index) const;

    RECT m_canvas;
    RECT m_frame;
    bool m_interlaced = false;
    ByteView m_palette; ///< Red, green and blue for each colour.
    std::optional<size_t> m_transparentIndex;
    uint32_t m_indexBits = 0;
    ByteView m_blocks; ///< The compressed data, in blocks that each start with their length.
};
