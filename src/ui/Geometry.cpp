#include "ui/Geometry.h"

#include "ui/Object.h"

RECT Normalised(const RECT& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

int AlignedLeft(int left, int room, int width, int align)
{
    if (align & Align::Centre) return left + (room - width) / 2;
    return align & Align::Right ? left + room - width : left;
}
