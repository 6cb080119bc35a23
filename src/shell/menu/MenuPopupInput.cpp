// MenuPopup: the keys and the pen.

#include "foundation/TraceScope.h"
#include "shell/menu/MenuBar.h"
#include "shell/menu/MenuPopup.h"
#include "ui/softkeys/ToolsBar.h"

#include <utility>

// Keys

void MenuPopup::OnKeyDown(int key)
{
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        if (!m_button) GetPanel().MoveMark(key == VK_DOWN ? 1 : -1);
        break;
    case VK_LEFT: OnLeftKey(); break;
    case VK_RIGHT: OnRightKey(); break;
    case VK_RETURN: ActivateCurrent(); break;
    default: OnNumberKey(key - '0'); break;
    }
    m_listHidden = m_button.has_value();
}

void MenuPopup::OnLeftKey()
{
    if (GetDepth() > 0)
        CloseSubmenus(GetDepth() - 1);
    else if (!ListHasFocus())
        StepButtonFocus(-1);
}

void MenuPopup::OnRightKey()
{
    if (ListHasFocus())
        OpenSubmenu();
    else if (GetDepth() == 0)
        StepButtonFocus(1);
}

void MenuPopup::OnBackKey()
{
    if (GetDepth() > 0)
        CloseSubmenus(GetDepth() - 1);
    else
        Close();
}

// The keys after '9' go on counting.
void MenuPopup::OnNumberKey(int number)
{
    const std::optional<int> index = GetPanel().FindNumbered(number);
    if (!index) return;
    m_button.reset();
    GetPanel().Mark(index);
    ActivateCurrent();
}

void MenuPopup::StepButtonFocus(int step)
{
    if (IsOnBar()) m_button = m_menu->GetButtons().FindNextEnabled(m_button, step);
}

void MenuPopup::ActivateCurrent()
{
    const ZQCMenuItem* item = GetPanel().GetMarkedItem();
    if (m_button) {
        if (const MenuButton& button = m_menu->GetButtons()[*m_button]; button.IsEnabled())
            Choose(button.command);
    } else if (!item) {
        Close();
    } else if (item->OpensSubmenu()) {
        OpenSubmenu();
    } else if (item->IsSelectable()) {
        Choose(item->command);
    }
}

// The pen

// The soft keys are no part of the menu, so a tap on them closes it like any other outside.
bool MenuPopup::Covers(int depth, POINT point) const
{
    if (!m_listHidden && m_levels[depth]->rect.Contains(point.x, point.y)) return true;
    if (depth > 0 || !IsOnBar()) return false;

    RECT row = GetBarRect();
    row.left += ZQCToolsBar::GetKeyWidth();
    if (m_menu->KeepsRightSoftKey()) row.right -= ZQCToolsBar::GetKeyWidth();
    return row.Contains(point.x, point.y);
}

void MenuPopup::OnPenDown(POINT point)
{
    if (!Covers(GetDepth(), point)) {
        ReturnToAncestor(point);
        return;
    }

    Level& level = *m_levels.back();
    m_penDown = !level.panel.TapScrollArrow(level.ToPanel(point));
    if (ZQDownEvent(point)) OpenSubmenu();
}

void MenuPopup::OnPenUp(POINT point)
{
    if (std::exchange(m_penDown, false)) ChooseAtPoint(point);
}

// The pen may have slid from the item that it went down on; the one under it now counts.
void MenuPopup::ChooseAtPoint(POINT point)
{
    if (Covers(GetDepth(), point) && ZQDownEvent(point)) ActivateCurrent();
}

// The tap does nothing more in the level that it returns to.
void MenuPopup::ReturnToAncestor(POINT point)
{
    int depth = GetDepth() - 1;
    while (depth >= 0 && !Covers(depth, point))
        --depth;
    if (depth >= 0)
        CloseSubmenus(depth);
    else
        Close();
}

// Makes the button or item under the pen current, and says whether there is one.
bool MenuPopup::ZQDownEvent(POINT point)
{
    const ZQCTraceScope trace("ZQCMenuBar::ZQDownEvent");
    Level& level = *m_levels.back();
    const bool hasButtons = IsOnBar() && GetDepth() == 0;
    const auto button = hasButtons ? m_menu->GetButtons().FindEnabledAt(GetBarRect(), point) : std::nullopt;
    const auto item = level.panel.FindItemAt(level.ToPanel(point));
    if (!button && !item) return false;

    m_button = button;
    level.panel.Mark(item);
    return true;
}
