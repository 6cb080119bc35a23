#pragma once

// The browser view's commands that change a setting or clear what the browser has kept.

class CGeneralView;

/// By its place among the installed skins.
void ChooseSkin(int index);
/// Loads the skin that the options name, if the user has chosen another since the last load.
void ApplyChosenSkin();
void ToggleFullScreen();

/// Runs `clear` and tells the user whether the records are gone from the disk. Each clearing gives false,
/// and keeps what it could not delete, when a file is still there.
void ClearRecords(CGeneralView& view, bool (*clear)());
bool ClearHistory();
bool ClearSearches();
bool ClearLogins();
