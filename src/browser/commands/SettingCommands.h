#pragma once

// The browser view's commands that change a setting or clear what the browser has kept.

class CGeneralView;

/// By its place among the installed skins.
void ChooseSkin(int index);
/// Loads the skin that the options name, if the user has chosen another since the last load.
void ApplyChosenSkin();
void ToggleFullScreen();

/// Runs `clear` and tells the user so.
void ClearRecords(CGeneralView& view, void (*clear)());
void ClearHistory();
void ClearSearches();
void ClearLogins();
