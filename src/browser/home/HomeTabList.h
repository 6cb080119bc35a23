#pragma once

#include "browser/home/HomeTab.h"
#include "net/BufferList.h"
#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <mutex>
#include <optional>
#include <vector>

class EarlyAnswer;
class ZQCFrame;
class ZQCHttp;
class ZQCPageElement;
struct Request;

/// The tabs that a "tabdata" element lists, and the one that it selects.
struct HomeTabs {
    std::vector<ZQCHomeTab> tabs;
    int selected = 0;
};

HomeTabs ReadHomeTabs(const ZQCPageElement& tabData);

struct SavedHomePage {
    std::u16string key;
    uint32_t tick = 0;
};

/// The start page's tabs for the whole run, and the thread that downloads their pages. Safe from any thread
/// unless an operation says otherwise. An index outside the list changes nothing.
class ZQCHomeTabList {
public:
    ZQCHomeTabList();
    ~ZQCHomeTabList();

    /// At start-up.
    void Init();
    /// At exit: stops the thread and drops the client and the tabs.
    void Cleanup();
    void Clear();

    /// Gives the frame the tabs of a "tabdata" element. The first such element of a run also fills the
    /// list. UI thread only.
    void Rebuild(const ZQCPageElement& tabData, ZQCFrame* frame);
    bool IsListBuilt() const;
    /// The next Rebuild fills the list again.
    void ClearListBuilt();

    int GetCount() const;
    std::optional<std::u16string> GetTabUrl(int tab) const;
    /// Whether the key is that of a tab or of the tab information.
    bool IsTabUrl(std::u16string_view key) const;

    /// Writes a start page to Data\, with `date` as SaveBuffer takes it, and marks the tabs of that address
    /// as loaded. Anything but a package leaves the old copy alone.
    std::optional<SavedHomePage> SavePage(std::u16string_view address, ByteView body, int64_t date);
    /// The same on a thread of the list's own, for a caller that must not wait for the disk. Cleanup waits
    /// for it.
    void SavePageLater(std::u16string address, SharedBytes body, int64_t date);
    bool IsTabLoaded(int tab) const;
    bool AllLoaded() const;
    /// The tick at which the tab's page was saved.
    std::optional<uint32_t> GetTabData(int tab) const;

    /// Downloads one tab's page again, or without a tab every page that is not loaded yet. Does nothing while
    /// the thread is at work. These two belong to the UI thread.
    void StartHomeThreadEx(std::optional<int> tab);
    void StopHomeThreadEx();

    /// Sends the request for the tab information while the program is still starting, for the first view to
    /// take over. These two belong to the UI thread.
    void AskEarly(Request request);
    /// Null unless AskEarly came first. Only once.
    std::unique_ptr<EarlyAnswer> TakeEarly();

private:
    std::optional<ZQCHomeTab> GetTab(int tab) const;
    void SetTabLoaded(const SavedHomePage& saved);
    void HomeThreadEx();
    void DownloadTab(const Request& request);

    mutable std::mutex m_csLock;
    std::vector<ZQCHomeTab> m_vecTabs;
    bool m_fListBuilt = false;
    std::unique_ptr<ZQCHttp> m_pHttp;
    Thread m_hThread;
    std::unique_ptr<EarlyAnswer> m_early;
    std::mutex m_saverLock;
    Thread m_saver;
};

extern ZQCHomeTabList g_HomeTabList;
