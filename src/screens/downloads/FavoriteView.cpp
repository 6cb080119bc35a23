// ZQCFavoriteView: its parts, messages and commands.

#include "screens/downloads/FavoriteView.h"

#include "browser/GeneralView.h"
#include "foundation/GlobalStrings.h"
#include "layout/Container.h"
#include "platform/phone/Programs.h"
#include "platform/window/Message.h"
#include "screens/Lists.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteCommand.h"
#include "screens/downloads/FavoriteStore.h"
#include "shell/LableCtrl.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "shell/menu/ButtonBar.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

constexpr int kStripUnits = 19;
constexpr Milliseconds kRefreshPeriod{1000};

std::unique_ptr<ZQCContainer> MakeList()
{
    auto list = std::make_unique<ZQCContainer>();
    SetUpList(*list, ListContent::Rows);
    return list;
}

void OpenStartWindow()
{
    ZQCWindowMgr::GetInstance().OpenWindow(CGeneralView::kDefaultTitle, std::make_unique<CGeneralView>());
}

} // namespace

ZQCFavoriteView::ZQCFavoriteView()
    : ZQCTabbedScreen(kTitle, Scale(kStripUnits)),
      m_taskMenu{{u"开始", FavoriteCommand::StartTask},
                 {u"暂停", FavoriteCommand::PauseTask},
                 {u"删除", FavoriteCommand::DeleteTask},
                 {u"全部删除", FavoriteCommand::DeleteAllTasks}},
      m_savedMenu{{u"删除", FavoriteCommand::DeleteSaved}, {u"全部删除", FavoriteCommand::DeleteAllSaved}}
{
    m_type = ObjectType::FavoriteView;
    m_fSubScreen = false;
    m_pTabs->SetSkinNames(u"download_tab_bg", u"download_tab");
    m_pTabs->m_bTabShadow = false;
    m_tasks = AddTab(u"正在下载", MakeList());
    m_files = AddTab(u"文件", MakeList());
    m_pictures = AddTab(u"图片", MakeList());
}

void ZQCFavoriteView::OnCreate()
{
    ZQCDownloadMgr& engine = ZQCDownloadMgr::GetInstance();
    engine.LoadList();
    for (int index = 0; index < engine.GetCount(); ++index)
        AddTaskRow(index);

    ZQCFavoriteStore& store = ZQCFavoriteStore::GetInstance();
    for (int index = 0; index < store.GetCount(); ++index)
        AddSavedRow(index, ChildOrder::Last);
    StartThumbnailThread();

    CreateBars();
    EnableTaskCommands();
    SelectTab(0);

    engine.m_pNotifyView = store.m_pNotifyView = this;
    ZQCWindowMgr::SetTimer(this, TimerId::DownloadScreen, kRefreshPeriod);
}

void ZQCFavoriteView::CreateBars()
{
    for (const MenuButton& button : MakeBrowserButtons()) {
        m_taskMenu.AddButton(button);
        m_savedMenu.AddButton(button);
    }

    if (IsSmartPhone()) {
        SetSoftKeys({u"菜单", m_taskMenu}, {u"退出", ViewCommand::Exit});
        return;
    }
    ZQCToolsBar& bar = CreateToolsBar(true);
    bar.SetLeftIcon(u"icon_menu_menu", m_taskMenu);
    bar.AddStatusItem(std::make_unique<ZQCButtonBar>(MakeBrowserButtons()));
}

void ZQCFavoriteView::OnRemoved()
{
    ZQCDownloadMgr::GetInstance().m_pNotifyView = ZQCFavoriteStore::GetInstance().m_pNotifyView = nullptr;
    ZQCWindowMgr::KillTimer(this, TimerId::DownloadScreen);
    m_thumbnailThread.Stop();
    ZQCTabbedScreen::OnRemoved();
}

void ZQCFavoriteView::OnTabShown()
{
    m_pToolsBar->SetLeftCommand(&GetShownPage() == m_tasks ? m_taskMenu : m_savedMenu);
}

/// The first row of a list takes the focus.
void ZQCFavoriteView::InsertRow(ZQCContainer& list, std::unique_ptr<ZQCObject> row, ChildOrder order)
{
    if (list.NeedReCalc()) list.ClearReCalc();
    list.AddChild(std::move(row), order);
    if (list.GetChildCount() == 1) list.SetFocusIndex(0);
    ZQCWindowMgr::Redraw();
}

// Messages and commands

LRESULT ZQCFavoriteView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam != TimerId::DownloadScreen) break;
        if (m_tasks->GetChildCount() != 0) UpdateRows();
        return 1;
    case WM_DOWNLOAD_UPDATE: OnTaskAdded(static_cast<int>(wParam)); return 1;
    case WM_DOWNLOAD_STATE: OnRecordAdded(static_cast<int>(wParam)); return 1;
    case WM_REFRESH_VIEW: ShowLastProgress(); return 1;
    case WM_THUMB_READY: OnThumbnailReady(*FromParam<const Thumbnail>(wParam)); return 1;
    case WM_PROMPT_RESULT:
        if (ToPromptAnswer(wParam) == PromptAnswer::Ok) OnConfirmed(static_cast<int>(lParam));
        break;
    default: break;
    }
    return ZQCTabbedScreen::WndProc(message, wParam, lParam);
}

bool ZQCFavoriteView::OnCommand(int command)
{
    switch (command) {
    case FavoriteCommand::StartTask: StartFocusedTask(); break;
    case FavoriteCommand::PauseTask: PauseFocusedTask(); break;
    case FavoriteCommand::DeleteTask: DeleteFocusedTask(); break;
    case FavoriteCommand::DeleteSaved: AskAboutSaved(command, kDeleteQuestion); break;
    case FavoriteCommand::DeleteAllSaved: AskAboutSaved(command, kDeleteAllQuestion); break;
    case FavoriteCommand::DeleteAllTasks: AskBefore(command, *m_tasks, kDeleteAllQuestion); break;
    case ScreenCommand::Close: CloseOrAskToExit(); break;
    case ViewCommand::Exit:
    case ViewCommand::CloseWindow: CloseWindow(); break;
    case ViewCommand::Home: GoHome(); break;
    case ViewCommand::NewWindow: OpenStartWindow(); break;
    case ViewCommand::NextWindow: ZQCWindowMgr::GetInstance().NextWindow(); break;
    default: return ZQCTabbedScreen::OnCommand(command);
    }
    ZQCWindowMgr::Redraw();
    return true;
}

/// The rows of the first tab are downloads, not saved records.
void ZQCFavoriteView::AskAboutSaved(int command, std::u16string_view question)
{
    if (&GetShownPage() != m_tasks) AskBefore(command, GetShownPage(), question);
}

/// The command is the prompt's cookie.
void ZQCFavoriteView::AskBefore(int command, ZQCContainer& list, std::u16string_view question)
{
    if (list.GetChildCount() == 0) return;
    const ZQCObject* focused = list.GetChild(list.GetFocusIndex());
    m_asked = {&list, focused ? focused->GetItemData() : nullptr};
    ShowPrompt(this, question, PromptStyle::OkCancel, {.cookie = command});
}

void ZQCFavoriteView::OnConfirmed(int command)
{
    switch (command) {
    case FavoriteCommand::DeleteSaved: DeleteSavedRecord(*m_asked.list, m_asked.record); break;
    case FavoriteCommand::DeleteAllSaved: DeleteAllSavedRows(*m_asked.list); break;
    case FavoriteCommand::DeleteAllTasks: DeleteAllTasks(); break;
    default: break;
    }
    ZQCWindowMgr::Redraw();
}

void ZQCFavoriteView::OnItemActivate(ZQCObject* /*control*/, ZQCItemData* data)
{
    if (const auto* saved = ItemAs<ItemSavedDownload>(data)) OpenWithRegisteredProgram(saved->path);
}

void ZQCFavoriteView::CloseWindow()
{
    ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    if (manager.GetWindowCount() == 1)
        AskToExit();
    else
        manager.CloseWindow(m_nWindowIndex);
}

/// The program is never without a window, and with all of them taken this one has to make room first.
void ZQCFavoriteView::GoHome()
{
    ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    const bool isOnlyWindow = manager.GetWindowCount() == 1;
    if (isOnlyWindow) OpenStartWindow();
    manager.CloseWindow(m_nWindowIndex);
    if (!isOnlyWindow) OpenStartWindow();
}
