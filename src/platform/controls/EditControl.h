#pragma once

#include "platform/controls/EditLines.h"
#include "platform/window/WindowObject.h"

inline constexpr std::u16string_view kEditClass = u"edit";

inline constexpr uint32_t ES_MULTILINE = 0x0004; ///< Wraps its text. Otherwise the one line scrolls sideways.
inline constexpr uint32_t ES_PASSWORD = 0x0020;  ///< Shows stars, and refuses to copy or cut.
inline constexpr uint32_t ES_NUMBER = 0x2000;    ///< Takes only digits from the user.

/// The system's text editor: `GetWindowObject<EditControl>(window)`.
///
/// Its text is the window's, with a line feed for each line break. SetWindowText replaces it and leaves the
/// caret at the end. Every change, the user's too, passes the window's procedure as WM_SETTEXT.
/// The background is the parent's answer to WM_CTLCOLOREDIT, white for kNoColor.
class EditControl : public WindowObject {
public:
    explicit EditControl(HWND window);

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetFont(HFONT font);
    /// kNoColor, or a colour that could not be read on the background, gives black or white.
    void SetTextColor(COLORREF color);
    /// The longest text that the user can make; 0 for any.
    void LimitText(int length) { m_buffer.SetLimit(length); }

    TextRange GetSelection() const { return m_buffer.GetSelection(); }
    void Select(TextRange range);
    void SelectAll();

    bool CanUndo() const { return m_buffer.CanUndo(); }
    bool CanCopy() const;
    void Undo();
    /// These two tell whether they put something on the clipboard.
    bool Cut();
    bool Copy() const;
    void Paste();
    void Clear();

    /// Lines as they are shown, counted from 0.
    int GetLineCount() const { return m_lines.GetCount(); }
    int GetCaretLine() const { return m_lines.LineOf(m_buffer.GetCaret()); }

private:
    enum class PenUse { None, Selecting, Scrolling };

    bool Has(uint32_t style) const;
    std::u16string Acceptable(std::u16string_view input) const;
    void Insert(std::u16string_view input);
    void TakeWindowText();
    void OnEdited();

    void OnKeyDown(int key);
    void OnChar(char16_t unit);
    void Type(char16_t unit);
    void Delete(int towards);
    void Replace(TextRange range, std::u16string_view text);
    void MoveCaret(int position, bool extend);
    void MoveCaretSideways(int position, int selectionEdge);
    void MoveCaretByLines(int lines);
    void OnPenDown(POINT point);
    void OnPenMove(POINT point);

    RECT GetTextRect() const;
    RECT GetTrackRect() const;
    int GetLineHeight() const;
    POINT GetMaxScroll() const;
    RECT GetThumbRect() const;
    int PositionAt(POINT point) const;
    /// Of a part of a line, in the window.
    RECT GetRangeRect(int line, TextRange range) const;
    RECT GetCaretRect() const;
    void Reflow();
    void RevealCaret();
    void ScrollTo(POINT offset);
    void PlaceCaret() const;

    void Paint() const;
    void PaintLine(HDC hdc, int line, COLORREF color) const;

    EditBuffer m_buffer;
    EditLines m_lines; ///< Of what is shown, which for a password is stars.
    HFONT m_font = GetSystemFont();
    COLORREF m_textColor = kNoColor;
    POINT m_scroll;
    std::optional<int> m_column;  ///< The x that a run of Up and Down keys keeps to.
    char16_t m_highSurrogate = 0; ///< Typed, and waiting for its other half.
    PenUse m_penUse = PenUse::None;
    bool m_isPublishing = false; ///< The window's text is being set to the buffer's.
};
