#include "shell/menu/MenuBar.h"

#include "platform/window/Message.h"
#include "shell/LiveRegistry.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuPopup.h"
#include "ui/Page.h"
#include "ui/softkeys/ToolsBar.h"

ZQCMenuBar::ZQCMenuBar(std::initializer_list<MenuEntry> entries) : m_levels(1)
{
    for (const MenuEntry& entry : entries)
        AddItem(entry);
}

ZQCMenuBar::~ZQCMenuBar()
{
    if (m_popup) m_popup->Abandon();
}

ZQCMenuItem& ZQCMenuBar::AddItem(const MenuEntry& entry, int level)
{
    const int submenuLevel = entry.submenu.empty() ? 0 : Count(m_levels);
    if (submenuLevel != 0) m_levels.emplace_back();
    for (const MenuEntry& child : entry.submenu)
        AddItem(child, submenuLevel);

    std::vector<ZQCMenuItem>& items = m_levels.at(level);
    items.push_back({entry.text, entry.command, entry.state, submenuLevel, nullptr});
    return items.back();
}

std::optional<ZQCMenuBar::Position> ZQCMenuBar::Locate(CommandId command, int onlyLevel) const
{
    for (int level = 0; level < Count(m_levels); ++level) {
        if (onlyLevel != kAnyLevel && level != onlyLevel) continue;
        for (int index = 0; index < Count(m_levels[level]); ++index) {
            if (m_levels[level][index].command == command) return Position{level, index};
        }
    }
    return std::nullopt;
}

const ZQCMenuItem* ZQCMenuBar::FindItem(CommandId command, int level) const
{
    const auto at = Locate(command, level);
    return at ? &m_levels[at->level][at->index] : nullptr;
}

bool ZQCMenuBar::SetItemState(CommandId command, MenuState state, int level)
{
    const auto at = Locate(command, level);
    if (at) m_levels[at->level][at->index].state = state;
    return at.has_value();
}

std::optional<MenuState> ZQCMenuBar::GetItemState(CommandId command, int level) const
{
    const ZQCMenuItem* item = FindItem(command, level);
    return item ? std::optional(item->state) : std::nullopt;
}

void ZQCMenuBar::SetButtonImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                                 const std::shared_ptr<ZQCImage>& disabledImage)
{
    m_buttons.SetImages(command, image, disabledImage);
}

int ZQCMenuBar::GetMenuHeight(int level) const
{
    return MenuPanel(*this, level).GetSize().cy;
}

void ZQCMenuBar::ShowMenu(ZQCPage* owner, POINT corner)
{
    Run(owner, corner, nullptr);
}

void ZQCMenuBar::ShowMenu(ZQCPage* owner, const RECT& around)
{
    const SIZE size = MenuPanel(*this, 0).GetSize();
    ShowMenu(owner, POINT{around.left + (around.Width() - size.cx) / 2,
                          around.top + (around.Height() - size.cy) / 2});
}

void ZQCMenuBar::ShowMenu(ZQCToolsBar& bar)
{
    Run(bar.GetPage(), {}, &bar.GetLeftKey());
}

void ZQCMenuBar::Run(ZQCPage* owner, POINT corner, const ZQCTButton* openingKey)
{
    if (IsOpen()) return;

    // The owner may go in the loop, and another object may come at its address.
    const LiveRef ownerLife = LiveRegistry::Get().Find(owner);
    MenuPopup popup(*this, corner, openingKey);
    m_popup = &popup;
    const std::optional<CommandId> choice = popup.Run();
    if (ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView())
        view->WndProc(WM_ACTIVATE, WA_ACTIVE, 0);
    if (popup.IsAbandoned()) return;

    m_popup = nullptr;
    if (choice && LiveRegistry::Get().IsAlive(ownerLife))
        ZQCWindowMgr::PostCall(owner, WM_COMMAND, choice->ToWParam(), ToParam(this));
}
