#include "controls/fields/EditField.h"

#include "controls/PlainLook.h"
#include "controls/fields/InputEdit.h"
#include "platform/controls/EditControl.h"
#include "platform/kernel/Utf16.h"
#include "platform/window/Caret.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/PageLoans.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kUsualTypingLimit = 260;

} // namespace

ZQCEditField* g_pPasteField = nullptr;
int g_nEditSelStart = 0;
int g_nEditSelEnd = 0;

ZQCEditField* ZQCEditField::From(ZQCObject* object)
{
    const bool isField = object && (object->Is(ObjectType::CtrlField) || object->Is(ObjectType::FieldEx));
    return isField ? static_cast<ZQCEditField*>(object) : nullptr;
}

ZQCEditField::~ZQCEditField()
{
    LetGo();
}

void ZQCEditField::OnRemoved()
{
    const bool wasEdited = OwnsEdit();
    LetGo();
    if (wasEdited) ReportEditMode(false);
    ZQCObject::OnRemoved();
}

void ZQCEditField::LetGo()
{
    if (OwnsEdit()) DestroyInputEdit();
    if (g_pPasteField == this) SetPasteTarget(nullptr);
}

std::u16string ZQCEditField::GetText() const
{
    return OwnsEdit() ? GetWindowText(GetInputEdit()) : m_strText;
}

void ZQCEditField::SetText(std::u16string_view text)
{
    StoreText(text);
    if (OwnsEdit()) SetWindowText(GetInputEdit(), m_strText);
    ZQCWindowMgr::Redraw();
}

void ZQCEditField::PasteText(std::u16string_view text, int start, int end)
{
    std::u16string content = GetText();
    start = std::clamp(start, 0, Count(content));
    content.erase(start, std::max(end - start, 0));

    const std::u16string accepted = FilterInput(NormalizeLineBreaks(text));
    const int limit = m_nMaxLength.value_or(0);
    const int room = limit > 0 ? std::max(limit - Count(content), 0) : Count(accepted);
    SetText(content.insert(start, TruncateText(accepted, room)));
}

void ZQCEditField::PlaceEdit() const
{
    if (OwnsEdit()) MoveInputEdit(GetTextArea(), GetViewRect().value_or(RECT{}));
}

std::optional<RECT> ZQCEditField::GetCaretLineRect() const
{
    const std::optional<POINT> caret = OwnsEdit() ? GetCaretPos() : std::nullopt;
    if (!caret) return std::nullopt;
    const RECT area = GetTextArea();
    const int top = area.top + caret->y;
    return RECT{area.left, top, area.right, top + GetFont()->GetMetrics().LineHeight()};
}

void ZQCEditField::Move(int x, int y, int width, int height)
{
    if (m_rcItem == RECT::At(x, y, width, height)) return;

    if (!OwnsEdit())
        m_fActive = false;
    else if (IsUiThread())
        Deactivate();
    else
        ZQCWindowMgr::PostTask(DeactivateInputEditOwner);
    ZQCObject::Move(x, y, width, height);
}

bool ZQCEditField::OwnsEdit() const
{
    return GetInputEditOwner() == this;
}

void ZQCEditField::OpenEdit(uint32_t style)
{
    if (ZQCEditField* owner = GetInputEditOwner()) {
        owner->CloseEdit();
        owner->m_fActive = owner == this;
    }
    CreateInputEdit(GetTextArea(), GetViewRect(), m_strText, style, *this, GetFont());
    LimitInputEdit(m_nMaxLength.value_or(kUsualTypingLimit));
}

void ZQCEditField::CloseEdit()
{
    if (!OwnsEdit()) return;
    StoreText(GetText());
    DestroyInputEdit();
}

void ZQCEditField::ReportEditMode(bool editing)
{
    // A field that is left after the next one has been entered must not end that one's mode.
    if (editing == (GetInputEdit() != nullptr))
        SendMessage(ZQCWindowMgr::GetMainWindow(), WM_EDIT_MODE, editing);
}

RECT ZQCEditField::GetTextArea() const
{
    const RECT rect = GetAbsRect();
    const RECT padding = ZQCWindowMgr::GetMargins();
    return {rect.left + padding.left, rect.top + padding.top, rect.right - padding.right,
            rect.bottom - padding.bottom};
}

WidgetState ZQCEditField::GetWidgetState() const
{
    if (!IsEnabled()) return WidgetState::Disable;
    return m_fFocus ? WidgetState::Hover : WidgetState::Normal;
}

HFONT ZQCEditField::GetFont() const
{
    return ZQCFontMgr::GetInstance().GetFont(m_nFontCode);
}

ZQCTextState ZQCEditField::PaintBox(HDC hdc, const RECT& box, COLORREF plain) const
{
    const WidgetState state = GetWidgetState();
    const ZQCDrawnWidget widget = ZQCSkin::GetInstance().DrawWidget(hdc, u"textbox", box, state);
    if (!widget) DrawInputBox(hdc, box, state == WidgetState::Hover);
    return SkinOrPlainText(widget.state, plain);
}

void RememberPasteTarget()
{
    const auto edit = GetInputEditControl();
    const TextRange selection = edit ? edit->GetSelection() : TextRange{};
    SetPasteTarget(GetInputEditOwner());
    g_nEditSelStart = selection.start;
    g_nEditSelEnd = selection.end;
}

void SetPasteTarget(ZQCEditField* field)
{
    if (g_pPasteField) PageLoans::Forget(*g_pPasteField, PageLoans::Kind::PasteTarget);
    g_pPasteField = field;
    if (field) PageLoans::Lend(*field, PageLoans::Kind::PasteTarget, [] { SetPasteTarget(nullptr); });
}

void SetFieldControlText(ZQCObject* control, std::u16string_view text)
{
    if (ZQCEditField* field = ZQCEditField::From(control))
        field->PasteText(text, g_nEditSelStart, g_nEditSelEnd);
}
