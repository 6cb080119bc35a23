/*
 * Covers the owner window with a picture, a slogan and a moving progress block. A thread advances
 * the frame counter and draws the strip straight into the window, while WM_PAINT draws everything
 * and uses the same strip drawing, so a repaint shows the block where the counter has it. The free
 * functions own the one instance; updating, moving or destroying does nothing when there is none.
 */
#include "shell/Splash.h"

#include "foundation/Files.h"
#include "foundation/Scale.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/window/Window.h"
#include "platform/window/WindowDC.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"
#include "ui/Messages.h"
#include "ui/image/UnitPicture.h"

#include <utility>

namespace {

constexpr Milliseconds kFramePeriod{60};
// At 60 ms a frame, 1000 frames last about 60 seconds; the tick after them asks for the close
// instead of drawing.
constexpr int kFrameLimit = 1000;
constexpr COLORREF kBackground = WebColor(0x003473);
constexpr WPARAM kAllHomeTabs = -1;

// In units: where the progress strip and the slogan below it stand.
constexpr int kStripAboveBottom = 60;
constexpr int kStripSideMargin = 40;
constexpr int kSloganBelowStripTop = 21;

std::unique_ptr<ZQCSplash> g_pSplash;

SIZE ScaledSize(const ZQCImage& image)
{
    return {Scale(image.GetWidth()), Scale(image.GetHeight())};
}

} // namespace

ZQCSplash::ZQCSplash(HWND owner) : m_thread([this] { return OnTick(); })
{
    const std::u16string folder = GetAppDirectory() + u"Skin\\";
    LoadUnitPicture(m_logo, folder + u"Splash.png", &ZQCImage::LoadFromFile);
    m_stripBackground.SetKeepAlpha(true);
    m_stripBackground.LoadFromFile(folder + u"SplashProgressBG.png");
    m_block.LoadFromFile(folder + u"SplashProgress.png");

    m_window = CreateWindowEx({.className = u"TARNO_SPLASH",
                               .style = WS_VISIBLE | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                               .rect = GetWindowRect(owner),
                               .parent = owner,
                               .procedure = std::bind_front(&ZQCSplash::WndProc, this)});
    // Started last, for OnTick draws into m_window with the pictures loaded above.
    m_thread.Start(kFramePeriod);
}

ZQCSplash::~ZQCSplash()
{
    // The thread draws into the window, so it is stopped before the window goes.
    m_thread.Stop();
    DestroyWindow(m_window);
}

void ZQCSplash::MoveOver(HWND owner) const
{
    MoveWindow(m_window, GetWindowRect(owner));
}

void ZQCSplash::Update() const
{
    UpdateWindow(m_window);
}

LRESULT ZQCSplash::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    Paint(window);
    return 0;
}

RECT ZQCSplash::StripRect(const RECT& client) const
{
    const int top = client.bottom - Scale(kStripAboveBottom);
    return {client.left + Scale(kStripSideMargin), top, client.right - Scale(kStripSideMargin),
            top + ScaledSize(m_stripBackground).cy};
}

void ZQCSplash::Paint(HWND window)
{
    const RECT client = GetClientRect(window);
    const WindowDC hdc(window);
    FillRect(hdc, client, kBackground);

    m_logo.Draw(hdc, (client.Width() - m_logo.GetWidth()) / 2, (client.Height() - m_logo.GetHeight()) / 2);
    DrawFrame(hdc, client);

    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(kFontContent), kWhite);
    const int sloganTop = StripRect(client).top + Scale(kSloganBelowStripTop);
    DrawText(hdc, u"掌上精彩  尽在塔诺", {client.left, sloganTop, client.right, client.bottom}, DT_CENTER);
}

// Even runs of `steps` frames move right from the margin, odd runs move back from the far end.
// With one pixel to a unit, a strip of 160 and a block of 20, travel is 138 and a run has 69
// steps: frame 10 gives 1 + 20 = 21, frame 69 turns at 1 + 138 = 139, and frame 79 gives 139 - 20
// = 119.
int ZQCSplash::BlockPosition(int frame, int stripWidth, int blockWidth)
{
    const int margin = Scale(1);
    const int step = Scale(2);
    const int travel = stripWidth - 2 * margin - blockWidth;
    const int steps = travel / step;
    // Without room for a step the block rests at the margin; the divisions below need steps above
    // zero.
    if (steps <= 0) return margin;

    const int moved = frame % steps * step;
    const bool outbound = frame / steps % 2 == 0;
    return margin + (outbound ? moved : travel - moved);
}

void ZQCSplash::DrawFrame(HDC hdc, const RECT& client) const
{
    const RECT strip = StripRect(client);
    if (strip.IsEmpty()) return;

    const ClipScope clip(hdc, strip);
    // Erases the block of the previous frame, which could show through the strip picture, whose
    // alpha is kept.
    FillRect(hdc, strip, kBackground);
    m_stripBackground.StretchDraw(hdc, strip);

    const SIZE block = ScaledSize(m_block);
    const int x = strip.left + BlockPosition(m_frame, strip.Width(), block.cx);
    m_block.StretchDraw(hdc, RECT::At(x, strip.top + Scale(1), block.cx, block.cy));
}

ZQCThread::Next ZQCSplash::OnTick()
{
    if (++m_frame > kFrameLimit) {
        // Only asks for the close: the splash owns this thread, and its destructor stops it.
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CLOSE_SPLASH);
        return ZQCThread::Next::Finish;
    }
    const RECT client = GetClientRect(m_window);
    DrawFrame(WindowDC(m_window), client);
    return ZQCThread::Next::Continue;
}

void ShowSplash(HWND mainWindow)
{
    g_pSplash = std::make_unique<ZQCSplash>(mainWindow);
    ZQCWindowMgr::GetInstance().m_bSplashShown = g_pSplash->IsShown();
}

void UpdateSplash()
{
    if (g_pSplash) g_pSplash->Update();
}

void MoveSplash(HWND mainWindow)
{
    if (g_pSplash) g_pSplash->MoveOver(mainWindow);
}

void DestroySplash()
{
    // The old splash dies within this condition, so its thread and window are gone before the
    // message is posted. A second call finds null and posts nothing.
    if (!std::exchange(g_pSplash, nullptr)) return;
    ZQCWindowMgr::GetInstance().m_bSplashShown = false;
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_SPLASH_CLOSED, kAllHomeTabs);
}
