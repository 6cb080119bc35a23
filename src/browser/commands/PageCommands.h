#pragma once

// The browser view's commands that act on the page shown, or go to another.

#include "ui/Object.h"

class CGeneralView;
class ZQCMenuBar;
struct ItemPageCommand;

/// True when there was a page to step to. Back removes a view that shows a local package.
bool StepBack(CGeneralView& view);
bool StepForward(CGeneralView& view);
void GoHome(CGeneralView& view);
/// Stops the network's loading, and leaves a view that shows nothing yet a bare start page.
void StopPageLoad(CGeneralView& view);
void ReloadPage(CGeneralView& view);
void ScrollToEnd(CGeneralView& view, Direction direction);
void ShowNextHomeTab(CGeneralView& view);
void BeginFind(CGeneralView& view);

/// The address of the focused element, when that is a link. Else empty.
std::u16string GetFocusedLink(const CGeneralView& view);
/// Where the focused element leads, when that is a picture. Else empty.
std::u16string GetFocusedPictureLink(const CGeneralView& view);
void ShowLargePicture(CGeneralView& view);
void ShowContextMenu(CGeneralView& view);
/// Activates the element that the command's parameter names.
void ClickElement(CGeneralView& view, const ItemPageCommand* command);
/// Does nothing unless `menu` is the current page's own.
void RunDropMenuEntry(CGeneralView& view, int command, const ZQCMenuBar* menu);

/// Each removes the attachment page, and with the view's only page the window.
void DownloadAttachment(CGeneralView& view);
void LeaveAttachment(CGeneralView& view);
