#pragma once

#include "foundation/files/StoreFile.h"
#include "platform/Types.h"
#include "screens/downloads/DownloadState.h"

class ZQCDownloadTask;
class ZQCPage;

/// Where downloads and saved pictures go. Ends with a backslash.
std::u16string GetDownloadFolder();

/// The name in the download folder that a download offered as `name` is saved under, before a number
/// keeps it apart from the files already there. A server chose `name`, so nothing in it acts as a path,
/// and a name too long for the file system loses characters before its extension.
std::u16string MakeSafeFileName(std::u16string_view name);

/// The particulars of a new download: `AddTask(url, name, {.cookie = cookie})`.
struct ZQCDownloadOptions {
    static constexpr int kNoId = -1;

    std::u16string cookie; ///< The value of the Cookie header.
    int id = kNoId;
    bool atFront = true;
    bool start = true; ///< Else the task is paused.
};

/// The list of downloads, kept in cList.dat. UI thread only.
///
/// A task is named by its index. With a bad index nothing happens, and a question gets zero or no text.
/// A finished download is filed in the ZQCFavoriteStore and posted to the main window as WM_DOWNLOAD_DONE;
/// its task stays in the list until it is removed.
class ZQCDownloadMgr {
public:
    static constexpr int kMaxRunning = 3;

    static ZQCDownloadMgr& GetInstance();
    /// Stops the downloads and saves the list; false when that failed. No download finishes afterwards.
    static bool DestroyInstance();

    ZQCDownloadMgr();
    ~ZQCDownloadMgr();

    /// Only the last component of `savePath` counts: the file goes into the download folder, under a
    /// numbered name if need be. Returns the index, or -1 for an address that is not "http://", an id that
    /// is listed and, without an id, an address that is listed without one. The caller saves the list.
    int AddTask(std::u16string_view url, std::u16string_view savePath,
                const ZQCDownloadOptions& options = {});

    /// True when the task runs now; without a free slot it waits for Schedule.
    bool StartTask(int index);
    void PauseTask(int index);
    /// Starts waiting tasks, in the list's order, while slots are free. AddTask does it too.
    void Schedule();

    // Each removal saves the list and returns false when that failed.

    /// Deletes what the task has downloaded.
    bool RemoveTask(int index);
    /// Keeps the finished file.
    bool RemoveFinishedTask(int index);
    bool RemoveAllTasks();

    /// Brings back the last run's tasks, paused, unless that has been done. AddTask and SaveList see to it.
    /// A task shows what its temporary file holds.
    void LoadList();
    /// False also when the list could not be loaded: what the file holds is kept.
    bool SaveList();

    int GetCount() const { return Count(m_vecTasks); }
    std::u16string GetFileName(int index) const;
    /// Shown right behind the name.
    std::u16string GetExtraText(int index) const;
    bool SetFileName(int index, std::u16string_view name);
    bool SetExtraText(int index, std::u16string_view text);

    DownloadState GetState(int index) const;
    /// 0 until the server has told.
    uint64_t GetTotal(int index) const;
    uint64_t GetReceived(int index) const;
    int GetPercent(int index) const;
    /// Of all tasks whose size is known.
    int GetTotalPercent() const;

    /// The download screen while there is one. It is sent WM_DOWNLOAD_UPDATE (index) for each new task.
    ZQCPage* m_pNotifyView = nullptr;

private:
    ZQCDownloadTask* GetTask(int index) const;
    bool HasFreeSlot() const;
    bool Accepts(std::u16string_view url, int id) const;
    bool IsPathTaken(std::u16string_view path) const;
    std::u16string MakeFreePath(std::u16string_view name) const;
    Bytes BuildList() const;

    std::vector<std::unique_ptr<ZQCDownloadTask>> m_vecTasks;
    ZQCStoreFile m_file;
    bool m_fLoaded = false;
};
