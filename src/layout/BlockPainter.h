#pragma once

#include "ui/skin/SkinState.h"

class ZQCBlock;
class ZQCSkin;

/// Paints one block once: the background for its kind and state, its frame, its children and its icon.
/// Each look is a widget of the skin, else an image of the skin, else plain shapes or nothing.
class BlockPainter {
public:
    BlockPainter(const ZQCBlock& block, HDC hdc);

    void Paint() const;

private:
    void PaintFocusedBackground() const;
    void PaintFocusedCollapsible() const;
    void PaintFocusedGroup() const;
    void PaintFocusedHeader() const;
    void PaintBackground() const;
    void PaintCollapsible() const;
    void PaintHeader() const;
    void PaintFrame() const;
    void PaintChildren() const;
    void PaintIcon() const;
    void PaintPlusBox() const;

    bool Draw(std::u16string_view widget, WidgetState state, std::u16string_view image,
              const RECT& rect) const;
    void Fill(COLORREF color) const;
    WidgetState FocusState() const;
    RECT CollapsedRect() const;
    int FirstLineHeight() const;

    const ZQCBlock& m_block;
    HDC m_hdc;
    ZQCSkin& m_skin;
    RECT m_rect; ///< The block inside its border, on the page.
    RECT m_view;
};
