#pragma once

#include "ui/CommandId.h"
#include "ui/ItemData.h"

/// The state of a menu's item or button: a set of bits.
enum class MenuState { Enabled = 0, Disabled = 0x1, Checked = 0x8, Separator = 0x800 };

constexpr MenuState operator|(MenuState a, MenuState b)
{
    return static_cast<MenuState>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasState(MenuState state, MenuState bits)
{
    return (static_cast<int>(state) & static_cast<int>(bits)) != 0;
}

constexpr MenuState EnabledIf(bool enabled)
{
    return enabled ? MenuState::Enabled : MenuState::Disabled;
}

constexpr MenuState CheckedIf(bool checked)
{
    return checked ? MenuState::Checked : MenuState::Enabled;
}

/// A line of the table from which a menu is built.
struct MenuEntry {
    MenuEntry(std::u16string_view caption, CommandId id, MenuState initialState = MenuState::Enabled)
        : text(caption), command(id), state(initialState)
    {
    }

    MenuEntry(std::u16string_view caption, CommandId id, std::vector<MenuEntry> entries)
        : text(caption), command(id), submenu(std::move(entries))
    {
    }

    static MenuEntry Separator() { return {u"", 0, MenuState::Separator}; }

    std::u16string text;
    CommandId command;
    MenuState state = MenuState::Enabled;
    std::vector<MenuEntry> submenu;
};

/// A line of a menu.
struct ZQCMenuItem {
    bool IsSeparator() const { return HasState(state, MenuState::Separator); }
    bool IsSelectable() const { return !HasState(state, MenuState::Separator | MenuState::Disabled); }
    bool OpensSubmenu() const { return submenuLevel != 0; }

    std::u16string text;
    CommandId command;
    MenuState state = MenuState::Enabled;
    int submenuLevel = 0;
    std::unique_ptr<ZQCItemData> data; ///< What the line stands for, in a page's own menu.
};
