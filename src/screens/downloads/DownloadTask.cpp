#include "screens/downloads/DownloadTask.h"

#include "foundation/Files.h"
#include "foundation/Text.h"
#include "net/Http.h"
#include "platform/kernel/Event.h"
#include "platform/window/Message.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/FavoriteStore.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

#include <optional>

namespace {

bool IsFinishedFile(std::u16string_view path)
{
    const std::optional<FileInfo> info = GetFileInfo(path);
    return info && !info->isDirectory;
}

} // namespace

std::u16string GetTemporaryPath(std::u16string_view path)
{
    constexpr std::u16string_view kExtension = u".tmp";

    // A download that is itself named so keeps its extension, or the two files would be one.
    const std::u16string_view extension = GetFileExtension(path);
    if (!IsSameText(extension, kExtension)) path.remove_suffix(extension.size());
    return std::u16string(path).append(kExtension);
}

// Every new page shows or hides the one title bar; this one leaves it as it is.
ZQCDownloadTask::ZQCDownloadTask(ZQCDownloadRecord record)
    : ZQCPage(!ZQCTitleBar::GetInstance().IsHidden()),
      m_record(std::move(record)),
      m_nTotal(m_record.total),
      m_nReceived(m_record.received),
      m_nState(IsFinishedFile(m_record.path) ? DownloadState::Done : DownloadState::Paused)
{
    if (m_record.fileName.empty()) m_record.fileName = GetFileNameFromPath(m_record.path);
    // The list may have been saved long before a kill, and a resumed download goes on from the file.
    const std::optional<FileInfo> part = GetFileInfo(GetTemporaryPath(m_record.path));
    if (m_nState != DownloadState::Done && part && !part->isDirectory) m_nReceived = part->size;
}

bool ZQCDownloadTask::Start()
{
    Stop(IsFinishedFile(m_record.path) ? DownloadState::Done : DownloadState::Running);
    if (m_nState == DownloadState::Done) return false;

    m_thread.Start([this, run = m_run] { ThreadProc(run); });
    return true;
}

void ZQCDownloadTask::Stop(DownloadState next)
{
    m_thread.Stop();
    ++m_run;
    m_nState = next;
}

ZQCDownloadRecord ZQCDownloadTask::GetRecord() const
{
    ZQCDownloadRecord record = m_record;
    record.total = m_nTotal;
    record.received = m_nReceived;
    return record;
}

// On the worker

void ZQCDownloadTask::ThreadProc(int run)
{
    LowerThreadPriority();
    const bool isWhole = Fetch();
    ZQCWindowMgr::PostTask(this, [this, run, isWhole] {
        if (run == m_run) Finish(isWhole);
    });
}

bool ZQCDownloadTask::Fetch()
{
    CreateDirectories(m_record.path);

    ZQCHttp http;
    if (!http.AddHeader(u"Cookie", m_record.cookie)) return false;
    http.m_fAsync = false;
    return http.DownLoad(m_record.url, {.target = this, .file = GetTemporaryPath(m_record.path)}) ==
           NetResult::Success;
}

void ZQCDownloadTask::OnSocketNotify(ZQCSOCKETNOTIFY& notice)
{
    if (notice.dwCode == ZQCSOCKETNOTIFY::SOCK_DATA) OnData(notice.dwValue);
    if (notice.dwCode != ZQCSOCKETNOTIFY::SOCK_HEADER) return;
    m_fNewBody = true;
    if (notice.dwValue == ZQCSOCKETNOTIFY::kUnknownLength) return;
    const auto total = static_cast<uint64_t>(notice.dwValue);
    if (m_nTotal.exchange(total) == total) return;
    // The list keeps the total while the disk still has room: a download is often stopped by a full disk,
    // on which the list could no longer be written. The body waits for that save, or it might fill the disk
    // first; a stop ends the wait.
    const auto saved = std::make_shared<Event>(Event::Mode::Latch);
    if (ZQCWindowMgr::PostTask(this, [saved] {
            ZQCDownloadMgr::GetInstance().SaveList();
            saved->Set();
        }))
        saved->Wait();
}

/// Each piece of a body tells the size that the file has reached, and a body that brings anything has
/// pieces. The notice that ends a body tells what it brought, which is never more.
void ZQCDownloadTask::OnData(int64_t value)
{
    const auto reached = static_cast<uint64_t>(value);
    if (m_fNewBody ? reached == 0 : reached <= m_nReceived) return;
    m_fNewBody = false;
    m_nReceived = reached;
}

// Back on the UI thread

void ZQCDownloadTask::Finish(bool isWhole)
{
    if (isWhole) DeleteFile(m_record.path);
    const bool isSaved = isWhole && MoveFile(GetTemporaryPath(m_record.path), m_record.path);
    Stop(isSaved ? DownloadState::Done : DownloadState::Error);
    if (isSaved) Announce();
}

void ZQCDownloadTask::Announce() const
{
    const bool isPicture = IsImageFileName(m_record.path);
    const auto path = std::make_shared<const std::u16string>(m_record.path);

    // The download screen hears of the record at once, and may remove this task.
    const int index = ZQCFavoriteStore::GetInstance().Add({.isPicture = isPicture,
                                                           .id = m_record.id,
                                                           .path = m_record.path,
                                                           .fileName = m_record.fileName,
                                                           .extra = m_record.extraText});
    if (index >= 0)
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_DOWNLOAD_DONE, ToParam(path.get()), isPicture, path);
}
