#include "controls/CtrlRadio.h"

#include "foundation/Scale.h"
#include "shell/WindowMgr.h"
#include "ui/skin/Skin.h"

ZQCCtrlRadio::ZQCCtrlRadio() : ZQCCtrlChoice(ObjectType::CtrlRadio, ControlKind::Radio, false)
{
    m_nMaxWidth = Scale(23);
    m_nFixedHeight = Scale(23);
}

void ZQCCtrlRadio::Choose()
{
    if (m_pGroup) {
        for (ZQCObject* member : m_pGroup->vecMembers) {
            if (member->Is(ObjectType::CtrlRadio)) static_cast<ZQCCtrlRadio*>(member)->SetChecked(false);
        }
    }
    SetChecked(true);
    ReportActivation();
    ZQCWindowMgr::Redraw();
}

void ZQCCtrlRadio::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_fReCalc = true;
    if (IsHidden()) return;

    const int text = GetTextHeight();
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, text + Scale(5), text + Scale(2));
}

void ZQCCtrlRadio::Paint(HDC hdc)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const int u = GetUnit();
    const RECT box = m_fFocus ? GetBoxRect() : GetBoxRect().Inflated(-u, -u);
    if (skin.DrawWidget(hdc, IsChecked() ? u"radiobox_checked" : u"radiobox", box,
                        m_fFocus ? WidgetState::Hover : WidgetState::Normal))
        return;

    if (m_fFocus)
        skin.DrawImage(hdc, IsChecked() ? u"024" : u"006", box);
    else
        skin.DrawImage(hdc, IsChecked() ? u"005" : u"004", box.Inflated(-u, -u));
}
