/*
 * Cuts a rectangle at the four edges of one inside it, and returns new grids rather than changing
 * any, so that a grid on a picture and one on a target give matching pieces.
 */
#include "ui/skin/NineGrid.h"

RECT ZQCNineGrid::GetPiece(int column, int row) const
{
    const int x[] = {outer.left, inner.left, inner.right, outer.right};
    const int y[] = {outer.top, inner.top, inner.bottom, outer.bottom};
    return {x[column], y[row], x[column + 1], y[row + 1]};
}

ZQCNineGrid ZQCNineGrid::FittedTo(const RECT& rect) const
{
    // With outer 0 to 10 and inner 3 to 7, a target from 100 to 200 gets its centre from 103 to
    // 197.
    return {rect,
            {rect.left + inner.left - outer.left, rect.top + inner.top - outer.top,
             rect.right + inner.right - outer.right, rect.bottom + inner.bottom - outer.bottom}};
}

ZQCNineGrid ZQCNineGrid::ClippedTo(const RECT& bounds) const
{
    const RECT edges = outer.Intersection(bounds);
    const RECT centre = inner.Intersection(edges);
    return {edges, centre.IsEmpty() ? edges : centre};
}

ZQCNineGrid CalcNineGrid(const RECT& inner, const RECT& outer, int scale)
{
    const auto scaled = [scale](const RECT& rect) {
        return RECT{rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
    };
    const RECT& centre = inner.IsEmpty() ? outer : inner;
    return {scaled(outer.IsEmpty() ? centre : outer), scaled(centre)};
}
