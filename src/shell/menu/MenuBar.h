#pragma once

#include "shell/menu/ButtonRow.h"

class MenuPopup;
class ZQCPage;
class ZQCTButton;
class ZQCToolsBar;

/// The browser's own popup menu: numbered items, submenus and, on the soft-key bar, a row of buttons.
///
///     ZQCMenuBar m_menu{
///         {u"打开", Command::Open},
///         {u"复制", Command::Copy, {{u"标题", Command::CopyTitle}, {u"地址", Command::CopyAddress}}},
///         {u"删除", Command::Delete, MenuState::Disabled},
///     };
///
/// The menu proper is level 0; each submenu is a level, numbered in the order in which they are added.
class ZQCMenuBar {
public:
    static constexpr int kAnyLevel = -1;

    ZQCMenuBar(std::initializer_list<MenuEntry> entries = {});
    /// Closes the menu if it is open.
    ~ZQCMenuBar();
    ZQCMenuBar(const ZQCMenuBar&) = delete;
    ZQCMenuBar& operator=(const ZQCMenuBar&) = delete;

    // Items. Of several with one command, the first of the lowest level counts.

    /// Appends to a level that exists. The result is valid until the next item is added.
    ZQCMenuItem& AddItem(const MenuEntry& entry, int level = 0);
    const ZQCMenuItem* FindItem(CommandId command, int level = kAnyLevel) const;
    /// Replaces the whole state. False when there is no such item.
    bool SetItemState(CommandId command, MenuState state, int level = kAnyLevel);
    std::optional<MenuState> GetItemState(CommandId command, int level = kAnyLevel) const;
    const std::vector<ZQCMenuItem>& GetItems(int level = 0) const { return m_levels[level]; }

    // Buttons

    void AddButton(MenuButton button) { m_buttons.Add(std::move(button)); }
    void SetButtonImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                         const std::shared_ptr<ZQCImage>& disabledImage = {});
    bool SetButtonState(CommandId command, MenuState state) { return m_buttons.SetState(command, state); }
    const ButtonRow& GetButtons() const { return m_buttons; }

    /// Leaves the page's right soft key uncovered while the menu stands on the bar.
    void KeepRightSoftKey(bool keep) { m_keepsRightSoftKey = keep; }
    bool KeepsRightSoftKey() const { return m_keepsRightSoftKey; }

    // Showing. These run a message loop until the menu has closed, and anything may happen in it, even
    // the menu's destruction. Only then is the choice posted to the owner, as WM_COMMAND (command, this
    // menu); a menu that may have been replaced meanwhile is to be recognised, not followed.

    /// With its top left corner at a point of the screen, as far as there is room.
    void ShowMenu(ZQCPage* owner, POINT corner);
    /// In the middle of a rectangle of the screen.
    void ShowMenu(ZQCPage* owner, const RECT& around);
    /// Standing on the bar, for the bar's page.
    void ShowMenu(ZQCToolsBar& bar);

    bool IsOpen() const { return m_popup != nullptr; }
    int GetMenuHeight(int level = 0) const;

private:
    struct Position {
        int level;
        int index;
    };

    std::optional<Position> Locate(CommandId command, int onlyLevel) const;
    void Run(ZQCPage* owner, POINT corner, const ZQCTButton* openingKey);

    std::vector<std::vector<ZQCMenuItem>> m_levels;
    ButtonRow m_buttons;
    bool m_keepsRightSoftKey = false;
    MenuPopup* m_popup = nullptr;
};
