#pragma once

#include "platform/Types.h"

/// A set of pixels, kept as rectangles that do not overlap, top to bottom and left to right.
class Region {
public:
    Region() = default;
    Region(const RECT& rect); ///< Not explicit: a rectangle is a region.

    bool IsEmpty() const { return m_rects.empty(); }
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    RECT Bounds() const;
    std::span<const RECT> Rects() const { return m_rects; }

    void Unite(const Region& other);
    void Intersect(const Region& other);
    void Subtract(const Region& other);
    void Offset(int dx, int dy);

    bool operator==(const Region&) const = default;

private:
    std::vector<RECT> m_rects;
};
