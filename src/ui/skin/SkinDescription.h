#pragma once

// The two XML documents of a skin; docs/skins.md describes them. A document that is not well-formed
// yields what precedes the error, which is named on the error stream.

#include "ui/skin/NineGrid.h"
#include "ui/skin/SkinState.h"

#include <array>
#include <map>

template <typename Value>
using SkinMap = std::map<std::u16string, Value, std::less<>>;

/// imageset.xml: the images that are cut out of the skin's bitmap.
struct ZQCSkinImageset {
    std::u16string imageFile;
    SkinMap<ZQCNineGrid> images;
};

/// By WidgetState.
using ZQCSkinWidget = std::array<std::optional<ZQCSkinState>, 5>;

/// skin.xml.
struct ZQCSkinWidgets {
    bool ignoreFontColor = false;
    SkinMap<ZQCSkinWidget> byName;
};

/// The rectangles come out multiplied by `scale`.
ZQCSkinImageset ReadImageset(ByteView document, int scale);

ZQCSkinWidgets ReadWidgets(ByteView document);

/// "RRGGBB", filled up with zeros. Components from the first that is not hexadecimal on are 0.
COLORREF ParseHexColor(std::u16string_view text);
