#include "controls/CtrlCheckBox.h"

#include "foundation/Scale.h"
#include "ui/ItemData.h"
#include "ui/skin/Skin.h"

ZQCCtrlCheckBox::ZQCCtrlCheckBox() : ZQCCtrlChoice(ObjectType::CtrlCheckBox, ControlKind::CheckBox, true)
{
    m_nMaxWidth = Scale(16);
    m_nFixedHeight = Scale(13);
}

void ZQCCtrlCheckBox::SetChecked(bool checked)
{
    ZQCCtrlChoice::SetChecked(checked);
    if (auto* input = ItemAs<ItemFormInput>(GetItemData())) input->value = checked ? u"1" : u"0";
}

void ZQCCtrlCheckBox::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_fReCalc = true;
    if (IsHidden()) return;

    if (m_nMaxWidth < 1) m_nMaxWidth = kAutomatic;
    const int side = GetTextHeight() + Scale(4);
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, m_nMaxWidth == kAutomatic ? side : GetMaxWidth(false),
                        m_nFixedHeight == kAutomatic ? side : m_nFixedHeight);
}

void ZQCCtrlCheckBox::Paint(HDC hdc)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const RECT box = m_fFocus ? GetBoxRect().Inflated(Scale(1), Scale(1)) : GetBoxRect();
    if (skin.DrawWidget(hdc, IsChecked() ? u"checkbox_checked" : u"checkbox", box,
                        m_fFocus ? WidgetState::Hover : WidgetState::Normal))
        return;

    if (m_fFocus)
        skin.DrawImage(hdc, IsChecked() ? u"015" : u"023", box);
    else
        skin.DrawImage(hdc, IsChecked() ? u"014" : u"013", box);
}
