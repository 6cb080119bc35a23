#pragma once

// The browser draws its own soft keys, menus and title bar. These calls keep the system's own bars out
// of the way and turn the phone's keys into the browser's input.

#include "platform/Types.h"

#include <optional>

class ZQCPage;

/// Puts up the invisible system menu bar that hands the soft keys and Back to the browser.
void CreateMainMenuBar();

/// Puts up the visible system menu bar with the edit commands. Does nothing on a keypad phone.
void CreateEditMenuBar();

/// What a page does on WM_EDIT_MODE: on a touch screen, swaps one menu bar for the other.
void SetEditMode(bool editing);

void DestroyMenuBar();

/// Puts the input panel and the task bar in order after the main window was activated.
void UpdateSipAndTaskBar();

void LowerInputPanel();

/// The lParam of a screen change after which every page is laid out afresh, with new fonts or a new skin.
inline constexpr LPARAM kSettingsChanged = 0xFF;

/// The screen was turned: fits the main window to it and has every view place its parts again.
void HandleScreenChange(LPARAM lParam);

/// Given a WM_HOTKEY's lParam: Back deletes a character while a field is edited, and otherwise reaches
/// the current view as VK_BACK when it is released.
void HandleBackKey(LPARAM hotKey);

void SetFullScreen(bool on);

/// Without `show`, the task bar is hidden only in full-screen mode.
void ShowTaskBar(bool show);

/// The height that the find bar takes from a page: none outside find mode, and on a keypad phone.
int GetFindBarHeight();

/// Puts the find bar right above the window tab bar and the soft keys.
void PlaceFindBar();

/// Turns a number key, * or Back into its command or arrow key, unless a field is being edited.
bool HandleShortcutKey(ZQCPage& page, int key);

/// Has the user choose a file to attach, and gives its path. Nothing when cancelled. A message loop runs
/// meanwhile, in which anything may happen.
std::optional<std::u16string> ChooseAttachment();

/// Has the user take a picture, and gives its path. Nothing when cancelled or without a camera.
std::optional<std::u16string> CameraCapture();

/// Set while CameraCapture runs.
extern bool g_bCameraActive;
