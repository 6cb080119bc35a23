#include "controls/CtrlAnchor.h"

ZQCCtrlAnchor::ZQCCtrlAnchor() : ZQCObject(ObjectType::CtrlAnchor, ControlKind::Anchor)
{
    m_fHidden = true;
    m_nMaxWidth = 0;
    m_nFixedHeight = 0;
}

void ZQCCtrlAnchor::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, 0, 0);
    m_fReCalc = true;
}
