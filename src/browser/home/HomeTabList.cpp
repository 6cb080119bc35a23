/*
 * Turns the elements of the start page's tab data into a list kept for the run, and keeps saved
 * copies of the tabs' pages. Rebuild fills the list, StartHomeThreadEx sends one background thread
 * to fetch pages for it, and SavePage writes a page under the MD5 of its address and marks the
 * tabs with that key as loaded. m_csLock guards the tabs and the built mark, m_saverLock the
 * thread that SavePageLater starts. Downloads need Init first, and Cleanup ends both threads
 * before it drops the client.
 */
#include "browser/home/HomeTabList.h"

#include "browser/loading/EarlyAnswer.h"
#include "browser/loading/PackageFeeder.h"
#include "browser/loading/Request.h"
#include "document/Form.h"
#include "document/RequestRecords.h"
#include "document/compiled/PageElement.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Time.h"
#include "foundation/TraceScope.h"
#include "layout/Frame.h"
#include "net/Http.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/Debug.h"

#include <algorithm>
#include <utility>

ZQCHomeTabList g_HomeTabList;

namespace {

/// A title or an address that the element lacks is that of the tab before.
ZQCHomeTab ReadTab(const ZQCPageElement& element, const ZQCHomeTab& previous)
{
    const auto textOr = [&](AttrId id, const std::u16string& fallback) {
        return element.GetText(id).empty() ? fallback : element.GetText(id);
    };
    ZQCHomeTab tab;
    tab.m_nType = element.GetUnsigned(AttrId::Type, ZQCHomeTab::kWebSearch);
    tab.m_nUpdate = element.GetUnsigned(AttrId::Update);
    tab.m_strTitle = textOr(AttrId::Label, previous.m_strTitle);
    tab.m_strUrl = textOr(AttrId::Link, previous.m_strUrl);
    // Tabs with the same address get the same key, so they share one saved file and are marked as
    // loaded together.
    tab.m_strKey = Md5HexW(tab.m_strUrl);
    return tab;
}

Request MakeBackgroundRequest(std::u16string_view address)
{
    Request request;
    request.AimAtPackage(address);
    request.AddHeader("Content-Type", kBinaryType);
    return request;
}

/// A refresh says who is asking.
Request MakeRefreshRequest(std::u16string_view address)
{
    const RequestOrigin origin{.cookies = GetCookieForUrl(address)};
    Request request = MakeBackgroundRequest(address);
    // Without cookies, or when the form yields nothing, the request gets an empty body.
    request.SetBody(origin.cookies.empty() ? Bytes()
                                           : ZQCForm().BuildSubmitRequest(origin).value_or(Bytes()));
    return request;
}

} // namespace

HomeTabs ReadHomeTabs(const ZQCPageElement& tabData)
{
    HomeTabs read;
    ZQCHomeTab tab;
    for (const ZQCPageElement& element : tabData.GetChildren()) {
        if (element.GetId() != ElementId::PageData) continue;
        // The tab before is the last element read, even one that is left out below, so an untitled
        // element can still pass its address on. After a tab titled News, an element with only an
        // address becomes a second News at that address.
        tab = ReadTab(element, tab);
        if (tab.m_strTitle.empty()) continue;
        // Taken before the push, the count is the index that this tab is about to get: with two
        // tabs in the list, a checked third gives 2. A later checked element replaces an earlier
        // one, and with none the first tab stays selected.
        if (element.GetFlag(AttrId::Checked)) read.selected = Count(read.tabs);
        read.tabs.push_back(tab);
    }
    return read;
}

ZQCHomeTabList::ZQCHomeTabList() = default;

ZQCHomeTabList::~ZQCHomeTabList() = default;

void ZQCHomeTabList::Init()
{
    m_pHttp = std::make_unique<ZQCHttp>();
}

void ZQCHomeTabList::Cleanup()
{
    m_early.reset();
    // DownloadTab uses m_pHttp without a null check, so the thread has to end before the client is
    // dropped.
    StopHomeThreadEx();
    {
        const std::scoped_lock lock(m_saverLock);
        m_saver.Join();
    }
    m_pHttp.reset();
    Clear();
}

void ZQCHomeTabList::Clear()
{
    const std::scoped_lock lock(m_csLock);
    // The built mark stays as it was. Once a list has been built, Rebuild leaves this one empty
    // until ClearListBuilt is called.
    m_vecTabs.clear();
}

void ZQCHomeTabList::Rebuild(const ZQCPageElement& tabData, ZQCFrame* frame)
{
    // Without a frame the built mark is not set either, so a later call can still fill the list.
    if (!frame) return;

    HomeTabs read = ReadHomeTabs(tabData);
    for (const ZQCHomeTab& tab : read.tabs)
        frame->AddTab(tab);
    // The frame is called before m_csLock is taken, so it may ask this list for its tabs: a
    // std::mutex must not be locked twice by one thread.
    frame->SelectTab(read.selected, true);

    const std::scoped_lock lock(m_csLock);
    if (!std::exchange(m_fListBuilt, true)) m_vecTabs = std::move(read.tabs);
}

bool ZQCHomeTabList::IsListBuilt() const
{
    const std::scoped_lock lock(m_csLock);
    return m_fListBuilt;
}

void ZQCHomeTabList::ClearListBuilt()
{
    const std::scoped_lock lock(m_csLock);
    m_fListBuilt = false;
}

int ZQCHomeTabList::GetCount() const
{
    const std::scoped_lock lock(m_csLock);
    return Count(m_vecTabs);
}

std::optional<ZQCHomeTab> ZQCHomeTabList::GetTab(int tab) const
{
    const std::scoped_lock lock(m_csLock);
    // A copy goes out, because a reference into the vector could dangle as soon as the lock is
    // released.
    return tab >= 0 && tab < Count(m_vecTabs) ? std::optional(m_vecTabs[tab]) : std::nullopt;
}

std::optional<std::u16string> ZQCHomeTabList::GetTabUrl(int tab) const
{
    const std::optional<ZQCHomeTab> found = GetTab(tab);
    return found ? std::optional(found->m_strUrl) : std::nullopt;
}

std::optional<uint32_t> ZQCHomeTabList::GetTabData(int tab) const
{
    const std::optional<ZQCHomeTab> found = GetTab(tab);
    return found ? std::optional(found->m_dwSaveTick) : std::nullopt;
}

bool ZQCHomeTabList::IsTabLoaded(int tab) const
{
    const std::optional<ZQCHomeTab> found = GetTab(tab);
    return found && found->m_fLoaded;
}

bool ZQCHomeTabList::AllLoaded() const
{
    const std::scoped_lock lock(m_csLock);
    // True for an empty list, for which StartHomeThreadEx then starts no thread.
    return std::ranges::all_of(m_vecTabs, &ZQCHomeTab::m_fLoaded);
}

bool ZQCHomeTabList::IsTabUrl(std::u16string_view key) const
{
    const std::scoped_lock lock(m_csLock);
    // The argument is compared with MD5 keys, so a plain address has to be hashed first.
    return key == g_strTabInfoKey ||
           std::ranges::find(m_vecTabs, key, &ZQCHomeTab::m_strKey) != m_vecTabs.end();
}

std::optional<SavedHomePage> ZQCHomeTabList::SavePage(std::u16string_view address, ByteView body,
                                                      int64_t date)
{
    const std::u16string key = Md5HexW(address);
    // The body is checked before the write, so one without a first page never replaces the file. A
    // failed write leaves the tabs unmarked.
    if (GetFirstPage(body).bytes.empty() || !SaveBuffer(GetDataPath(key), body, date)) return std::nullopt;

    const SavedHomePage saved{key, GetTickCount()};
    DebugPrint("###Save homepage %s time %d\n", key, saved.tick);
    SetTabLoaded(saved);
    return saved;
}

// One saving waits for the one before it, so the newer copy is the one that stays.
void ZQCHomeTabList::SavePageLater(std::u16string address, SharedBytes body, int64_t date)
{
    // Keeps two callers from joining and starting m_saver at once. The job itself takes only
    // m_csLock, so joining it under this lock cannot deadlock.
    const std::scoped_lock lock(m_saverLock);
    m_saver.Join();
    m_saver.Start([this, address = std::move(address), body = std::move(body), date] {
        SavePage(address, body.bytes, date);
    });
}

void ZQCHomeTabList::SetTabLoaded(const SavedHomePage& saved)
{
    const std::scoped_lock lock(m_csLock);
    for (ZQCHomeTab& tab : m_vecTabs) {
        // Goes on after a match, since several tabs may have this key.
        if (tab.m_strKey != saved.key) continue;
        tab.m_dwSaveTick = saved.tick;
        tab.m_fLoaded = true;
    }
}

void ZQCHomeTabList::AskEarly(Request request)
{
    m_early = std::make_unique<EarlyAnswer>(std::move(request));
}

std::unique_ptr<EarlyAnswer> ZQCHomeTabList::TakeEarly()
{
    return std::move(m_early);
}

// The background thread

void ZQCHomeTabList::StartHomeThreadEx(std::optional<int> tab)
{
    // There is no client before Init or after Cleanup. One download at a time also means that
    // m_pHttp needs no lock.
    if (!m_pHttp || m_hThread.IsRunning()) return;
    if (!tab) {
        if (!AllLoaded()) m_hThread.Start([this] { HomeThreadEx(); });
    } else if (const std::optional<std::u16string> address = GetTabUrl(*tab)) {
        // The request, cookies included, is built on the calling thread, and the job keeps its own
        // copy.
        m_hThread.Start([this, request = MakeRefreshRequest(*address)] { DownloadTab(request); });
    }
}

void ZQCHomeTabList::StopHomeThreadEx()
{
    m_hThread.Stop();
}

void ZQCHomeTabList::HomeThreadEx()
{
    const ZQCTraceScope trace("CGeneralView::HomeThreadEx");
    // The count is read afresh each round, because the list may be cleared or filled meanwhile. A
    // page that fails stays unloaded and is tried again by a later start without a tab.
    for (int tab = 0; tab < GetCount() && !StopRequested(); ++tab) {
        if (!IsTabLoaded(tab)) DownloadTab(MakeBackgroundRequest(GetTabUrl(tab).value_or(u"")));
    }
}

void ZQCHomeTabList::DownloadTab(const Request& request)
{
    LowerThreadPriority();
    if (const NetResult result = request.RunOn(*m_pHttp); result == NetResult::Success)
        SavePage(request.tag, m_pHttp->m_Body.Snapshot().bytes, ZQCTime::GetCurrentTime());
    else if (result == NetResult::Cancelled)
        DebugPrint("User cancel the background home thread\n");
    else
        DebugPrint("HTTP state %d\n", result);
    // The client serves the next tab too, so the body is dropped whatever the result was.
    m_pHttp->m_Body.Clear();
}
