#pragma once

#include "controls/fields/EditField.h"

/// A multi-line field. Each line break of its text is one line feed, however the text was given, and a text
/// may be set before the field has a size. It shows the first lines that fit; the edit window scrolls.
class ZQCFieldEx : public ZQCEditField {
public:
    /// A longer text is cut.
    static constexpr int kCapacity = 32767;

    ZQCFieldEx() : ZQCEditField(ObjectType::FieldEx) {}

    /// The text with one more line feed at its end.
    std::u16string GetTextBuffer() const { return GetText() + u'\n'; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void KillFocus() override;
    /// With `byPen`, a focused field starts to be edited.
    void Activate(bool byPen) override;
    void Deactivate() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

    int m_nRows = 0; ///< How many lines an automatic height allows for.

protected:
    void StoreText(std::u16string_view text) override;

private:
    bool LeaveAtEdge(Direction direction);
};
