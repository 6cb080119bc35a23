/*
 * Draws one bitmap onto another through a device context, and averages bitmaps down. BitBlt clips
 * the target and the source together and lets CopyRows move whole rows. The stretching functions
 * pass StretchWith a rule for combining two pixels; it maps each target pixel back to a source
 * pixel and leaves the loop to CombinePixels. Both paths tell the target's record of texts what
 * was painted over, and BitBlt also brings along the source's texts.
 */
#include "platform/gdi/Blit.h"

#include "platform/gdi/Blend.h"

#include <array>
#include <cstring>

namespace {

/// Which source pixel each pixel of the target shows: the one under its middle.
struct Stretch {
    RECT dest; ///< On the target.
    RECT from;

    int SourceX(int x) const { return from.left + Map(x - dest.left, from.Width(), dest.Width()); }
    int SourceY(int y) const { return from.top + Map(y - dest.top, from.Height(), dest.Height()); }

    // The middle of a pixel lies at offset + 1/2, and doubling both sides of the fraction keeps
    // that in whole numbers. Shrinking 5 pixels to 2 gives 1 * 5 / 4 = 1 and 3 * 5 / 4 = 3.
    static int Map(int64_t offset, int64_t fromLength, int64_t destLength)
    {
        return static_cast<int>(fromLength == destLength ? offset
                                                         : (2 * offset + 1) * fromLength / (2 * destLength));
    }
};

/// `combine` gives a target pixel's new value from its old one and the source's.
template <typename Combine>
void CombinePixels(Bitmap& target, const RECT& part, const Bitmap& source, const Stretch& stretch,
                   Combine combine)
{
    int left = part.left;
    // SourceX never falls as x grows, so the columns that exist form one run. This skips what lies
    // before the run, and the break below ends it.
    while (left < part.right && stretch.SourceX(left) < 0)
        ++left;
    std::vector<int> columns;
    columns.reserve(part.right - left);
    for (int x = left; x < part.right; ++x) {
        const int column = stretch.SourceX(x);
        if (column >= source.Width()) break;
        columns.push_back(column);
    }

    for (int y = part.top; y < part.bottom; ++y) {
        const int sourceY = stretch.SourceY(y);
        if (sourceY < 0 || sourceY >= source.Height()) continue;

        const Pixel* in = source.Row(sourceY);
        Pixel* out = target.Row(y) + left;
        for (const int column : columns) {
            *out = combine(*out, in[column]);
            ++out;
        }
    }
}

template <typename Combine>
void StretchWith(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from, Combine combine)
{
    Bitmap* target = hdc->GetTarget();
    // An empty `from` would still map target pixels to its first one.
    if (!target || from.IsEmpty()) return;

    // The destination goes in unclipped, so that the clip does not change the scale.
    const Stretch stretch{hdc->ToDevice(dest), from};
    hdc->ForEachClipped(stretch.dest,
                        [&](const RECT& part) { CombinePixels(*target, part, source, stretch, combine); });

    if (target->Texts().IsEmpty()) return;
    target->Texts().Cover(hdc->Clip(stretch.dest), [&](POINT at) {
        const POINT read{stretch.SourceX(at.x), stretch.SourceY(at.y)};
        if (!source.Bounds().Contains(read.x, read.y)) return false;

        // A pixel is opaque when it does not matter what lies under it.
        const Pixel over = source.Row(read.y)[read.x];
        // A plain copy gives `over` both times and so covers. A pixel left out by its key gives
        // back black and white, which differ.
        return combine(ToPixel(kBlack), over) == combine(ToPixel(kWhite), over);
    });
}

/// Within one bitmap, the rows are taken in the order that reads each before it is overwritten.
void CopyRows(Bitmap& target, const RECT& part, const Bitmap& source, POINT shift)
{
    for (int i = 0; i < part.Height(); ++i) {
        // Moving rows 0 to 2 down by 1 writes row 3 first, then 2, then 1. For a purely sideways
        // move, memmove copes with the overlap inside a row.
        const int y = shift.y > 0 ? part.bottom - 1 - i : part.top + i;
        std::memmove(target.Row(y) + part.left, source.Row(y - shift.y) + (part.left - shift.x),
                     part.Width() * sizeof(Pixel));
    }
}

Pixel AverageOf(const Bitmap& source, const RECT& area, COLORREF key)
{
    uint64_t count = 0;
    std::array<uint64_t, 3> sums{};
    for (int y = area.top; y < area.bottom; ++y) {
        for (const Pixel pixel : std::span(source.Row(y) + area.left, area.Width())) {
            if (ToColor(pixel) == key) continue;
            ++count;
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += pixel >> 8 * i & 0xFF;
        }
    }
    // With 3 of 4 pixels in the key colour, 2 * 1 < 4 gives the key; with 2 of 4, the other two
    // are averaged. For an area that is not empty, this also keeps `count` from being 0 below.
    if (2 * count < uint64_t{1} * area.Width() * area.Height()) return ToPixel(key);

    Pixel average = kAlphaMask;
    for (size_t i = 0; i < sums.size(); ++i)
        average |= sums[i] / count << 8 * i;
    return average;
}

} // namespace

void BitBlt(HDC hdc, const RECT& dest, const Bitmap& source, POINT from)
{
    const RECT wanted = hdc->ToDevice(dest);
    const POINT shift{wanted.left - from.x, wanted.top - from.y};
    // The source's bounds, moved to where they land on the target, limit the copy to pixels that
    // exist on both sides.
    const Region area = hdc->Clip(wanted.Intersection(source.Bounds().Offset(shift.x, shift.y)));
    if (area.IsEmpty()) return;

    Bitmap& target = *hdc->GetTarget();
    // Copying one rectangle could overwrite what the next has still to read.
    if (&source == &target && area.Rects().size() > 1) return BitBlt(hdc, dest, Bitmap(source), from);

    for (const RECT& part : area.Rects())
        CopyRows(target, part, source, shift);

    if (!TextRecord::IsEnabled()) return;
    // A copy, because the source may be the target, whose record the next line changes. Covering
    // comes before adding, so that the arriving texts are not covered themselves.
    const TextRecord copied = source.Texts();
    target.Texts().Cover(area);
    target.Texts().AddFrom(copied, shift, area);
}

void BitBlt(HDC hdc, const RECT& dest, HDC source, POINT from)
{
    if (!source->GetTarget()) return;

    const POINT origin = source->GetState().origin;
    BitBlt(hdc, dest, *source->GetTarget(), {from.x + origin.x, from.y + origin.y});
}

void StretchBlt(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from)
{
    // At equal sizes BitBlt gives the same pixels, and it also handles a source that is the
    // target.
    if (dest.Size() == from.Size()) return BitBlt(hdc, dest, source, {from.left, from.top});

    StretchWith(hdc, dest, source, from, [](Pixel, Pixel over) { return over; });
}

void TransparentImage(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from, COLORREF key)
{
    if (key == kNoColor) return StretchBlt(hdc, dest, source, from);

    // Filling in the alpha first makes the comparison one of colour alone.
    StretchWith(hdc, dest, source, from, [hole = ToPixel(key)](Pixel under, Pixel over) {
        return (over | kAlphaMask) == hole ? under : over;
    });
}

void AlphaBlit(HDC hdc, const RECT& dest, const Bitmap& source, const RECT& from)
{
    StretchWith(hdc, dest, source, from,
                [](Pixel under, Pixel over) { return BlendPixel(under, over, over >> 24); });
}

Bitmap ShrinkBitmap(const Bitmap& source, SIZE size, COLORREF key)
{
    if (source.IsEmpty()) return {};

    Bitmap result(size);
    const auto edge = [](int64_t index, int fromLength, int length) {
        return static_cast<int>(index * fromLength / length);
    };
    for (int y = 0; y < result.Height(); ++y) {
        const int top = edge(y, source.Height(), size.cy);
        // Shrinking 5 rows to 2 gives the edges 0, 2 and 5, so neighbours share an edge and no row
        // counts twice. When the result is larger than the source, two edges can coincide; each
        // cell then still gets one row.
        const int bottom = std::max(top + 1, edge(y + 1, source.Height(), size.cy));
        for (int x = 0; x < result.Width(); ++x) {
            const int left = edge(x, source.Width(), size.cx);
            const int right = std::max(left + 1, edge(x + 1, source.Width(), size.cx));
            result.Row(y)[x] = AverageOf(source, {left, top, right, bottom}, key);
        }
    }
    return result;
}

void ScrollDC(HDC hdc, int dy, const RECT& rect)
{
    // What lands inside the rectangle: for rows 0 to 100 and a `dy` of 30, rows 30 to 100 are
    // filled from row 0 on; for -30, rows 0 to 70 from row 30 on.
    const RECT dest = rect.Intersection(rect.Offset(0, dy));
    BitBlt(hdc, dest, hdc, {dest.left, dest.top - dy});
}
