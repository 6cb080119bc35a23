// EditControl: its messages, and what changes its text.

#include "platform/controls/EditControl.h"

#include "platform/window/Caret.h"
#include "platform/window/Clipboard.h"

EditControl::EditControl(HWND window) : WindowObject(window) {}

LRESULT EditControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
    case WM_SETTEXT: TakeWindowText(); break;
    case WM_SIZE: Reflow(); break;
    case WM_PAINT: Paint(); break;
    case WM_SETFOCUS: PlaceCaret(); break;
    case WM_KILLFOCUS: DestroyCaret(Handle()); break;
    case WM_KEYDOWN: OnKeyDown(static_cast<int>(wParam)); break;
    case WM_CHAR: OnChar(static_cast<char16_t>(wParam)); break;
    case WM_LBUTTONDOWN: OnPenDown(PenPoint(lParam)); break;
    case WM_MOUSEMOVE: OnPenMove(PenPoint(lParam)); break;
    case WM_LBUTTONUP:
        if (GetCapture() == Handle()) ReleaseCapture();
        break;
    // The pen's use ends here and not at WM_LBUTTONUP, so that losing the capture in another way
    // stops a drag too.
    case WM_CAPTURECHANGED: m_penUse = PenUse::None; break;
    default: break;
    }
    return 0;
}

void EditControl::SetFont(HFONT font)
{
    m_font = font;
    Reflow();
}

void EditControl::SetTextColor(COLORREF color)
{
    m_textColor = color;
    InvalidateRect(Handle());
}

void EditControl::Select(TextRange range)
{
    // The buffer's own MoveCaret sets the anchor without scrolling; only the end of the range is
    // brought into view.
    m_buffer.MoveCaret(range.start, false);
    MoveCaret(range.end, true);
}

void EditControl::SelectAll()
{
    Select({0, Count(m_buffer.GetText())});
}

bool EditControl::CanCopy() const
{
    return !Has(ES_PASSWORD) && !GetSelection().IsEmpty();
}

void EditControl::Undo()
{
    m_buffer.Undo();
    OnEdited();
}

bool EditControl::Cut()
{
    // Deletes only what was copied, so a password or an empty selection leaves the text alone.
    if (!Copy()) return false;
    Clear();
    return true;
}

bool EditControl::Copy() const
{
    if (!CanCopy()) return false;
    SetClipboardText(m_buffer.GetSelectedText());
    return true;
}

void EditControl::Paste()
{
    Insert(NormalizeLineBreaks(GetClipboardText()));
}

void EditControl::Clear()
{
    Replace(GetSelection(), {});
}

bool EditControl::Has(uint32_t style) const
{
    return (GetWindowStyle(Handle()) & style) != 0;
}

std::u16string EditControl::Acceptable(std::u16string_view input) const
{
    std::u16string text(Has(ES_MULTILINE) ? input : input.substr(0, input.find(u'\n')));
    // With ES_NUMBER line feeds go as well; otherwise control characters below the space go,
    // except line feeds and tabs.
    std::erase_if(text, [digitsOnly = Has(ES_NUMBER)](char16_t unit) {
        if (digitsOnly) return unit < u'0' || unit > u'9';
        return unit < u' ' && unit != u'\n' && unit != u'\t';
    });
    return text;
}

// Return in a control without ES_MULTILINE comes to nothing here, as Acceptable cuts the input at
// its first line feed.
void EditControl::Insert(std::u16string_view input)
{
    // Refused input leaves the selection as it is.
    if (const std::u16string text = Acceptable(input); !text.empty()) Replace(GetSelection(), text);
}

void EditControl::Replace(TextRange range, std::u16string_view text)
{
    m_buffer.Replace(range, text);
    OnEdited();
}

void EditControl::TakeWindowText()
{
    // The SetWindowText in OnEdited comes back as WM_SETTEXT; taking it would call SetText, which
    // moves the caret to the end and drops the undo state.
    if (m_isPublishing) return;
    m_buffer.SetText(NormalizeLineBreaks(GetWindowText(Handle())));
    OnEdited();
}

void EditControl::OnEdited()
{
    m_column.reset();
    Reflow();
    // After WM_SETTEXT the two differ only if line breaks were changed, and then the window gets
    // the normalized text.
    if (GetWindowText(Handle()) == m_buffer.GetText()) return;

    m_isPublishing = true;
    SetWindowText(Handle(), m_buffer.GetText());
    m_isPublishing = false;
}
