// ZQCWindowMgr: the context menus that all pages share.

#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/ItemData.h"
#include "ui/Object.h"
#include "ui/ViewCommand.h"

namespace {

MenuEntry SelectModeEntry()
{
    // The check mark is read from the options once, when a menu is built; after that SetSelectMode
    // has to keep the option and the menus in step.
    return {u"选取模式", ViewCommand::ToggleSelectMode, CheckedIf(ZQCOptions::GetInstance().m_bSelectMode)};
}

std::unique_ptr<ZQCMenuBar> MakeElementMenu(bool forLinks)
{
    const MenuEntry entries[] = {
        {u"新窗口打开", ViewCommand::OpenInNewWindow, EnabledIf(forLinks)},
        {u"加入书签", ViewCommand::AddBookmark},
        {u"刷新", ViewCommand::Refresh},
        {u"复制",
         ViewCommand::CopyMenu,
         {{u"选中文字", ViewCommand::CopyFocusedText},
          {u"选中链接", ViewCommand::CopyLinkAddress},
          {u"页面URL", ViewCommand::CopyPageAddress},
          {u"图片URL", ViewCommand::CopyPictureAddress}}},
        {u"页首", ViewCommand::ScrollToTop},
        {u"页尾", ViewCommand::ScrollToBottom},
        {u"全屏/非全屏", ViewCommand::ToggleFullScreen},
    };

    auto menu = std::make_unique<ZQCMenuBar>();
    // The link menu has this entry on every device, because GetContextMenu switches it for each
    // link. It stays disabled until a link with a large picture turns it on.
    if (forLinks || !IsSmartPhone())
        menu->AddItem({u"显示大图", ViewCommand::ShowLargePicture, MenuState::Disabled});
    for (const MenuEntry& entry : entries)
        menu->AddItem(entry);
    if (!IsSmartPhone()) menu->AddItem(SelectModeEntry());
    return menu;
}

} // namespace

void ZQCWindowMgr::CreateContextMenus()
{
    m_pLinkMenu = MakeElementMenu(true);
    m_pOtherMenu = MakeElementMenu(false);
    m_pEditMenu = std::make_unique<ZQCMenuBar>();
    m_pEditMenu->AddItem({u"复制", ViewCommand::CopySelection});
    m_pEditMenu->AddItem(SelectModeEntry());
}

// The result is a shared menu, so its states hold only for the last element asked about. Both
// switched entries are set for each link, or the menu would show what the link before left.
// CreateContextMenus must have run.
ZQCMenuBar& ZQCWindowMgr::GetContextMenu(const ZQCObject* element)
{
    const ZQCItemData* data = element ? element->GetItemData() : nullptr;
    const auto* picture = ItemAs<ItemPictureLink>(data);
    if (!picture && !ItemAs<ItemLink>(data)) return *m_pOtherMenu;

    m_pLinkMenu->SetItemState(ViewCommand::ShowLargePicture,
                              EnabledIf(picture && !picture->largePicture.empty()));
    // A plain link has no picture record and always qualifies; a picture link needs an address of
    // its own.
    m_pLinkMenu->SetItemState(ViewCommand::OpenInNewWindow, EnabledIf(!picture || !picture->address.empty()));
    return *m_pLinkMenu;
}

void ZQCWindowMgr::SetSelectMode(bool on)
{
    ZQCOptions::GetInstance().m_bSelectMode = on;
    // On a smart phone only the edit menu was given this entry.
    for (ZQCMenuBar* menu : {m_pLinkMenu.get(), m_pOtherMenu.get(), m_pEditMenu.get()})
        menu->SetItemState(ViewCommand::ToggleSelectMode, CheckedIf(on));
    Redraw();
}
