#pragma once

// The browser view's commands that open and close windows, views and the program.

#include <string_view>

class CGeneralView;

enum class Placement { Front, Background };
enum class ShownAs { Page, StartPage };

void OpenStartWindow(CGeneralView& view);
/// Does nothing unless a link, or a picture with one, has the focus.
void OpenLinkInWindow(CGeneralView& view, Placement placement);
void OpenDownloads();
/// Pushes a view of a package in \Extend\, if there is such a file.
void OpenLocalPackage(std::u16string_view name, ShownAs kind);

void CloseWindowOrExit(CGeneralView& view);
void AskToExit(CGeneralView& view);
void ShowTraffic(CGeneralView& view);
