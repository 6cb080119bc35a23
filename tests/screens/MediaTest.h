/*
 * Gives tests of picture and download screens a loaded skin, one-colour PNGs and a way to find
 * such a colour on the display.
 */
#pragma once

#include "platform/gdi/Picture.h"
#include "platform/gdi/Shapes.h"
#include "platform/system/Screen.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteStore.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

/// For the screens that show pictures and downloads.
class MediaTest : public UiTest {
protected:
    explicit MediaTest(DeviceKind kind = DeviceKind::Touch, std::string_view deviceIni = {})
        : UiTest(kind, deviceIni)
    {
        LoadSkin();
    }

    ~MediaTest() override
    {
        // A script failure that no test has looked at still fails the test here. The download
        // manager goes afterwards, so that its tasks do not reach the next test.
        EXPECT_EQ(display.TakeFailure(), "");
        ZQCDownloadMgr::DestroyInstance();
    }

    static Bytes MakePng(SIZE size, COLORREF color)
    {
        MemoryDC dc(size);
        FillRect(&dc, dc.GetBitmap().Bounds(), color);
        return EncodePng(dc.GetBitmap());
    }

    /// The smallest rectangle of the screen around all pixels of a colour.
    RECT FindColor(COLORREF color) const
    {
        // Colours must match exactly. Separate areas are joined into one rectangle, and an absent
        // colour gives an empty one.
        const RECT screen = GetScreenRect();
        RECT found;
        for (int y = 0; y < screen.bottom; ++y) {
            for (int x = 0; x < screen.right; ++x) {
                if (display.Pixel({x, y}) == color) found = found.Union(RECT::At(x, y, 1, 1));
            }
        }
        return found;
    }

    bool IsClosed() const { return Manager().GetCurrentView() == page; }
};
