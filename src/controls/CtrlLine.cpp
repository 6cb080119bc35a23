#include "controls/CtrlLine.h"

#include "ui/Drawing.h"
#include "ui/skin/Skin.h"

namespace {

/// For skins that override the colours of pages.
constexpr COLORREF kSkinnedLine = WebColor(0x6D89AD);

} // namespace

ZQCCtrlLine::ZQCCtrlLine() : ZQCObject(ObjectType::CtrlLine, ControlKind::Line)
{
    m_fInteractive = false;
}

void ZQCCtrlLine::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    const int width = m_nMaxWidth == kAutomatic ? GetMaxWidth(false) : m_nMaxWidth;
    const int height = m_nFixedHeight == kAutomatic ? m_nThickness + 2 * m_nMargin : m_nFixedHeight;
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, width, height);
    m_fReCalc = true;
}

void ZQCCtrlLine::Paint(HDC hdc)
{
    const RECT rect = GetAbsRect();
    const int thickness = m_nFixedHeight == kAutomatic ? m_nThickness : m_nFixedHeight;
    FillRect(hdc, RECT::At(rect.left, rect.top + m_nMargin, rect.Width(), thickness),
             ZQCSkin::GetInstance().m_fIgnoreFontColor ? kSkinnedLine : m_crColor);
}
