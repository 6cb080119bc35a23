#pragma once

#include "platform/Types.h"

/// A rectangle cut into corners, edges and a centre.
struct ZQCNineGrid {
    static constexpr int kSide = 3;

    RECT outer;
    RECT inner;

    /// There is only the centre.
    bool IsPlain() const { return inner == outer; }

    /// Columns and rows count from 0; the centre is (1, 1).
    RECT GetPiece(int column, int row) const;

    /// The same borders around another rectangle.
    ZQCNineGrid FittedTo(const RECT& rect) const;

    /// What lies on a picture of these bounds, with the centre inside the edges. A description may put its
    /// rectangles anywhere, and borders that reach past the picture would size the pieces by what is not
    /// there.
    ZQCNineGrid ClippedTo(const RECT& bounds) const;
};

/// An empty rectangle takes the other's place, which makes the grid plain.
ZQCNineGrid CalcNineGrid(const RECT& inner, const RECT& outer, int scale);
