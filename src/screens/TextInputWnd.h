#pragma once

#include "shell/Dialog.h"

#include <optional>

/// The system's full-screen editor, for a text that needs more room than a field has.
class ZQCTextInputWnd final : public ZQCDialog {
public:
    /// Runs the dialog, with the task bar shown meanwhile. Nothing when it is cancelled or left empty.
    static std::optional<std::u16string> Edit(std::u16string_view text);
    /// Edit, on the text of the field that is being edited.
    static void EditActiveField();

private:
    explicit ZQCTextInputWnd(std::u16string_view text) : m_text(text) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInitDialog() override;
    void OnOK() override;
    HWND GetEdit() const;
    void PlaceEdit() const;

    std::u16string m_text;
};
