/*
 * Draws a bar with a title and the time, and keeps the clock going with a timer whose ticks the
 * window manager hands to WndProc. A tick compares the time as text and asks for a redraw when it
 * has changed; the paint then reads the stored clock and title. The same ticks are counted towards
 * a periodic WM_HIBERNATE broadcast.
 */
#include "shell/TitleBar.h"

#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "foundation/Scale.h"
#include "foundation/Time.h"
#include "platform/window/Window.h"
#include "shell/WindowMgr.h"
#include "ui/Bevel.h"
#include "ui/BuiltinImages.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/TextState.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

namespace {

constexpr Milliseconds kClockPeriod{500};
// 1200 ticks of 500 ms make 600 seconds, so WM_HIBERNATE goes out about every ten minutes.
constexpr int kTicksPerHibernate = 1200;

// In units.
constexpr int kTextBandUnits = 18;
constexpr int kIconUnits = 14;

std::unique_ptr<ZQCTitleBar> g_titleBar;

std::u16string ClockText()
{
    const ZQCTime now(ZQCTime::GetCurrentTime());
    return Format(u"%02d:%02d", now.GetHour(), now.GetMinute());
}

} // namespace

ZQCTitleBar& ZQCTitleBar::GetInstance()
{
    if (!g_titleBar) g_titleBar = std::make_unique<ZQCTitleBar>();
    return *g_titleBar;
}

void ZQCTitleBar::DestroyInstance()
{
    g_titleBar.reset();
}

bool ZQCTitleBar::IsAllowed()
{
    const ZQCOptions& options = ZQCOptions::GetInstance();
    // In full screen only m_bHideTitleBarFull counts, otherwise only m_bTitleBarNormal.
    return options.m_bFullScreen ? !options.m_bHideTitleBarFull : options.m_bTitleBarNormal.load();
}

ZQCTitleBar::ZQCTitleBar() : m_strClock(ClockText())
{
    m_nFixedHeight = Scale(22);
    m_fHidden = true;
    // Registered before SetTimer, which refuses an owner that the live registry does not know.
    ZQCWindowMgr::RegisterObject(this);
    ZQCWindowMgr::SetTimer(this, TimerId::Clock, kClockPeriod);
}

ZQCTitleBar::~ZQCTitleBar()
{
    ZQCWindowMgr::KillTimer(this, TimerId::Clock);
}

void ZQCTitleBar::OnLButtonDown(int, int)
{
    if (!IsEnabled()) return;
    // The message carries the wanted mode and is no toggle: two taps before it is handled ask for
    // the same mode.
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_SET_FULLSCREEN, !ZQCOptions::GetInstance().m_bFullScreen);
    m_fPenDown = true;
}

LRESULT ZQCTitleBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TimerId::Clock) OnClockTick();
    return ZQCObject::WndProc(message, wParam, lParam);
}

void ZQCTitleBar::OnClockTick()
{
    // With two ticks a second and a text in whole minutes, about one tick in 120 leads to a
    // redraw.
    if (std::u16string clock = ClockText(); clock != m_strClock) {
        m_strClock = std::move(clock);
        if (!IsHidden()) ZQCWindowMgr::Redraw();
    }
    if (++m_ticks == kTicksPerHibernate) {
        m_ticks = 0;
        BroadcastMessage(WM_HIBERNATE);
    }
}

void ZQCTitleBar::ReCalc(HDC, bool)
{
    if (!IsHidden()) SetItemRect(0, 0, GetMaxWidth(false), m_nFixedHeight);
    m_fReCalc = true;
}

void ZQCTitleBar::Paint(HDC hdc)
{
    if (IsHidden()) return;
    ReCalc(hdc, false);
    const RECT bar = GetAbsRect();

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"titlebar", bar);
    // The skin's widget is tried first, then its image; the plain bar is drawn when neither works.
    if (!widget && !skin.DrawImage(hdc, u"titlebar", bar)) DrawPlainBar(hdc, bar);

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
    const ScopedTextState colors(hdc, widget.state, widget.state ? kNoColor : kWhite);
    PaintTexts(hdc, bar);
}

void ZQCTitleBar::PaintTexts(HDC hdc, const RECT& bar) const
{
    // The texts sit in a band at the top of the bar, which is one unit lower on the keypad device and
    // another two lower behind the icon. There they are centred; elsewhere they hang from its top.
    const int gap = Scale(2);
    const bool keypad = IsSmartPhone();
    const UINT format = keypad ? DT_VCENTER : DT_LEFT;
    RECT band{bar.left, bar.top, bar.right, bar.top + Scale(kTextBandUnits)};
    if (keypad) band = band.Offset(0, Scale(1));

    int titleRight = bar.right;
    if (!m_strClock.empty()) {
        const int clockWidth = GetTextExtentPoint(hdc, m_strClock).cx;
        // With one pixel to a unit, a bar ending at 240 and a clock 30 wide, the clock starts at
        // 240 - 2 - 30 = 208 and the title ends at 206. Without a clock the title may run to 238.
        const RECT clock{bar.right - gap - clockWidth, band.top + gap, bar.right, band.bottom - gap};
        DrawText(hdc, m_strClock, clock, format);
        titleRight = clock.left;
    }

    int left = bar.left;
    if (g_pIconTitle) {
        const int size = Scale(kIconUnits);
        left += gap;
        // Moved only after the clock was drawn, so the icon lowers the title but not the clock.
        band = band.Offset(0, gap);
        g_pIconTitle->DrawRect(hdc, RECT::At(left, band.top + gap, size, size));
        left += g_pIconTitle->GetWidth();
    }
    if (m_strTitle.empty()) return;
    DrawTextEllipsis(hdc, m_strTitle, {left + gap, band.top, titleRight - gap, band.bottom}, format);
}
