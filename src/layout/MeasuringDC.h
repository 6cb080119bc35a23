#pragma once

#include "platform/gdi/DeviceContext.h"
#include "ui/FontMgr.h"

/// A context that draws nothing, with the font of a size code selected. Its address is its HDC.
class MeasuringDC : public DeviceContext {
public:
    explicit MeasuringDC(int fontCode) { SelectFont(this, ZQCFontMgr::GetInstance().GetFont(fontCode)); }
};
