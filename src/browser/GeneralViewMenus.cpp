// CGeneralView: its menu, its buttons and its soft keys, kept in step with the current page.

#include "browser/GeneralView.h"
#include "controls/text/FindBar.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "shell/LableCtrl.h"
#include "shell/WindowMgr.h"
#include "shell/menu/ButtonBar.h"
#include "shell/menu/MenuBar.h"
#include "ui/ViewCommand.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/ToolsBar.h"

#include <utility>

namespace {

/// Entries that only open a submenu.
enum Submenu { kOpenMenu = 600, kNavigateMenu = 601, kToolsMenu = 602, kWindowMenu = 605, kClearMenu = 608 };

MenuEntry MakeOpenMenu()
{
    using namespace ViewCommand;
    return {u"打开",
            kOpenMenu,
            {{u"主页", Home},
             {u"书签", Bookmarks},
             {u"历史", History},
             {u"剪贴板", Clipboard},
             {u"下载管理", Downloads}}};
}

MenuEntry MakeNavigateMenu()
{
    using namespace ViewCommand;
    return {u"导航",
            kNavigateMenu,
            {{u"刷新", Reload},
             {u"前进", Forward},
             {u"后退", Back},
             {u"页首", ScrollToTop},
             {u"页尾", ScrollToBottom},
             {u"加入书签", AddBookmark},
             {u"快捷菜单", ContextMenu}}};
}

MenuEntry MakeWindowMenu()
{
    using namespace ViewCommand;
    return {u"窗口",
            kWindowMenu,
            {{u"窗口切换", NextWindow},
             {u"新建窗口", NewWindow},
             {u"新建打开", OpenInNewWindow},
             {u"后台打开", OpenInBackground},
             {u"关闭当前", CloseWindow}}};
}

MenuEntry MakeToolsMenu()
{
    using namespace ViewCommand;
    const MenuEntry copy{u"复制",
                         CopyMenu,
                         {{u"选中文字", CopyFocusedText},
                          {u"选中链接", CopyLinkAddress},
                          {u"页面URL", CopyPageAddress},
                          {u"图片URL", CopyPictureAddress}}};
    const MenuEntry clear{u"清除记录",
                          kClearMenu,
                          {{u"访问历史", ClearHistory},
                           {u"搜索历史", ClearSearches},
                           {u"表单用户密码", ClearLogins},
                           {u"cookie", ClearCookies},
                           {u"缓存", ClearCache},
                           {u"清除全部", ClearAll}}};
    return {u"工具",
            kToolsMenu,
            {copy, {u"页面查找", Find}, clear, {u"页面属性", PageProperties}, {u"流量统计", ShowTraffic}}};
}

MenuEntry MakeSettingsMenu()
{
    std::vector<MenuEntry> skins;
    for (const std::u16string& name : ZQCSkin::GetInstance().GetSkinNames()) {
        const int command = ViewCommand::FirstSkin + Count(skins);
        if (command <= ViewCommand::LastSkin) skins.emplace_back(name, command);
    }

    std::vector<MenuEntry> entries{{u"系统设置", ViewCommand::Settings}};
    if (!skins.empty()) entries.emplace_back(u"皮肤", ViewCommand::FirstSkin, std::move(skins));
    entries.emplace_back(u"横竖屏切换", ViewCommand::RotateScreen);
    return {u"设置", ViewCommand::Settings, std::move(entries)};
}

std::unique_ptr<ZQCMenuBar> MakeMenu()
{
    auto menu = std::make_unique<ZQCMenuBar>();
    for (const MenuEntry& entry : {MakeOpenMenu(),
                                   MakeNavigateMenu(),
                                   MakeWindowMenu(),
                                   MakeToolsMenu(),
                                   MakeSettingsMenu(),
                                   {u"帮助", ViewCommand::Help},
                                   {u"退出", ViewCommand::Exit}})
        menu->AddItem(entry);
    for (MenuButton& button : MakeBrowserButtons())
        menu->AddButton(std::move(button));
    menu->KeepRightSoftKey(IsSmartPhone());
    return menu;
}

void SetMenuKey(ZQCToolsBar& bar, ZQCMenuBar& menu)
{
    if (IsSmartPhone())
        bar.SetLeftButton(u"菜单", menu);
    else
        bar.SetLeftIcon(u"icon_menu_menu", menu);
}

} // namespace

void CGeneralView::CreateBars()
{
    m_pMenuBar = MakeMenu();
    ZQCToolsBar& keys = CreateToolsBar(!IsSmartPhone());
    SetDefaultKeys();
    if (!IsSmartPhone())
        m_pButtonBar = keys.AddStatusItem(std::make_unique<ZQCButtonBar>(MakeBrowserButtons()));

    ZQCToolsBar& status = CreateStatusBar();
    SetMenuKey(status, *m_pMenuBar);
    if (IsSmartPhone())
        status.SetRightButton(u"取消", ViewCommand::Stop);
    else
        status.SetRightIcon(u"icon_menu_cancel", ViewCommand::Stop);
    status.Hide();
}

/// The view's own soft keys, whatever the frame has.
void CGeneralView::SetDefaultKeys()
{
    if (!m_pToolsBar) return;
    SetMenuKey(*m_pToolsBar, *m_pMenuBar);
    if (!IsSmartPhone())
        m_pToolsBar->SetSingleKey();
    else if (ShowsStartPage())
        m_pToolsBar->SetRightButton(u"切换", ViewCommand::NextHomeTab);
    else
        m_pToolsBar->SetRightButton(u"返回", ViewCommand::Back);
}

void CGeneralView::SetSmartPhoneKeys(bool find)
{
    if (!m_pToolsBar) return;
    ZQCOptions::GetInstance().m_bFindBarShown = find;
    if (find) {
        m_pToolsBar->SetLeftButton(u"下个", ViewCommand::FindNext);
        m_pToolsBar->SetRightButton(u"停止", ViewCommand::StopFind);
    } else {
        SetDefaultKeys();
        UpdateBars();
    }
    ZQCWindowMgr::Redraw();
}

void CGeneralView::MarkMatchesAgain()
{
    if (IsFindBarShown() && IsInFront()) GetFindBar().Find(this);
}

void CGeneralView::ActivateCurFrame()
{
    if (!m_card.m_fKeepTimer) EndCardTimer();
    // The base class puts the frame's own keys, if it has any, over these.
    SetDefaultKeys();
    if (const ZQCFrame* frame = GetCurFrame())
        ZQCLableCtrl::GetInstance().SetTabTitle(m_nWindowIndex, frame->GetTitle());
    if (const ZQCUrlParts* page = GetReferrer()) UseCookiesOf(page->host);
    ZQCGeneralPage::ActivateCurFrame();
    UpdateNavButtons();
}

void CGeneralView::UpdateNavButtons()
{
    if (!m_pMenuBar) return;
    const auto enable = [this](int command, bool enabled) {
        m_pMenuBar->SetItemState(command, EnabledIf(enabled));
        m_pMenuBar->SetButtonState(command, EnabledIf(enabled));
        if (m_pButtonBar) m_pButtonBar->SetButtonState(command, EnabledIf(enabled));
    };
    enable(ViewCommand::Back, CanGoBack());
    enable(ViewCommand::Forward, CanGoForward());
    if (GetCurFrame()) m_pMenuBar->SetItemState(ViewCommand::AddBookmark, EnabledIf(!ShowsStartPage()));
}

void CGeneralView::InitMenuIcons()
{
    if (!m_pMenuBar) return;
    for (const MenuButton& button : MakeBrowserButtons()) {
        m_pMenuBar->SetButtonImages(button.command, button.image, button.disabledImage);
        if (m_pButtonBar) m_pButtonBar->SetButtonImages(button.command, button.image, button.disabledImage);
    }
}
