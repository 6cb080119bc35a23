#include "shell/menu/MenuPopup.h"

#include "platform/system/Screen.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/LayoutLock.h"
#include "ui/Metrics.h"

namespace {

RECT PlaceOnScreen(POINT corner, SIZE size)
{
    const RECT screen = GetScreenRect();
    return RECT::At(std::max(0, std::min(corner.x, screen.right - size.cx)),
                    std::max(0, std::min(corner.y, screen.bottom - size.cy)), size.cx, size.cy);
}

/// A submenu opens on the side on which its parent did, unless it has room only on the other. With room on
/// neither it takes the side with more, against the screen's edge, and so covers the least of its parent.
bool OpensRight(bool parentOpensRight, int roomLeft, int roomRight, int width)
{
    const bool fitsLeft = roomLeft >= width;
    const bool fitsRight = roomRight >= width;
    if (fitsLeft && fitsRight) return parentOpensRight;
    if (fitsLeft || fitsRight) return fitsRight;
    return roomRight >= roomLeft;
}

} // namespace

MenuPopup::Level::Level(MenuPopup& popup, int level)
    : panel(*popup.m_menu, level), window(kMenuWindowClass, std::bind_front(&MenuPopup::WndProc, &popup))
{
}

MenuPopup::MenuPopup(const ZQCMenuBar& menu, POINT corner, const ZQCTButton* openingKey)
    : m_menu(&menu), m_openingKey(openingKey)
{
    OpenTopLevel(corner);
}

std::optional<CommandId> MenuPopup::Run()
{
    const HWND window = m_levels.front()->window.Handle();
    Refresh();
    SetFocus(window);
    SetCapture(window);

    const LayoutUnlock unlock;
    RunModalLoop([this] { return !IsOpen(); });
    Close();
    return m_choice;
}

void MenuPopup::Abandon()
{
    Close();
    m_menu = nullptr;
}

LRESULT MenuPopup::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN: OnKeyDown(static_cast<int>(wParam)); break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_ESCAPE) OnBackKey();
        break;
    case WM_LBUTTONDOWN: OnPenDown(ClientToScreen(window, PenPoint(lParam))); break;
    case WM_LBUTTONUP: OnPenUp(ClientToScreen(window, PenPoint(lParam))); break;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: Close(); break;
    case WM_SETTINGCHANGE:
        if (wParam == SETTINGCHANGE_RESET) Close();
        break;
    case WM_PAINT: ZQPaint(window); return 1;
    default: return 0;
    }
    Refresh();
    return 0;
}

RECT MenuPopup::GetBarRect()
{
    RECT bar = GetScreenRect();
    bar.top = bar.bottom - SoftKeyBarHeight();
    return bar;
}

void MenuPopup::OpenTopLevel(POINT corner)
{
    Level& top = *m_levels.emplace_back(std::make_unique<Level>(*this, 0));
    const int room = IsOnBar() ? GetBarRect().top : GetScreenRect().bottom;
    if (top.panel.GetSize().cy >= room) top.panel.ScrollWithin(room);

    if (IsOnBar()) corner = {0, room - top.panel.GetSize().cy};
    top.rect = PlaceOnScreen(corner, top.panel.GetSize());
    top.opensRight = corner.x <= 0;
}

void MenuPopup::OpenSubmenu()
{
    Level& parent = *m_levels.back();
    const ZQCMenuItem* item = parent.panel.GetMarkedItem();
    if (!item || !item->IsSelectable() || !item->OpensSubmenu()) return;

    // The pen may have scrolled the marked item out of view.
    parent.panel.Mark(parent.panel.GetMarked());
    const RECT opener =
        parent.panel.GetItemRect(*parent.panel.GetMarked()).Offset(parent.rect.left, parent.rect.top);

    Level& level = *m_levels.emplace_back(std::make_unique<Level>(*this, item->submenuLevel));
    const RECT bar = GetBarRect();
    if (level.panel.GetSize().cy >= bar.top) level.panel.ScrollWithin(bar.top);

    const SIZE size = level.panel.GetSize();
    const int right = opener.right + Scale(4);
    const int left = parent.rect.left - size.cx;
    level.opensRight = OpensRight(parent.opensRight, parent.rect.left, bar.right - right, size.cx);
    int y = std::min(opener.top - Scale(4), bar.bottom - size.cy);
    if (y + size.cy > bar.top) y -= bar.Height();

    level.rect = PlaceOnScreen({level.opensRight ? right : left, y}, size);
    m_penDown = false;
}

void MenuPopup::CloseSubmenus(int parentDepth)
{
    while (GetDepth() > parentDepth)
        m_levels.pop_back();
    m_penDown = false;
}

void MenuPopup::Close()
{
    if (!IsOpen()) return;
    m_tooltip.reset();
    while (IsOpen())
        m_levels.pop_back();
    ZQCWindowMgr::Redraw(true);
}

void MenuPopup::Choose(CommandId command)
{
    m_choice = command;
    Close();
}

void MenuPopup::Refresh()
{
    if (!IsOpen()) return;
    for (const auto& level : m_levels)
        Place(*level);
    RefreshTooltip();
}

void MenuPopup::RefreshTooltip()
{
    if (!m_button) {
        m_tooltip.reset();
        return;
    }
    const std::u16string& label = m_menu->GetButtons()[*m_button].label;
    if (!m_tooltip || m_tooltip->GetLabel() != label)
        m_tooltip.emplace(u"ZQC_TOOLTIPS_WND", label, GetMenuFont());
}
