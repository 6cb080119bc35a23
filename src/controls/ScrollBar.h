#pragma once

#include "ui/Object.h"

#include <optional>

/// The thin upright bar of something that scrolls. Its owner is its parent, gives it a rectangle in the
/// coordinates of the owner's own rectangle, paints it and passes it the pen in those coordinates.
///
/// The bar scrolls nothing itself. While the thumb is dragged it calls its parent's WndProc with WM_VSCROLL
/// (pixels of content towards the end as a signed int, 0), and the parent writes m_nPos.
class ZQCScrollBar : public ZQCObject {
public:
    /// Paints the track and the thumb.
    void Paint(HDC hdc) override;
    /// Paints the track alone.
    void Draw(HDC hdc);

    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void CancelPen() override;

    const RECT& GetTrackRect() const { return m_rcRange; }
    /// Whether `distance` more pixels would reach the end, as of the last paint.
    bool IsAtEnd(int distance) const { return m_nMax != 0 && m_nPos + distance >= m_nMax; }
    /// As of the last paint.
    const RECT& GetThumbRect() const { return m_rcThumb; }
    /// Where the next paint puts the thumb; none when it paints none.
    std::optional<RECT> FindThumb() const;

    RECT m_rcRange; ///< The content. Only its height counts.
    int m_nPos = 0; ///< How much of the content lies above the view.

private:
    struct ThumbPlace {
        RECT thumb;
        int max; ///< Of m_nPos.
    };

    std::optional<ThumbPlace> FindThumbPlace() const;
    bool PlaceThumb();
    POINT GetPageShift() const;
    void PaintTrack(HDC hdc, int widening, COLORREF lineColor) const;
    void PaintThumb(HDC hdc, int widening) const;

    RECT m_rcThumb;
    int m_nMax = 0;
    int m_nLastY = 0;
    bool m_fDragging = false;
};
