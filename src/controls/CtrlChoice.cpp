#include "controls/CtrlChoice.h"

#include "foundation/Scale.h"
#include "platform/window/Keys.h"
#include "ui/FontMgr.h"

RECT ZQCCtrlChoice::GetBoxRect() const
{
    RECT rect = GetAbsRect();
    rect.right -= Scale(3);
    return rect;
}

int ZQCCtrlChoice::GetTextHeight() const
{
    return ZQCFontMgr::GetInstance().GetFont(m_nFontCode)->GetMetrics().LineHeight();
}

void ZQCCtrlChoice::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (HitTest(x, y)) Choose();
}

bool ZQCCtrlChoice::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN) return false;
    Choose();
    return true;
}
