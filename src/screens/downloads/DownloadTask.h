#pragma once

#include "platform/kernel/Thread.h"
#include "screens/downloads/DownloadRecord.h"
#include "screens/downloads/DownloadState.h"
#include "ui/Page.h"

#include <atomic>

/// Where a download collects until it is whole: the same folder and stem, with the extension ".tmp".
std::u16string GetTemporaryPath(std::u16string_view path);

/// One download. It is a page only because the HTTP client reports to pages; it is never shown.
///
/// The worker owns the client and does nothing but fill the temporary file. It posts its result to the UI
/// thread, which alone changes the state, so a run that was stopped first never counts as finished.
class ZQCDownloadTask : public ZQCPage {
public:
    /// Paused, or done when the file is there.
    explicit ZQCDownloadTask(ZQCDownloadRecord record);

    /// Goes on from what the temporary file holds. False when the finished file is there.
    bool Start();
    /// Ends the run at once, if there is one.
    void Stop(DownloadState next);

    DownloadState GetState() const { return m_nState; }
    uint64_t GetTotal() const { return m_nTotal; }
    uint64_t GetReceived() const { return m_nReceived; }

    /// With the sizes as they are now.
    ZQCDownloadRecord GetRecord() const;
    int GetId() const { return m_record.id; }
    const std::u16string& GetUrl() const { return m_record.url; }
    const std::u16string& GetPath() const { return m_record.path; }
    void SetFileName(std::u16string_view name) { m_record.fileName = name; }
    void SetExtraText(std::u16string_view text) { m_record.extraText = text; }

    void OnSocketNotify(ZQCSOCKETNOTIFY& notice) override;

private:
    void ThreadProc(int run);
    bool Fetch();
    void OnData(int64_t value);
    void Finish(bool isWhole);
    void Announce() const;

    /// The worker reads the address, the path and the cookie, which never change.
    ZQCDownloadRecord m_record;
    std::atomic<uint64_t> m_nTotal;
    std::atomic<uint64_t> m_nReceived;
    /// A response has begun: a server that sends the whole file again starts it from its first byte.
    std::atomic<bool> m_fNewBody = false;
    DownloadState m_nState;
    int m_run = 0;   ///< Grows with every stop, which makes a posted result stale.
    Thread m_thread; ///< Last, so that it ends before anything that it uses.
};
