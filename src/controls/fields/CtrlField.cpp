#include "controls/fields/CtrlField.h"

#include "controls/CtrlImage.h"
#include "controls/PlainLook.h"
#include "foundation/Scale.h"
#include "platform/controls/EditControl.h"
#include "platform/gdi/Text.h"
#include "shell/WindowMgr.h"
#include "ui/ItemData.h"

namespace {

int GetFieldHeight(int lineHeight)
{
    const RECT padding = ZQCWindowMgr::GetMargins();
    return padding.top + lineHeight + padding.bottom;
}

} // namespace

ZQCCtrlField::ZQCCtrlField() : ZQCEditField(ObjectType::CtrlField)
{
    m_nFixedHeight = GetFieldHeight(ZQCWindowMgr::GetInstance().GetLineHeight());
}

void ZQCCtrlField::StoreText(std::u16string_view text)
{
    m_strText = text;
    if (auto* input = ItemAs<ItemFormInput>(GetItemData())) input->value = m_strText;
}

std::u16string ZQCCtrlField::FilterInput(std::u16string_view text) const
{
    std::u16string line(text);
    line.erase(line.find_last_not_of(u'\n') + 1);
    std::ranges::replace(line, u'\n', u' ');
    if (m_fNumeric) std::erase_if(line, [](char16_t c) { return c < u'0' || c > u'9'; });
    return line;
}

// Layout and painting

void ZQCCtrlField::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    if (!IsHidden() && !m_fReCalc) {
        const int height = GetFieldHeight(GetFont()->GetMetrics().LineHeight());
        m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, MeasureWidth(), height);
    }
    m_fReCalc = true;
}

int ZQCCtrlField::MeasureWidth() const
{
    const int available = GetMaxWidth(false);
    if (m_nMaxWidth != kAutomatic) return available;

    const RECT padding = ZQCWindowMgr::GetMargins();
    const int64_t wanted = padding.left + int64_t{m_nSize} * GetFont()->GetWidth(u"x") + padding.right;
    if (m_nSize >= 0 && wanted < available) return static_cast<int>(wanted);
    return GetUsualInputWidth();
}

RECT ZQCCtrlField::GetBoxRect() const
{
    return GetAbsRect().Inflated(-Scale(1), 0);
}

void ZQCCtrlField::Paint(HDC hdc)
{
    PaintField(hdc, GetTextArea().Inflated(-Scale(1), 0));
}

void ZQCCtrlField::PaintField(HDC hdc, const RECT& textArea) const
{
    if (GetBoxRect().Width() < 1) return;

    const FontScope font(hdc, GetFont());
    const ScopedTextState colors(hdc, PaintBox(hdc, GetBoxRect(), m_fFocus ? kBlack : PlainColor::kIdleText));
    std::u16string text = m_fShowHint ? m_strHint : m_strText;
    if (m_fPassword && !m_fShowHint) text.assign(text.size(), u'*');
    text.resize(GetTextExtentExPoint(hdc, text, textArea.Width()));
    DrawText(hdc, text, textArea, DT_VCENTER);
}

// Editing

void ZQCCtrlField::SetFocus()
{
    ZQCObject::SetFocus();
    ZQCWindowMgr::Redraw();
}

bool ZQCCtrlField::IsCommand() const
{
    return ItemAs<ItemPageCommand>(GetItemData()) != nullptr;
}

bool ZQCCtrlField::AwaitsCodePicture() const
{
    const auto* input = ItemAs<ItemFormInput>(GetItemData());
    return input && input->codePicture && !input->codePicture->GetPicture();
}

void ZQCCtrlField::Activate(bool byPen)
{
    if (byPen) ZQCObject::Activate(byPen);
    if (byPen && m_fActive && m_fFocus) BeginEditing();
    ZQCWindowMgr::Redraw();
}

void ZQCCtrlField::BeginEditing()
{
    m_fShowHint = false;
    const bool edits = !IsCommand() && !AwaitsCodePicture();
    if (edits) OpenEdit((m_fPassword ? ES_PASSWORD : 0) | (m_fNumeric ? ES_NUMBER : 0));
    ReportActivation();
    if (edits) ReportEditMode(true);
}

void ZQCCtrlField::Deactivate()
{
    m_fActive = false;
    if (!OwnsEdit() || m_fKeepEdit) return;

    CloseEdit();
    ReportEditMode(false);
    ZQCWindowMgr::Redraw();
}

void ZQCCtrlField::ToggleEditing(bool mayBegin)
{
    if (m_fActive)
        Deactivate();
    else
        Activate(mayBegin);
}

LRESULT ZQCCtrlField::WndProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (!IsEnabled()) return 1;
    return message == WM_KEYUP && wParam == VK_RETURN && OnKeyUp(VK_RETURN);
}

bool ZQCCtrlField::OnKeyDown(int key)
{
    return !IsEnabled() || ((key == VK_LEFT || key == VK_RIGHT) && m_fActive && m_fFocus);
}

bool ZQCCtrlField::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN && key != VK_UP && key != VK_DOWN) return false;
    ToggleEditing(key == VK_RETURN);
    return true;
}
