#pragma once

// The menu bars and dialogs that the system draws for the program.

#include "platform/system/PopupMenu.h"

inline constexpr int IDR_EDIT_MENUBAR = 102;
inline constexpr int IDR_KEYPAD_MENUBAR = 129;
inline constexpr int IDR_TOUCH_MENUBAR = 130;
inline constexpr int IDR_DIALOG_MENUBAR = 136;

inline constexpr int IDD_TEXT_INPUT = 137;
inline constexpr int IDC_TEXT_INPUT_EDIT = 1000;

// The commands of the edit menu bar.
inline constexpr int IDM_EDIT_PASTE = 32771;
inline constexpr int IDM_EDIT_COPY = 32772;
inline constexpr int IDM_EDIT_LONG_TEXT = 32773;
inline constexpr int IDM_EDIT_CONFIRM = 32774;

struct MenuBarTemplate {
    int id = 0;
    MenuItem left;
    MenuItem right;
};

/// Sizes in a dialog template are in dialog units.
struct DialogControl {
    int id = 0;
    std::u16string_view className;
    uint32_t style = 0;
    RECT rect;
};

struct DialogTemplate {
    int id = 0;
    SIZE size;
    std::vector<DialogControl> controls;
};

/// Null when there is none.
const MenuBarTemplate* FindMenuBarTemplate(int id);
const DialogTemplate* FindDialogTemplate(int id);
