#pragma once

// The secondary screens and dialogs that the browser view opens. A screen is pushed on the current window,
// and sends what the user chooses to the view.

class CGeneralView;

void OpenSettingsScreen();
void OpenHelpScreen(CGeneralView& view);
void OpenBookmarksScreen(CGeneralView& view);
/// For the current page.
void OpenNewBookmarkScreen(const CGeneralView& view);
void OpenHistoryScreen(CGeneralView& view);
void OpenClipboardScreen();
void OpenClipboardPicker(CGeneralView& view);
void OpenSearchScreen(CGeneralView& view, int searchType);
void OpenFindScreen(CGeneralView& view);
void OpenUploadScreen(CGeneralView& view);
void OpenPreviewScreen(CGeneralView& view);
void OpenPropertiesScreen(const CGeneralView& view);

/// Switches to the window of the download screen. True when that had to be opened first.
bool ShowDownloadsWindow();
