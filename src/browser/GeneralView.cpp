// CGeneralView: its life, from the first load to its removal.

#include "browser/GeneralView.h"

#include "browser/home/AutoLogin.h"
#include "browser/home/HomeTabList.h"
#include "browser/loading/ViewLoader.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Url.h"
#include "foundation/files/LockedFile.h"
#include "platform/gdi/Shapes.h"
#include "platform/kernel/Debug.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "ui/Messages.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <optional>
#include <utility>

namespace {

// The low 16 bits hold the timer's id and the serial starts above them, so an id must stay below
// 65536 or it would run into the serial.
constexpr int kTimerIdBits = 16;

// Counts up with each view made and is not lowered when one goes, so a later view does not take
// over the timer ids of an earlier one. The first serial is 1.
uintptr_t g_viewCount = 0;
bool g_startedUp = false;

/// Tells other programs which version is installed. A file that already says so is left alone: rewriting
/// it would only wait for the disk, since a truncated file is written out when it is closed.
void WriteVersionFile()
{
    const std::u16string path = GetAppDirectory() + u"thirdcfg.dat";
    const auto& version = kProgramVersion;
    const std::string text =
        Format("version=%d.%d.%d.%d\r\n", version[0], version[1], version[2], version[3]);
    if (const std::optional<Bytes> written = GetFileData(path); written && AsText(*written) == text) return;

    ZQCLockedFile file;
    if (!file.Open(path)) return;
    DebugPrint("Make the third config data\n");
    file.Write(text);
}

COLORREF GetEmptyPageColor(const std::optional<ZQCSkinState>& look)
{
    // A skin with a background image, or without a colour, gives white.
    return look && !look->image && look->backColor != kNoColor ? look->backColor : kWhite;
}

} // namespace

CGeneralView::CGeneralView(ViewStart start)
    : m_start(std::move(start)), m_serial(++g_viewCount), m_loader(std::make_unique<ViewLoader>(*this))
{
    m_strObjName = u"CGeneralView";
    m_strTitle = kDefaultTitle;
    ShowTitleBar(!m_start.url.empty());
}

CGeneralView::CGeneralView(LocalPackage package) : CGeneralView()
{
    // The delegated constructor has run with an empty ViewStart, so the title bar is off and the
    // package alone decides what LoadFirstPage shows.
    m_localPackage = std::move(package);
}

CGeneralView::~CGeneralView() = default;

void CGeneralView::OnCreate()
{
    const SIZE page = GetPageSize();
    // Size and bars come before the load, because the frames that it makes are placed between the
    // bars.
    Move(0, 0, page.cx, page.cy);
    CreateBars();
    LoadFirstPage();
    UpdateNavButtons();
}

void CGeneralView::LoadFirstPage()
{
    // A package wins over an address, and an address over the start page.
    if (m_localPackage) return m_loader->ShowLocalPackage(*m_localPackage);

    if (!m_start.url.empty()) {
        if (m_start.formStart || IsWapHostUrl(m_start.url))
            StartPostDataThread(m_start.url, m_start.opener);
        else
            StartDownThread(nullptr, m_start.url, nullptr);
        return;
    }

    // Only the first view that gets this far does the start-up work. One that opens a package or
    // an address returns earlier and leaves the flag for a later view.
    if (!std::exchange(g_startedUp, true)) {
        WriteVersionFile();
        if (AutoLogin::IsDue()) {
            // While the login runs, nothing else is loaded here; its callback brings the start
            // page, unless a page or a request has come in the meantime.
            m_autoLogin = std::make_unique<AutoLogin>(*this, [this] {
                // The user may not have waited for it.
                if (GetPageCount() == 0 && m_navigation.m_strRequestUrl.empty()) ShowStartPage();
            });
            return;
        }
    }
    ShowStartPage();
}

void CGeneralView::ShowStartPage()
{
    // The saved tab information serves only if the list is built, has tabs and can be read.
    // Failing any of these, the list is marked as not built and the information is requested anew.
    if (g_HomeTabList.IsListBuilt() && g_HomeTabList.GetCount() > 0 && ReadHomePage(kStartPage)) return;
    g_HomeTabList.ClearListBuilt();
    StartHomeThread(kStartPage);
}

void CGeneralView::OnRemoved()
{
    // Goes first, as its callback holds this view and could start a load that the steps below are
    // ending.
    m_autoLogin.reset();
    EndCardTimer();
    m_loader->LeaveToSystem();
    StopLoading(DevicePages::Drop);
    m_pCookieJar.reset();
    ZQCGeneralPage::OnRemoved();
}

void CGeneralView::Paint(HDC hdc)
{
    const std::optional<ZQCSkinState> look = ZQCSkin::GetInstance().GetWidgetState(u"page");
    const ScopedTextState colors(hdc, look);
    // Without a page there is no frame to cover the area, so it is filled before the base paints
    // over it.
    if (GetPageCount() == 0) FillRect(hdc, GetAbsRect(), GetEmptyPageColor(look));
    ZQCGeneralPage::Paint(hdc);
}

bool CGeneralView::IsInFront() const
{
    return m_nWindowIndex == ZQCWindowMgr::GetInstance().GetCurWindow();
}

// Timers. The window manager gives an id to one owner only, so the view's serial goes above the id.

uintptr_t CGeneralView::GetOwnTimerId(uintptr_t id) const
{
    // With serial 3 and id 5 this is 3 * 65536 + 5 = 196613, while the same timer of view 4 is
    // 262149.
    return m_serial << kTimerIdBits | id;
}

void CGeneralView::StartTimer(uintptr_t id, Milliseconds period)
{
    StopTimer(id);
    ZQCWindowMgr::SetTimer(this, GetOwnTimerId(id), period);
}

void CGeneralView::StopTimer(uintptr_t id)
{
    ZQCWindowMgr::KillTimer(this, GetOwnTimerId(id));
}

void CGeneralView::OnTimer(uintptr_t id)
{
    // Compared with the serial included, so another view's timer matches neither.
    if (id == GetOwnTimerId(TimerId::Progress)) m_loader->Animate();
    if (id == GetOwnTimerId(TimerId::Card)) OnCardTimer();
}

void CGeneralView::OnCardTimer()
{
    // The address is taken out before EndCardTimer clears it. The timer is ended before Navigate,
    // so it fires once for a card and cannot stop a timer that the navigation sets.
    const std::u16string target = std::move(m_card.m_strTimerUrl);
    EndCardTimer();
    if (GetCurFrame() && !target.empty()) Navigate(target);
}

void CGeneralView::EndCardTimer()
{
    m_card.m_strTimerUrl.clear();
    m_card.m_strTimerValue.clear();
    StopTimer(TimerId::Card);
}
