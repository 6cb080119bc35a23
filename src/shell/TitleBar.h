#pragma once

#include "ui/Object.h"

/// The bar across the top of the page, with the current view's title and the clock. A tap on it
/// switches full-screen mode. Pages show, hide and paint it.
class ZQCTitleBar : public ZQCObject {
public:
    static ZQCTitleBar& GetInstance();
    static void DestroyInstance();

    /// Whether the options allow a title bar in the current screen mode.
    static bool IsAllowed();

    ZQCTitleBar();
    ~ZQCTitleBar() override;

    void SetShown(bool shown) { m_fHidden = !shown; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void OnLButtonDown(int x, int y) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Shown by the next paint.
    std::u16string m_strTitle;

private:
    void OnClockTick();
    void PaintTexts(HDC hdc, const RECT& bar) const;

    std::u16string m_strClock;
    int m_ticks = 0;
};
