#pragma once

#include "platform/gdi/Font.h"
#include "ui/Object.h"

#include <limits>

enum class WidgetState;
struct ZQCTextState;

/// What single-line and multi-line fields have in common. A field paints itself, and is edited in the
/// shared edit window, which it opens over its text while it is active.
class ZQCEditField : public ZQCObject {
public:
    /// Null for anything but a field.
    static ZQCEditField* From(ZQCObject* object);

    ~ZQCEditField() override;

    /// While the field is being edited, what has been typed so far.
    std::u16string GetText() const;
    /// The edit window gets the text too when it is this field's.
    void SetText(std::u16string_view text);
    /// Puts a text that the user wrote or picked on another screen in place of the characters from `start` up
    /// to `end`, as far as the field accepts it.
    void PasteText(std::u16string_view text, int start = 0, int end = std::numeric_limits<int>::max());
    virtual bool IsPassword() const { return false; }

    /// Moves the edit window over the field again, when it is this field's.
    void PlaceEdit() const;
    /// While the field is being edited, the line that holds the caret, in the page's coordinates.
    std::optional<RECT> GetCaretLineRect() const;

    void OnRemoved() override;
    /// Ends the editing, unless the rectangle stays the same.
    void Move(int x, int y, int width, int height) override;

    /// The page's limit on what the user enters, 0 for any length. Without one only typing has a limit.
    std::optional<int> m_nMaxLength;
    bool m_fNoEmpty = false; ///< Its form is not submitted while it is empty.

protected:
    explicit ZQCEditField(ObjectType type) : ZQCObject(type, ControlKind::Field) {}

    /// What the field takes of a pasted text, whose line breaks are line feeds.
    virtual std::u16string FilterInput(std::u16string_view text) const { return std::u16string(text); }
    /// Stores a text in m_strText.
    virtual void StoreText(std::u16string_view text) = 0;

    bool OwnsEdit() const;
    void OpenEdit(uint32_t style);
    /// Keeps what was typed. Nothing happens unless the window is this field's.
    void CloseEdit();
    static void ReportEditMode(bool editing);

    /// The field's rectangle less its paddings, in the page's coordinates.
    RECT GetTextArea() const;
    WidgetState GetWidgetState() const;
    HFONT GetFont() const;
    /// Returns the colours for the text, `plain` where the skin has none.
    ZQCTextState PaintBox(HDC hdc, const RECT& box, COLORREF plain) const;

    std::u16string m_strText;

private:
    void LetGo();
};

// A text that is picked on another screen goes where the selection was when the user asked to paste.

/// Null once the field is gone.
extern ZQCEditField* g_pPasteField;
extern int g_nEditSelStart;
extern int g_nEditSelEnd;

/// Sets those three from the edit window; no field and no selection when there is none.
void RememberPasteTarget();
void SetPasteTarget(ZQCEditField* field);

/// Puts `text` in place of the remembered selection. Nothing happens unless `control` is a field.
void SetFieldControlText(ZQCObject* control, std::u16string_view text);
