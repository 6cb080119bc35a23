// ZQCFavoriteView: the tab of the running downloads.

#include "foundation/Format.h"
#include "layout/Container.h"
#include "screens/downloads/DownloadItem.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteCommand.h"
#include "screens/downloads/FavoriteView.h"
#include "shell/LableCtrl.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

ZQCDownloadMgr& Engine()
{
    return ZQCDownloadMgr::GetInstance();
}

/// Anything at all counts as a kilobyte.
std::u16string FormatSize(uint64_t bytes)
{
    constexpr uint64_t kKilo = 1024;
    constexpr uint64_t kMega = kKilo * kKilo;
    if (bytes >= kMega) return Format(u"%.2fM", static_cast<double>(bytes) / kMega);
    return Format(u"%dK", bytes == 0 ? 0 : std::max<uint64_t>(bytes / kKilo, 1));
}

std::u16string FormatSizePair(uint64_t received, uint64_t total)
{
    return FormatSize(received) + u'/' + FormatSize(total);
}

std::u16string_view GetStateWord(DownloadState state)
{
    switch (state) {
    case DownloadState::Waiting: return u"等待";
    case DownloadState::Paused: return u"暂停";
    case DownloadState::Error: return u"出错";
    case DownloadState::Done: return u"完成";
    case DownloadState::Running: break;
    }
    return u"正在下载";
}

void ShowTask(int index, ZQCDownloadItem& row)
{
    row.SetName(Engine().GetFileName(index), Engine().GetExtraText(index));
    row.SetStateText(GetStateWord(Engine().GetState(index)));
    row.SetSizeText(FormatSizePair(Engine().GetReceived(index), Engine().GetTotal(index)));
    row.SetPercent(Engine().GetPercent(index));
}

uint64_t SumReceived()
{
    uint64_t sum = 0;
    for (int index = 0; index < Engine().GetCount(); ++index)
        sum += Engine().GetReceived(index);
    return sum;
}

bool IsAnyTaskRunning()
{
    for (int index = 0; index < Engine().GetCount(); ++index) {
        if (Engine().GetState(index) == DownloadState::Running) return true;
    }
    return false;
}

} // namespace

/// A new task is the engine's first or its last.
void ZQCFavoriteView::AddTaskRow(int index)
{
    auto row = std::make_unique<ZQCDownloadItem>();
    ShowTask(index, *row);
    InsertRow(*m_tasks, std::move(row), index == 0 ? ChildOrder::First : ChildOrder::Last);
}

void ZQCFavoriteView::OnTaskAdded(int index)
{
    AddTaskRow(index);
    EnableTaskCommands();
}

void ZQCFavoriteView::EnableTaskCommands()
{
    for (const int command : {FavoriteCommand::StartTask, FavoriteCommand::PauseTask,
                              FavoriteCommand::DeleteTask, FavoriteCommand::DeleteAllTasks})
        m_taskMenu.SetItemState(command, EnabledIf(Engine().GetCount() != 0));
}

// Refreshing

void ZQCFavoriteView::UpdateRows()
{
    ShowTasks();
    const uint64_t speed = m_speed.Read(SumReceived(), GetTickCount());
    RemoveFinishedTasks();

    m_pToolsBar->SetStatusText(Format(u"%d K/秒", Engine().GetCount() == 0 ? 0 : speed));
    ShowProgressInTitle(IsAnyTaskRunning());
    EnableTaskCommands();
    ZQCWindowMgr::Redraw();
}

/// A download has finished and is about to be announced: its row shows it, and stays until the next refresh.
void ZQCFavoriteView::ShowLastProgress()
{
    ShowTasks();
    ShowProgressInTitle(true);
    ZQCWindowMgr::RedrawNow();
}

void ZQCFavoriteView::ShowTasks()
{
    Engine().Schedule();
    for (int index = 0; index < m_tasks->GetChildCount(); ++index)
        ShowTask(index, static_cast<ZQCDownloadItem&>(*m_tasks->GetChild(index)));
}

void ZQCFavoriteView::RemoveFinishedTasks()
{
    for (int index = Engine().GetCount() - 1; index >= 0; --index) {
        if (Engine().GetState(index) != DownloadState::Done) continue;
        m_speed.Forget(Engine().GetReceived(index));
        Engine().RemoveFinishedTask(index);
        m_tasks->DeleteChildAt(index);
    }
}

void ZQCFavoriteView::ShowProgressInTitle(bool show)
{
    SetTitle(show ? Format(u"%s %d%%", kTitle, Engine().GetTotalPercent()) : std::u16string(kTitle), true);
    ZQCLableCtrl::GetInstance().SetTabTitle(m_nWindowIndex, GetTitle());
}

// Commands

void ZQCFavoriteView::StartFocusedTask()
{
    Engine().StartTask(m_tasks->GetFocusIndex());
    UpdateRows();
}

void ZQCFavoriteView::PauseFocusedTask()
{
    Engine().PauseTask(m_tasks->GetFocusIndex());
    UpdateRows();
}

void ZQCFavoriteView::DeleteFocusedTask()
{
    if (m_tasks->GetChildCount() == 0) return;
    const ZQCObject* asked = m_tasks->GetChild(m_tasks->GetFocusIndex());
    if (!Confirm(kDeleteQuestion, PromptStyle::OkCancel)) return;

    // The refresh went on behind the prompt: the row may have moved, or gone with its finished task.
    for (int index = 0; index < m_tasks->GetChildCount(); ++index) {
        if (m_tasks->GetChild(index) != asked) continue;
        if (!Engine().RemoveTask(index)) ShowSaveFailed();
        m_tasks->DeleteChildAt(index);
        break;
    }
    UpdateRows();
}

void ZQCFavoriteView::DeleteAllTasks()
{
    if (!Engine().RemoveAllTasks()) ShowSaveFailed();
    m_tasks->ClearContent();
    UpdateRows();
}
