#include "controls/fields/FieldEx.h"

#include "controls/fields/InputEdit.h"
#include "foundation/Scale.h"
#include "platform/controls/EditControl.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Utf16.h"
#include "platform/system/Screen.h"
#include "shell/WindowMgr.h"
#include "ui/TextState.h"

namespace {

// In units.
constexpr int kScreenMargin = 30;
constexpr int kDefaultHeight = 21;
/// What the frame and the paddings take from the field's width and from its height.
constexpr int kTextInset = 13;

} // namespace

void ZQCFieldEx::StoreText(std::u16string_view text)
{
    m_strText = TruncateText(NormalizeLineBreaks(text), kCapacity);
}

void ZQCFieldEx::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    if (!IsHidden() && !m_fReCalc) {
        const int lineHeight = GetFont()->GetMetrics().LineHeight();
        const int natural = m_nRows > 0 ? std::min(m_nRows, kCapacity) * lineHeight : Scale(kDefaultHeight);
        const int width = m_nMaxWidth < 0 ? GetScreenWidth() - Scale(kScreenMargin) : m_nMaxWidth;
        m_rcItem =
            RECT::At(m_rcItem.left, m_rcItem.top, width, m_nFixedHeight < 0 ? natural : m_nFixedHeight);
    }
    m_fReCalc = true;
}

void ZQCFieldEx::Paint(HDC hdc)
{
    const RECT box = GetAbsRect();
    const HFONT font = GetFont();
    const FontScope fontScope(hdc, font);
    const ScopedTextState colors(hdc, PaintBox(hdc, box, kNoColor));

    const RECT area = GetTextArea();
    const ClipScope clip(hdc, area);
    const int lineHeight = font->GetMetrics().LineHeight();
    const int lines = std::max((box.Height() - Scale(kTextInset)) / lineHeight, 1);
    std::u16string_view rest = m_strText;
    for (int line = 0; line < lines && !rest.empty(); ++line) {
        const int length = MeasureFirstLine(rest, font, box.Width() - Scale(kTextInset));
        ExtTextOut(hdc, area.left + Scale(1), area.top + line * lineHeight, rest.substr(0, length));
        rest.remove_prefix(length);
        if (rest.starts_with(u'\n')) rest.remove_prefix(1);
    }
}

void ZQCFieldEx::KillFocus()
{
    ZQCObject::KillFocus();
    LeaveBlock();
}

void ZQCFieldEx::Activate(bool byPen)
{
    if (byPen) ZQCObject::Activate(byPen);
    if (byPen && m_fActive && m_fFocus) {
        OpenEdit(WS_VSCROLL | ES_MULTILINE);
        EnterBlock();
        ReportEditMode(true);
    }
    ZQCWindowMgr::Redraw();
}

void ZQCFieldEx::Deactivate()
{
    m_fActive = false;
    CloseEdit();
    ReportEditMode(false);
    ZQCWindowMgr::Redraw();
}

LRESULT ZQCFieldEx::WndProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return !IsEnabled();
}

bool ZQCFieldEx::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    if (!m_fActive || !m_fFocus || !OwnsEdit()) return false;

    switch (key) {
    case VK_UP: return !LeaveAtEdge(Direction::Up);
    case VK_DOWN: return !LeaveAtEdge(Direction::Down);
    default: return key == VK_LEFT || key == VK_RIGHT;
    }
}

/// Ends the editing when the caret has no line to go to.
bool ZQCFieldEx::LeaveAtEdge(Direction direction)
{
    const auto edit = GetInputEditControl();
    if (edit->GetCaretLine() != (direction == Direction::Up ? 0 : edit->GetLineCount() - 1)) return false;
    Deactivate();
    return true;
}

bool ZQCFieldEx::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN) return false;
    if (!m_fActive || !m_fFocus) Activate(true);
    return true;
}
