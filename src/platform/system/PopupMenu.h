#pragma once

#include "platform/Types.h"

/// A line of a system menu, or a key of the menu bar.
struct MenuItem {
    int command = 0;
    std::u16string text; ///< None makes a separator.
    bool enabled = true;
    std::vector<MenuItem> items; ///< The menu that a key of the menu bar opens.
};

/// Shows a menu at a point of the screen, above it when there is no room below, and returns when the
/// menu has closed. A choice is posted to `owner` as WM_COMMAND.
void TrackPopupMenuEx(std::span<const MenuItem> items, POINT point, HWND owner);
