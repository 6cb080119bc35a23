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

    void OnItemCommand(int command, int position);
    void OnPromptResult(LPARAM question);

    /// Keeps the focus on the item at `position` of the store or, without one, where it is in the list.
    void Refill(std::optional<int> position = std::nullopt);
    /// Where the focused row's item is in the store.
    std::optional<int> GetFocusedPosition() const;
    void Edit(int position);
    void AddPhrase(std::u16string_view text);

    ZQCMenuBar m_menu;
    std::vector<int> m_positions; ///< Row by row, where the item is in the store.
    bool m_fPicker;
};
