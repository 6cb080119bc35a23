#pragma once

#include "screens/ListScreen.h"
#include "shell/menu/MenuBar.h"

/// The copied texts and the common phrases.
class ZQCClipboardView final : public ZQCListScreen {
public:
    /// OnUserNotify's code for a new common phrase; the data is a `const std::u16string*`.
    static constexpr int kAddPhrase = 500;

    /// The manager, in which choosing a text edits it.
    ZQCClipboardView() : ZQCClipboardView(nullptr) {}
    /// The picker, which sends the chosen text to `owner` as WM_PASTE_TEXT.
    explicit ZQCClipboardView(ZQCPage* owner);

    void OnRemoved() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUserNotify(int code, LPARAM data) override;
    void OnItemActivate(ZQCObject* control, ZQCItemData* data) override;

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    ZQCMenuBar m_menu;
    bool m_fPicker;
};
