#pragma once

#include "foundation/Scale.h"

/// The space around the content of a label, text run, picture or block.
struct ZQCItemStyle {
    int nSpacing = Scale(2); ///< Between the margin and the content.
    int nMargin = 0;         ///< Between the object's edge and what it paints.
};
