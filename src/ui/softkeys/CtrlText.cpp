/*
 * Sizes a label to its text and draws it. Paint recalculates first, and both steps take their font
 * from FontOf, so the text is measured in the font it is drawn in.
 */
#include "ui/softkeys/CtrlText.h"

#include "platform/gdi/Text.h"
#include "ui/FontMgr.h"

namespace {

constexpr COLORREF kFocusedText = WebColor(0xC8D7EC);

HFONT FontOf(const ZQCCtrlText& label)
{
    return ZQCFontMgr::GetInstance().GetFont(label.m_nFontCode,
                                             label.m_fUnderline ? kFontUnderline : kFontPlain);
}

} // namespace

ZQCCtrlText::ZQCCtrlText() : ZQCObject(ObjectType::CtrlText, ControlKind::Text)
{
    m_fInteractive = false;
}

void ZQCCtrlText::ReCalc(HDC hdc, bool force)
{
    ZQCObject::ReCalc(hdc, force);
    if (IsHidden()) return;

    // The font has to be selected before measuring, because the extent depends on it.
    const FontScope font(hdc, FontOf(*this));
    const SIZE text = GetTextExtentPoint(hdc, m_strText);
    // Width and height are decided separately, so a label may have one fixed and the other
    // measured.
    const int width = m_nMaxWidth == kAutomatic ? text.cx + GetPadding() : m_nMaxWidth;
    const int height = m_nFixedHeight == kAutomatic ? text.cy + GetPadding() : m_nFixedHeight;
    SetItemRect(m_rcItem.left, m_rcItem.top, width, height);
}

void ZQCCtrlText::Paint(HDC hdc)
{
    if (IsHidden()) return;
    ReCalc(hdc, false);

    const FontScope font(hdc, FontOf(*this), HasFocus() ? kFocusedText : m_crText);
    DrawText(hdc, m_strText, GetAbsRect().Inflated(-GetPadding(), -GetPadding()), m_uDrawFlags | DT_VCENTER);
}

void ZQCCtrlText::OnLButtonUp(int x, int y)
{
    ZQCObject::OnLButtonUp(x, y);
    // A pen that slid off the label before it was lifted activates nothing.
    if (HitTest(x, y)) ReportActivation();
}
