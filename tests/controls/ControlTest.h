#pragma once

#include "platform/gdi/DeviceContext.h"
#include "support/UiTest.h"
#include "ui/FontMgr.h"
#include "ui/image/Image.h"

/// Controls placed by hand on a test page of 240 by 320 pixels, where a unit is one pixel.
class ControlTest : public UiTest {
protected:
    using UiTest::UiTest;

    template <typename T>
    T& Add()
    {
        T& control = *page->AddChild(std::make_unique<T>());
        control.SetFont(kFontContent);
        return control;
    }

    /// Measures a control where it is told to stand, and has it painted.
    static void Place(ZQCObject& control, int x, int y)
    {
        DeviceContext dc;
        control.Move(x, y, 0, 0);
        control.ReCalc(&dc, true);
        ZQCWindowMgr::Redraw();
    }

    void Tap(const ZQCObject& control) { ASSERT_TRUE(display.Tap(control.GetAbsRect().Centre()).Run()); }

    void Repaint()
    {
        ZQCWindowMgr::Redraw();
        ASSERT_TRUE(display.Run());
    }

    static std::shared_ptr<ZQCImage> MakePicture(int width, int height, COLORREF color = kBlack)
    {
        auto picture = std::make_shared<ZQCImage>();
        picture->Create(width, height);
        std::ranges::fill(picture->GetBitmap().Pixels(), ToPixel(color));
        return picture;
    }

    const HFONT font = ZQCFontMgr::GetInstance().GetFont(kFontContent);
    const int charWidth = font->GetWidth(u"汉");
    const int lineHeight = font->GetMetrics().LineHeight();
};
