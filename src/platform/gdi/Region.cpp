#include "platform/gdi/Region.h"

#include <functional>

// A region is a stack of bands. The rectangles of a band are of one height and do not touch, and two bands
// that touch differ. So a set of pixels has only one form.

namespace {

using RectList = std::span<const RECT>;

/// In ascending order. In a row of pixels, they are by turns where a region begins and where it ends.
using Edges = std::vector<int>;

Edges SortedOnce(Edges edges)
{
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

Edges BandEdges(RectList first, RectList second)
{
    Edges edges;
    for (const RectList rects : {first, second}) {
        for (const RECT& rect : rects)
            edges.insert(edges.end(), {rect.top, rect.bottom});
    }
    return SortedOnce(std::move(edges));
}

Edges RowAt(RectList rects, int y)
{
    Edges row;
    for (const RECT& rect : rects) {
        if (rect.top <= y && y < rect.bottom) row.insert(row.end(), {rect.left, rect.right});
    }
    return row;
}

bool IsInRow(const Edges& row, int x)
{
    return (std::ranges::upper_bound(row, x) - row.begin()) % 2 != 0;
}

/// `keeps` is told whether a pixel is in the first and in the second.
Edges CombineRows(const Edges& first, const Edges& second, auto keeps)
{
    Edges all = first;
    all.insert(all.end(), second.begin(), second.end());

    Edges row;
    for (const int x : SortedOnce(std::move(all))) {
        const bool wasInside = row.size() % 2 != 0;
        if (keeps(IsInRow(first, x), IsInRow(second, x)) != wasInside) row.push_back(x);
    }
    return row;
}

std::vector<RECT> Combine(RectList first, RectList second, auto keeps)
{
    const Edges bands = BandEdges(first, second);
    std::vector<RECT> result;
    Edges above;
    for (size_t band = 1; band < bands.size(); ++band) {
        const int top = bands[band - 1];
        Edges row = CombineRows(RowAt(first, top), RowAt(second, top), keeps);
        if (row != above) {
            for (size_t i = 0; i < row.size(); i += 2)
                result.push_back({row[i], top, row[i + 1], top});
        }
        for (RECT& rect : std::span(result).last(row.size() / 2))
            rect.bottom = bands[band];
        above = std::move(row);
    }
    return result;
}

} // namespace

Region::Region(const RECT& rect)
{
    if (!rect.IsEmpty()) m_rects.push_back(rect);
}

bool Region::Contains(int x, int y) const
{
    return std::ranges::any_of(m_rects, [&](const RECT& rect) { return rect.Contains(x, y); });
}

bool Region::Intersects(const RECT& rect) const
{
    return std::ranges::any_of(m_rects, [&](const RECT& own) { return own.Intersects(rect); });
}

RECT Region::Bounds() const
{
    RECT bounds;
    for (const RECT& rect : m_rects)
        bounds = bounds.Union(rect);
    return bounds;
}

void Region::Unite(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, std::logical_or());
}

void Region::Intersect(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, std::logical_and());
}

void Region::Subtract(const Region& other)
{
    m_rects = Combine(m_rects, other.m_rects, [](bool own, bool taken) { return own && !taken; });
}

void Region::Offset(int dx, int dy)
{
    for (RECT& rect : m_rects)
        rect = rect.Offset(dx, dy);
}
