#pragma once

#include "browser/HomeTab.h"
#include "platform/Types.h"
#include "platform/kernel/Thread.h"

#include <mutex>
#include <optional>

class ZQCFrame;
class ZQCHttp;
class ZQCPageElement;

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

    void SetTabLoaded(int tab, bool loaded);
    bool IsTabLoaded(int tab) const;
    bool AllLoaded() const;
    /// The tick at which the tab's page was saved.
    void SetTabData(int tab, uint32_t tick);
    std::optional<uint32_t> GetTabData(int tab) const;

    /// UI thread only.
    void StopHomeThreadEx();

private:
    mutable std::mutex m_csLock;
    std::vector<ZQCHomeTab> m_vecTabs;
    bool m_fListBuilt = false;
    bool m_fAllLoaded = false;
    std::unique_ptr<ZQCHttp> m_pHttp;
    Thread m_hThread;
};

extern ZQCHomeTabList g_HomeTabList;
