#pragma once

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
    void OnLButtonDown(int x, int y) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;
    void Accept();

    ZQCMenuBar m_menu;
    ZQCFieldEx* m_pField = nullptr;
    TextInputMode m_nMode;
};
