#pragma once

#include "ui/image/UnitPicture.h"
#include "ui/skin/SkinDescription.h"

/// A skin's bitmap with the named images in it. Drawing fills a cache, so it needs the owner's lock.
class ZQCSkinAtlas {
public:
    ZQCSkinAtlas() = default;
    explicit ZQCSkinAtlas(const SkinMap<ZQCNineGrid>& grids);

    /// A picture that does not load leaves no bitmap, and then no image draws.
    void SetSkinBitmap(std::u16string_view name, const PictureLoader& load);

    std::optional<RECT> GetImageRect(std::u16string_view name) const;

    /// A copy of an image at its own size.
    std::optional<ZQCImage> Cut(std::u16string_view name) const;

    /// Corners keep their size; edges and centre repeat across. Downwards they repeat too, unless
    /// `reference` says to stretch them, the image is plain or there is no room for a whole piece.
    bool Draw(HDC hdc, std::u16string_view name, const RECT& rect, const ZQCSkinImageRef* reference);

private:
    /// Copies of one piece in rows and columns, so that one blit covers many repetitions.
    struct Tile {
        SIZE cell; ///< Of each copy.
        ZQCImage image;
    };

    struct Image {
        ZQCNineGrid grid;
        Tile tiles[ZQCNineGrid::kSide][ZQCNineGrid::kSide];
    };

    void DrawNineGrid(HDC hdc, Image& image, const RECT& rect, bool stretchDown) const;
    void DrawPiece(HDC hdc, const RECT& piece, const RECT& target, bool stretchDown, Tile& tile) const;
    ZQCImage MakeTile(const RECT& piece, SIZE cell, SIZE size) const;

    ZQCImage m_bitmap;
    SkinMap<Image> m_images;
};
