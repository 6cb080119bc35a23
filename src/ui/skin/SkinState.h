#pragma once

#include "platform/Types.h"

#include <optional>

/// The states in which a skin can describe a widget.
enum class WidgetState {
    Normal,
    Push,
    Disable,
    Hover, ///< Has the focus.
    Acting,
};

/// How an image fills a rectangle along one axis. Only `Stretch` differs from tiling.
enum class SkinImageFormat { Default, Tile, Stretch };

struct ZQCSkinImageRef {
    std::u16string name;
    SkinImageFormat horzFormat = SkinImageFormat::Default;
    SkinImageFormat vertFormat = SkinImageFormat::Default;
    uint32_t fill = 0;
    uint32_t ignore = 0;
};

struct ZQCSkinGradient {
    COLORREF start = kNoColor;
    COLORREF end = kNoColor;
    bool vertical = false;
};

/// The look of a widget in one state. The skin draws only the image: colours are the painter's to
/// use, and `kNoColor` leaves one to the painter's own choice.
struct ZQCSkinState {
    COLORREF foreColor = kNoColor;
    COLORREF backColor = kNoColor;
    COLORREF borderColor = kNoColor;
    std::optional<ZQCSkinGradient> gradient;
    std::optional<ZQCSkinImageRef> image;
};
