/*
 * Draws named parts of one bitmap into rectangles of any size. Draw finds the image and either
 * stretches it whole or has DrawNineGrid pair each of nine source pieces with its target.
 * DrawPiece copies a piece that fits exactly and otherwise fills the target from a prepared tile,
 * which MakeTile builds and the image keeps for the next time. The grids come first, through the
 * constructor, and the bitmap after them; until it is valid Draw returns false.
 */
#include "ui/skin/SkinAtlas.h"

#include "foundation/Scale.h"
#include "platform/gdi/Blit.h"

namespace {

constexpr int kTileUnits = 100;

/// As many whole repetitions of `length` as make about one tile.
int TileLength(int length)
{
    // If the scaled tile size is 100, a length of 30 gives 3 copies and 90, and a length of 150
    // gives one copy and 150. The length must not be 0, which DrawNineGrid ensures by skipping
    // empty pieces.
    return length * std::max(1, Scale(kTileUnits) / length);
}

/// Calls `draw` with each cell of a grid laid over `area`; the last ones are cut off by it.
template <typename Draw>
void ForEachCell(const RECT& area, SIZE cell, const Draw& draw)
{
    // Both sides of the cell must be positive, or the loops would not end.
    for (int y = area.top; y < area.bottom; y += cell.cy)
        for (int x = area.left; x < area.right; x += cell.cx)
            draw(RECT::At(x, y, cell.cx, cell.cy).Intersection(area));
}

} // namespace

ZQCSkinAtlas::ZQCSkinAtlas(const SkinMap<ZQCNineGrid>& grids)
{
    for (const auto& [name, grid] : grids)
        m_images[name].grid = grid;
}

void ZQCSkinAtlas::SetSkinBitmap(std::u16string_view name, const PictureLoader& load)
{
    m_bitmap.SetColorKey(kMagentaKey);
    LoadUnitPicture(m_bitmap, name, load);
}

std::optional<RECT> ZQCSkinAtlas::GetImageRect(std::u16string_view name) const
{
    const auto found = m_images.find(name);
    if (found == m_images.end()) return std::nullopt;
    return found->second.grid.outer;
}

std::optional<ZQCImage> ZQCSkinAtlas::Cut(std::u16string_view name) const
{
    // An image that reaches past the bitmap gives a smaller copy, of the part that exists.
    const RECT rect = GetImageRect(name).value_or(RECT{}).Intersection(m_bitmap.GetBitmap().Bounds());
    ZQCImage image;
    if (!image.Cut(rect.Width(), rect.Height(), m_bitmap, rect)) return std::nullopt;
    return image;
}

bool ZQCSkinAtlas::Draw(HDC hdc, std::u16string_view name, const RECT& rect, const ZQCSkinImageRef* reference)
{
    const auto found = m_images.find(name);
    if (!m_bitmap.IsValid() || found == m_images.end()) return false;

    Image& image = found->second;
    const bool stretchAcross = reference && reference->horzFormat == SkinImageFormat::Stretch;
    const bool stretchDown = reference && reference->vertFormat == SkinImageFormat::Stretch;
    // Stretching across takes effect only here, for a plain image that also stretches down. In all
    // other cases the columns repeat across.
    if (image.grid.IsPlain() && stretchAcross && stretchDown)
        m_bitmap.StretchDraw(hdc, rect, image.grid.outer);
    else
        DrawNineGrid(hdc, image, rect, stretchDown || image.grid.IsPlain());
    return true;
}

void ZQCSkinAtlas::DrawNineGrid(HDC hdc, Image& image, const RECT& rect, bool stretchDown) const
{
    // The borders on the target are measured from the clipped grid, so that source and target
    // corners agree in size. In a plain grid the eight outer pieces are empty, and the loop draws
    // the centre alone.
    const ZQCNineGrid grid = image.grid.ClippedTo(m_bitmap.GetBitmap().Bounds());
    const ZQCNineGrid targets = grid.FittedTo(rect);
    for (int row = 0; row < ZQCNineGrid::kSide; ++row) {
        for (int column = 0; column < ZQCNineGrid::kSide; ++column) {
            const RECT piece = grid.GetPiece(column, row);
            const RECT target = targets.GetPiece(column, row);
            // The test for visibility also saves building tiles for pieces that would not show.
            if (!piece.IsEmpty() && !target.IsEmpty() && RectVisible(hdc, target))
                DrawPiece(hdc, piece, target, stretchDown, image.tiles[row][column]);
        }
    }
}

void ZQCSkinAtlas::DrawPiece(HDC hdc, const RECT& piece, const RECT& target, bool stretchDown,
                             Tile& tile) const
{
    if (piece.Size() == target.Size()) {
        m_bitmap.StretchDraw(hdc, target, piece);
        return;
    }
    // A piece 10 high repeats in a target 25 high, with the last row cut off. In a target 6 high,
    // one cell of height 6 takes the whole piece, squeezed.
    const bool repeatsDown = !stretchDown && target.Height() > piece.Height();
    const SIZE cell{piece.Width(), repeatsDown ? piece.Height() : target.Height()};
    const SIZE size{target.Width() > cell.cx ? TileLength(cell.cx) : cell.cx,
                    repeatsDown ? TileLength(cell.cy) : cell.cy};
    // The piece is not compared, because each slot belongs to one piece of one image, so a new
    // bitmap needs a new atlas. When stretching down, the cell is as high as the target, and
    // another height rebuilds the tile.
    if (tile.cell != cell || tile.image.GetBitmap().Size() != size)
        tile = {cell, MakeTile(piece, cell, size)};
    ForEachCell(target, size, [&](const RECT& part) { tile.image.DrawPart(hdc, part, {}); });
}

ZQCImage ZQCSkinAtlas::MakeTile(const RECT& piece, SIZE cell, SIZE size) const
{
    ZQCImage copy;
    copy.Cut(cell.cx, cell.cy, m_bitmap, piece);
    const auto isKey = [](Pixel pixel) { return ToColor(pixel) == kMagentaKey; };
    const bool isOpaque = std::ranges::none_of(copy.GetBitmap().Pixels(), isKey);

    ZQCImage tile;
    tile.Create(size.cx, size.cy);
    // Without a key, drawing the tile is a plain copy.
    tile.SetColorKey(isOpaque ? kNoColor : kMagentaKey);
    DeviceContext context(tile.GetBitmap());
    // A cell is often a single pixel, so what is there is doubled until it fills the tile.
    BitBlt(&context, copy.GetBitmap().Bounds(), copy.GetBitmap());
    // From a cell 30 wide and a tile 90 wide, the copies land at 30 and at 60; the second is 60
    // wide and the tile's edge cuts it off. This fills just the top row of cells, so it must
    // precede the loop below, which copies full rows.
    for (int width = cell.cx; width < size.cx; width *= 2)
        BitBlt(&context, RECT::At(width, 0, width, cell.cy), tile.GetBitmap());
    for (int height = cell.cy; height < size.cy; height *= 2)
        BitBlt(&context, RECT::At(0, height, size.cx, height), tile.GetBitmap());
    return tile;
}
