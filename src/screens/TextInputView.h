#pragma once

#include "platform/controls/EditBuffer.h"
#include "screens/Screen.h"
#include "shell/menu/MenuBar.h"

class ZQCFieldEx;

/// What a text is asked for; WM_FIND_TEXT's wParam.
enum class TextInputMode { Find = 2 };

/// Where the user of a keypad phone types the text to find in a page. The owner gets WM_FIND_TEXT.
class ZQCTextInputView final : public ZQCScreen {
public:
    explicit ZQCTextInputView(ZQCPage* owner, TextInputMode mode = TextInputMode::Find);

    void ReLayout() override;
    bool OnKeyDown(int key) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;
    void BeginEditing();
    void Accept();

    ZQCMenuBar m_menu;
    ZQCFieldEx* m_pField = nullptr;
    std::optional<TextRange> m_selection; ///< As it was when the editing was interrupted.
    TextInputMode m_nMode;
};
