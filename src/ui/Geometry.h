#pragma once

#include "platform/Types.h"

/// The same rectangle with its corners in order, whichever way it was dragged.
RECT Normalised(const RECT& rect);

/// Where something `width` wide starts in the `room` to the right of `left`, by the Align bits of `align`.
int AlignedLeft(int left, int room, int width, int align);
