#pragma once

#include "platform/gdi/DeviceContext.h"
#include "ui/skin/SkinState.h"

/// Colours text for a scope as a widget's state says, and with `plain` where the skin says nothing.
/// With kNoColor the context's own colour then stays.
class SkinTextScope : StateScope {
public:
    SkinTextScope(HDC hdc, const std::optional<ZQCSkinState>& state, COLORREF plain = kNoColor);
};
