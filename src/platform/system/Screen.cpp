/*
 * Answers questions about the screen's size from the device's configuration and one flag for a
 * turned screen. The bar heights and rectangles of the other system windows derive from these
 * answers, so nothing here stores a size.
 */
#include "platform/system/Screen.h"

#include "platform/display/Display.h"
#include "platform/kernel/DeviceConfig.h"
#include "platform/system/TaskBar.h"
#include "platform/window/core/Desktop.h"

#include <atomic>

namespace {

constexpr int kTaskBarUnits = 26;

std::atomic<bool> g_isRotated = false;
int g_waitCursors = 0;

void ShowBusy()
{
    if (Display* display = Desktop::Get().GetDisplay()) display->ShowBusy(g_waitCursors > 0);
}

} // namespace

RECT GetScreenRect()
{
    const SIZE upright = DeviceConfig::Get().ScreenSize();
    // A turn swaps the sides: 240 by 320 upright becomes 320 by 240.
    return g_isRotated ? RECT{0, 0, upright.cy, upright.cx} : RECT{0, 0, upright.cx, upright.cy};
}

int GetScreenWidth()
{
    return GetScreenRect().Width();
}

int GetScreenUnit()
{
    return DeviceConfig::Get().Kind() == DeviceKind::TouchVga ? 2 : 1;
}

int GetSystemTaskBarHeight()
{
    return kTaskBarUnits * GetScreenUnit();
}

void SHFullScreen(bool hideTaskBar)
{
    ShowWindow(FindWindow(TaskBar::kClassName), hideTaskBar ? SW_HIDE : SW_SHOW);
}

bool IsScreenRotated()
{
    return g_isRotated;
}

void RotateScreen()
{
    // The flag changes before the broadcast because windows that handle it ask GetScreenRect for
    // their new place.
    g_isRotated = !g_isRotated;
    Desktop::Get().compositor.MarkStale();
    BroadcastMessage(WM_SETTINGCHANGE, SETTINGCHANGE_RESET);
}

WaitCursor::WaitCursor()
{
    // Counted, so that an inner WaitCursor that ends leaves the outer one's sign showing.
    ++g_waitCursors;
    ShowBusy();
}

WaitCursor::~WaitCursor()
{
    --g_waitCursors;
    ShowBusy();
}
