#pragma once

#include "controls/fields/EditField.h"

/// A single-line field. The value of its ItemFormInput follows its text.
///
/// Two kinds only report their activation and are not edited: a field that stands for a page command, and
/// the field of a security code whose picture has yet to be fetched.
class ZQCCtrlField : public ZQCEditField {
public:
    ZQCCtrlField();

    /// Only digits can be typed, from the next activation on.
    void SetNumeric(bool numeric) { m_fNumeric = numeric; }
    void SetPassword(bool password) { m_fPassword = password; }
    bool IsPassword() const override { return m_fPassword; }
    /// The width in characters, or kAutomatic.
    void SetSize(int characters) { m_nSize = characters; }
    void SetWaitText(std::u16string_view text) { m_strHint = text; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void SetFocus() override;
    /// With `byPen`, a focused field starts to be edited.
    void Activate(bool byPen) override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

    bool m_fShowHint = false; ///< Shows the hint in place of its own text, until it is next activated.
    bool m_fKeepEdit = false; ///< The edit window stays when the field loses the focus or is deactivated.

protected:
    /// Line breaks become spaces, and a numeric field takes only the digits.
    std::u16string FilterInput(std::u16string_view text) const override;
    void StoreText(std::u16string_view text) override;

    RECT GetBoxRect() const;
    /// Paints the box, and the text within `textArea`.
    void PaintField(HDC hdc, const RECT& textArea) const;

private:
    int MeasureWidth() const;
    bool IsCommand() const;
    bool AwaitsCodePicture() const;
    void BeginEditing();
    void ToggleEditing(bool mayBegin);

    std::u16string m_strHint;
    int m_nSize = kAutomatic;
    bool m_fPassword = false;
    bool m_fNumeric = false;
};
