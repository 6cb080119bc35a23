/*
 * Shows the screen's bitmap in an SDL window and turns SDL's events into queued pen, key and text
 * input. PollInput and Wait both hand events to OnEvent, which converts their time stamps to the
 * program's own clock. Present keeps a pointer to the bitmap, from which ShowScreen can draw again
 * when the host uncovers the window. Wake touches only an atomic flag and SDL's event queue, as it
 * may run on any thread.
 */
#include "platform/display/SdlDisplay.h"

#include "platform/gdi/Picture.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Resources.h"
#include "platform/system/Screen.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"

#include <SDL.h>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The bitmap's own pixels, for SDL to read.
Surface ViewOf(const Bitmap& bitmap, SDL_PixelFormatEnum format)
{
    // SDL asks for a mutable pointer. The surface does not own the pixels, so the bitmap must
    // outlive it.
    auto* pixels = const_cast<Pixel*>(bitmap.Pixels().data());
    const int pitch = bitmap.Width() * static_cast<int>(sizeof(Pixel));
    return {SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.Width(), bitmap.Height(), 32, pitch, format),
            SDL_FreeSurface};
}

// Must run before SDL_Init, which picks the video driver.
void SetHints()
{
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    // Leaves SIGINT and SIGTERM alone, which SDL would otherwise turn into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that gives the window focus also counts as a tap.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
}

uint32_t TickCountOf(const SDL_Event& event)
{
    // Subtracts the event's age from the present: with a tick count of 5000, SDL's clock at 1200
    // and a stamp of 1170, the event happened at 4970.
    return GetTickCount() - (SDL_GetTicks() - event.common.timestamp);
}

void OnButton(const SDL_MouseButtonEvent& button, uint32_t time)
{
    if (button.button != SDL_BUTTON_LEFT) return;

    if (button.state == SDL_PRESSED)
        QueuePenDown({button.x, button.y}, time);
    else
        QueuePenUp({button.x, button.y}, time);
}

void OnWheel(const SDL_MouseWheelEvent& wheel, uint32_t time)
{
    // A turn of -2 presses VK_DOWN twice. A purely sideways turn has y = 0 and presses nothing.
    const int key = wheel.y > 0 ? VK_UP : VK_DOWN;
    for (int notch = 0; notch < std::abs(wheel.y); ++notch) {
        QueueKeyDown(key, false, time);
        QueueKeyUp(key, time);
    }
}

} // namespace

SdlDisplay::SdlDisplay() : m_size(GetScreenRect().Size())
{
    m_error = Open();
}

SdlDisplay::~SdlDisplay()
{
    SDL_FreeCursor(m_busyCursor);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
}

std::optional<std::string> SdlDisplay::Open()
{
    SetHints();
    // From here on a returned text means failure, and nullopt success.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "no display to open a window on";

    // X11 takes plain pixels, which spares loading a graphics driver.
    if (SDL_GetCurrentVideoDriver() == std::string_view("x11"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    const std::string title = WideToUtf8(LoadString(StringId::AppTitle));
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_size.cx,
                                m_size.cy, 0);
    if (!m_window) return std::string("cannot open a window: ") + SDL_GetError();

    // The window opens without an icon if the picture cannot be decoded. SDL copies the pixels, so
    // the temporary bitmap may go.
    if (const std::optional<Bitmap> icon = DecodePicture(LoadResource("images/icon.png")))
        SDL_SetWindowIcon(m_window, ViewOf(*icon, SDL_PIXELFORMAT_ARGB8888).get());
    SDL_StartTextInput();
    return std::nullopt;
}

void SdlDisplay::Present(const Bitmap& screen)
{
    // Kept for later redraws, which relies on the bitmap staying valid until the next Present.
    m_screen = &screen;
    if (screen.Size() != m_size) {
        m_size = screen.Size();
        SDL_SetWindowSize(m_window, m_size.cx, m_size.cy);
    }
    ShowScreen();
}

void SdlDisplay::ShowScreen()
{
    // Fetched anew each time, because resizing the window invalidates its old surface. Before the
    // first Present there is nothing to show.
    SDL_Surface* target = m_screen ? SDL_GetWindowSurface(m_window) : nullptr;
    if (!target) return;

    // Without an alpha channel in the format, the blit copies the pixels instead of blending them.
    SDL_BlitSurface(ViewOf(*m_screen, SDL_PIXELFORMAT_XRGB8888).get(), nullptr, target, nullptr);
    SDL_UpdateWindowSurface(m_window);
}

void SdlDisplay::PollInput()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        OnEvent(event);
}

// SDL sleeps on the display's connection as long as it has no joysticks or sensors to poll.
void SdlDisplay::Wait(std::optional<Milliseconds> timeout)
{
    // The flag, not the event, remembers a wake, since PollInput may already have swallowed the
    // event. A sleep that Wake ended leaves the flag set, so the next Wait returns at once.
    if (m_isWakePending.exchange(false)) return PollInput();

    SDL_Event event;
    // -1 waits without a limit.
    if (SDL_WaitEventTimeout(&event, timeout ? static_cast<int>(timeout->count()) : -1)) {
        OnEvent(event);
        PollInput();
    }
}

void SdlDisplay::Wake()
{
    // Set before the event is pushed; until Wait clears it, further calls push nothing.
    if (m_isWakePending.exchange(true)) return;

    SDL_Event event{};
    // OnEvent ignores this type; its arrival alone ends the sleep.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void SdlDisplay::OnEvent(const SDL_Event& event)
{
    const uint32_t time = TickCountOf(event);
    switch (event.type) {
    case SDL_QUIT: QueueClose(); break;
    case SDL_WINDOWEVENT: OnWindowEvent(event.window); break;
    case SDL_KEYDOWN: m_keyboard.OnKeyDown(event.key.keysym, time); break;
    case SDL_KEYUP: m_keyboard.OnKeyUp(event.key.keysym, time); break;
    case SDL_TEXTINPUT: m_keyboard.OnText(event.text.text, time); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnButton(event.button, time); break;
    case SDL_MOUSEMOTION: QueuePenMove({event.motion.x, event.motion.y}, time); break;
    case SDL_MOUSEWHEEL: OnWheel(event.wheel, time); break;
    default: break;
    }
}

void SdlDisplay::OnWindowEvent(const SDL_WindowEvent& event)
{
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) ShowScreen();
}

std::u16string SdlDisplay::GetClipboardText()
{
    // SDL allocates the text, and the caller has to release it with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? Utf8ToWide(text.get()) : u"";
}

void SdlDisplay::SetClipboardText(std::u16string_view text)
{
    SDL_SetClipboardText(WideToUtf8(text).c_str());
}

void SdlDisplay::SetTextInputRect(const RECT& rect)
{
    const SDL_Rect area{rect.left, rect.top, rect.Width(), rect.Height()};
    SDL_SetTextInputRect(&area);
}

void SdlDisplay::ShowBusy(bool busy)
{
    // A theme's busy cursor is a film of some megabytes, so it is not read until it is wanted.
    if (busy && !m_busyCursor) m_busyCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    // Falls back on the default cursor if the busy one could not be made.
    SDL_SetCursor(busy && m_busyCursor ? m_busyCursor : SDL_GetDefaultCursor());
}

void SdlDisplay::Raise()
{
    // Restored first, because raising alone does not bring back a minimised window.
    SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}
