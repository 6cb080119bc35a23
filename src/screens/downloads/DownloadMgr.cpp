/*
 * Owns the downloads: it admits new ones, finds each a free path, limits how many run at once and
 * stores the list. The tasks' own states serve as the queue, as Schedule looks for Waiting ones
 * and HasFreeSlot counts Running ones. The stored list is loaded once, before the first addition
 * or save, so that duplicates are noticed and a save does not lose it. An index is a position in
 * m_vecTasks and shifts when a task before it is added or removed.
 */
#include "screens/downloads/DownloadMgr.h"

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileSystem.h"
#include "platform/kernel/Utf16.h"
#include "screens/downloads/DownloadRecord.h"
#include "screens/downloads/DownloadTask.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

#include <iterator>
#include <utility>

namespace {

std::unique_ptr<ZQCDownloadMgr> g_downloads;

/// A name keeps room for a number, so that the files that share it need not be named shorter.
constexpr std::u16string_view kRoomForNumber = u"(99)";

/// The sizes are a server's word, and their sums or products need not fit an integer.
int PercentOf(double received, double total)
{
    // The result is cut to a whole number, so 199 of 200 gives 99. 300 of 200 gives 100, and an
    // unknown total 0.
    return total > 0 ? static_cast<int>(std::min(received * 100 / total, 100.0)) : 0;
}

void StopAndDeleteFiles(ZQCDownloadTask& task)
{
    // Stopped first, so that a running download is not still writing to the files.
    task.Stop(DownloadState::Paused);
    DeleteFile(task.GetPath());
    DeleteFile(GetTemporaryPath(task.GetPath()));
}

/// Whether the download folder takes a file of that name and its temporary file.
bool FitsInFolder(std::u16string_view name)
{
    const auto fits = [folder = GetDownloadFolder().size()](std::u16string_view file) {
        // The strict comparison leaves room for the terminating null: a folder of 30 characters
        // allows a name of 229. The second limit is in UTF-8 bytes, of which a Chinese character
        // takes three.
        return folder + file.size() < MAX_PATH && WideToUtf8(file).size() <= kMaxNameBytes;
    };
    return fits(name) && fits(GetTemporaryPath(name));
}

/// The name with `number` before its extension.
std::u16string Numbered(std::u16string_view name, std::u16string_view number)
{
    const std::u16string_view extension = GetFileExtension(name);
    return Format(u"%s%s%s", name.substr(0, name.size() - extension.size()), number, extension);
}

/// Takes whole characters off the end of the stem until the name fits in the download folder even with
/// `number`. An extension too long to keep is no more than the end of the name.
std::u16string Shorten(std::u16string name, std::u16string_view number)
{
    // Tests the extension alone with the number. If even that does not fit, `end` starts at the
    // end of the whole name and the extension is cut like the rest.
    const bool keepsExtension = FitsInFolder(Numbered(GetFileExtension(name), number));
    size_t end = name.size() - (keepsExtension ? GetFileExtension(name).size() : 0);
    while (end > 0 && !FitsInFolder(Numbered(name, number))) {
        const std::u16string_view stem = std::u16string_view(name).substr(0, end);
        // A character may be two UTF-16 units, so `end` follows what was kept instead of counting
        // down by one. With "abcd.zip" the first round erases the "d", leaving "abc.zip" and an
        // `end` of 3.
        const size_t kept = TruncateText(stem, Count(stem) - 1).size();
        name.erase(kept, end - kept);
        end = kept;
    }
    return name;
}

} // namespace

std::u16string GetDownloadFolder()
{
    return GetAppDirectory() + u"Download\\";
}

std::u16string MakeSafeFileName(std::u16string_view name)
{
    constexpr std::u16string_view kReserved = u":*?\"<>|";

    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole name stays.
    // "a/b.txt" becomes "b.txt", and "a/" becomes empty.
    std::u16string safe(name.substr(name.find_last_of(u"\\/") + 1));
    std::ranges::replace_if(
        safe, [&](char16_t c) { return c < u' ' || kReserved.find(c) != kReserved.npos; }, u'_');
    safe = Shorten(std::move(safe), kRoomForNumber);
    // Catches an empty name as well as "." and "..", which would mean a folder.
    return safe.find_first_not_of(u". ") == safe.npos ? u"noname.dat" : safe;
}

ZQCDownloadMgr& ZQCDownloadMgr::GetInstance()
{
    if (!g_downloads) g_downloads = std::make_unique<ZQCDownloadMgr>();
    return *g_downloads;
}

bool ZQCDownloadMgr::DestroyInstance()
{
    // Saved before the reset, since the list is built from the tasks. Without an instance there is
    // nothing to save, which counts as success.
    const bool saved = !g_downloads || g_downloads->SaveList();
    g_downloads.reset();
    return saved;
}

ZQCDownloadMgr::ZQCDownloadMgr() : m_file(kDownloadListName) {}
ZQCDownloadMgr::~ZQCDownloadMgr() = default;

// Adding

int ZQCDownloadMgr::AddTask(std::u16string_view url, std::u16string_view savePath,
                            const ZQCDownloadOptions& options)
{
    // Accepts and MakeFreePath must see the stored tasks too.
    LoadList();
    if (savePath.empty() || !Accepts(url, options.id)) return -1;

    auto task =
        std::make_unique<ZQCDownloadTask>(ZQCDownloadRecord{.id = options.id,
                                                            .url = std::u16string(url),
                                                            .path = MakeFreePath(MakeSafeFileName(savePath)),
                                                            .cookie = options.cookie});
    // Schedule starts only Waiting tasks, so this is what queues the new one.
    if (options.start) task->Stop(DownloadState::Waiting);
    // At the front, the task is also first in line for a slot, and the index of each other task
    // grows by one.
    const int index = options.atFront ? 0 : GetCount();
    m_vecTasks.insert(m_vecTasks.begin() + index, std::move(task));

    Schedule();
    // Sent after Schedule, so the view finds the task in the state it has got there.
    if (m_pNotifyView) ZQCWindowMgr::SendCall(m_pNotifyView, WM_DOWNLOAD_UPDATE, index);
    return index;
}

bool ZQCDownloadMgr::Accepts(std::u16string_view url, int id) const
{
    // A finished task stays until the download screen clears it away, which may be in a later run.
    const auto isRepeated = [&](const auto& task) {
        // A listed id 7 refuses another 7 whatever its address. An address without an id is
        // refused only by the same address without an id, so tasks with different ids may share
        // one.
        return task->GetState() != DownloadState::Done && task->GetId() == id &&
               (id != ZQCDownloadOptions::kNoId || task->GetUrl() == url);
    };
    return IsStartsWithNoCase(url, u"http://") && std::ranges::none_of(m_vecTasks, isRepeated);
}

bool ZQCDownloadMgr::IsPathTaken(std::u16string_view path) const
{
    // A listed task holds its two paths even before there is a file at either.
    return FileExists(path) || std::ranges::any_of(m_vecTasks, [&](const auto& task) {
               return IsSameText(task->GetPath(), path) ||
                      IsSameText(GetTemporaryPath(task->GetPath()), path);
           });
}

std::u16string ZQCDownloadMgr::MakeFreePath(std::u16string_view name) const
{
    const std::u16string folder = GetDownloadFolder();
    std::u16string path = folder + std::u16string(name);
    // The temporary file needs a free path as well. If "a.zip" and "a(1).zip" are taken, the
    // result is "a(2).zip". Each round starts from `name` again, so the numbers do not pile up.
    for (int number = 1; IsPathTaken(path) || IsPathTaken(GetTemporaryPath(path)); ++number) {
        const std::u16string mark = Format(u"(%d)", number);
        path = folder + Numbered(Shorten(std::u16string(name), mark), mark);
    }
    return path;
}

// Running

bool ZQCDownloadMgr::StartTask(int index)
{
    ZQCDownloadTask* task = GetTask(index);
    if (!task) return false;
    // Makes a running task give up its own slot before the slots are counted. If none is free, the
    // task stays Waiting and a later Schedule can start it.
    task->Stop(DownloadState::Waiting);
    return HasFreeSlot() && task->Start();
}

// Frees a slot without filling it; the next waiting task starts when Schedule is called.
void ZQCDownloadMgr::PauseTask(int index)
{
    if (ZQCDownloadTask* task = GetTask(index)) task->Stop(DownloadState::Paused);
}

void ZQCDownloadMgr::Schedule()
{
    for (const auto& task : m_vecTasks) {
        // The slots are counted anew for each waiting task, as a start may have used one. With two
        // running and three waiting, a successful start of the first leaves the others waiting.
        if (task->GetState() == DownloadState::Waiting && HasFreeSlot()) task->Start();
    }
}

bool ZQCDownloadMgr::HasFreeSlot() const
{
    return std::ranges::count(m_vecTasks, DownloadState::Running, &ZQCDownloadTask::GetState) < kMaxRunning;
}

// Removing

bool ZQCDownloadMgr::RemoveTask(int index)
{
    if (ZQCDownloadTask* task = GetTask(index)) StopAndDeleteFiles(*task);
    // Takes the task off the list and saves; a bad index changes nothing and gives true.
    return RemoveFinishedTask(index);
}

bool ZQCDownloadMgr::RemoveFinishedTask(int index)
{
    const ZQCDownloadTask* task = GetTask(index);
    if (!task) return true;

    // Copied before the erase destroys the task. The file is deleted after it, when the task can
    // no longer be using it.
    const std::u16string temporary = GetTemporaryPath(task->GetPath());
    m_vecTasks.erase(m_vecTasks.begin() + index);
    DeleteFile(temporary);
    return SaveList();
}

bool ZQCDownloadMgr::RemoveAllTasks()
{
    // Without this, the load inside SaveList would bring the stored tasks back after the clear,
    // and their files would stay.
    LoadList();
    for (const auto& task : m_vecTasks)
        StopAndDeleteFiles(*task);
    m_vecTasks.clear();
    return SaveList();
}

// The file

void ZQCDownloadMgr::LoadList()
{
    // The flag is set before the reading, so the load is not tried twice.
    if (std::exchange(m_fLoaded, true)) return;

    for (ZQCDownloadRecord& record : ParseDownloadList(m_file.Read())) {
        // Accepts compares with the tasks loaded so far, so of repeated records the first is kept.
        if (!record.path.empty() && Accepts(record.url, record.id))
            m_vecTasks.push_back(std::make_unique<ZQCDownloadTask>(std::move(record)));
    }
    m_file.SetLoadedContent(BuildList());
}

bool ZQCDownloadMgr::SaveList()
{
    // A save before any load would otherwise replace the stored list with an empty one.
    LoadList();
    return m_file.Write(BuildList());
}

Bytes ZQCDownloadMgr::BuildList() const
{
    std::vector<ZQCDownloadRecord> records;
    std::ranges::transform(m_vecTasks, std::back_inserter(records), &ZQCDownloadTask::GetRecord);
    return BuildDownloadList(records);
}

// Tasks by index

ZQCDownloadTask* ZQCDownloadMgr::GetTask(int index) const
{
    // The range check behind the methods that take an index. The pointer holds until the task is
    // removed, since adding others moves only the unique_ptrs.
    return index >= 0 && index < GetCount() ? m_vecTasks[index].get() : nullptr;
}

std::u16string ZQCDownloadMgr::GetFileName(int index) const
{
    const ZQCDownloadTask* task = GetTask(index);
    return task ? task->GetRecord().fileName : u"";
}

std::u16string ZQCDownloadMgr::GetExtraText(int index) const
{
    const ZQCDownloadTask* task = GetTask(index);
    return task ? task->GetRecord().extraText : u"";
}

bool ZQCDownloadMgr::SetFileName(int index, std::u16string_view name)
{
    ZQCDownloadTask* task = GetTask(index);
    if (task) task->SetFileName(name);
    return task != nullptr;
}

bool ZQCDownloadMgr::SetExtraText(int index, std::u16string_view text)
{
    ZQCDownloadTask* task = GetTask(index);
    if (task) task->SetExtraText(text);
    return task != nullptr;
}

DownloadState ZQCDownloadMgr::GetState(int index) const
{
    const ZQCDownloadTask* task = GetTask(index);
    // A bad index looks like a queued task here; compare with GetCount where that matters.
    return task ? task->GetState() : DownloadState::Waiting;
}

uint64_t ZQCDownloadMgr::GetTotal(int index) const
{
    const ZQCDownloadTask* task = GetTask(index);
    return task ? task->GetTotal() : 0;
}

uint64_t ZQCDownloadMgr::GetReceived(int index) const
{
    const ZQCDownloadTask* task = GetTask(index);
    return task ? task->GetReceived() : 0;
}

int ZQCDownloadMgr::GetPercent(int index) const
{
    return PercentOf(static_cast<double>(GetReceived(index)), static_cast<double>(GetTotal(index)));
}

int ZQCDownloadMgr::GetTotalPercent() const
{
    double received = 0;
    double total = 0;
    for (const auto& task : m_vecTasks) {
        const uint64_t size = task->GetTotal();
        // A task of unknown size adds 0 to both sums. The others weigh by size: 50 of 100 and 0 of
        // 300 make 50 of 400, which gives 12.
        received += static_cast<double>(std::min(task->GetReceived(), size));
        total += static_cast<double>(size);
    }
    return PercentOf(received, total);
}
