#pragma once

#include "ui/image/Image.h"

/// A copy of a bitmap in another size; neither may be empty. The samples start on the first pixel,
/// not half a step into it. Only the nearest-neighbour filter keeps the alpha.
Bitmap Resample(const Bitmap& source, SIZE size, ResampleMode mode);
