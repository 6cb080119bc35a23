#include "platform/window/core/Compositor.h"

#include "platform/display/Display.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/system/Screen.h"

namespace {

/// Inverting keeps the caret in sight on any background.
void Invert(Bitmap& bitmap, const Region& area)
{
    for (const RECT& rect : area.Rects()) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (Pixel& pixel : std::span(bitmap.Row(y) + rect.left, rect.Width()))
                pixel ^= kColorMask;
        }
    }
}

} // namespace

bool Compositor::Paint(HWND outer)
{
    bool painted = false;
    for (const WindowPtr& window : m_windows.All()) {
        if (!window->needsPaint || window->painting || !m_windows.IsVisible(window->handle)) continue;
        if (outer && !m_windows.IsInside(window->handle, outer)) continue;

        window->needsPaint = false;
        window->painting = true;
        SendMessage(window->handle, WM_PAINT);
        window->painting = false;
        painted = true;
    }
    return painted;
}

void Compositor::SetCaret(std::optional<Caret> caret)
{
    m_caret = caret;
    MarkStale();
}

void Compositor::Present(Display& display)
{
    if (!m_isStale.exchange(false)) return;
    Compose();
    display.Present(m_screen);
}

// Going from front to back, each pixel of the screen is copied once.
void Compositor::Compose()
{
    const RECT screen = GetScreenRect();
    if (m_screen.Size() != screen.Size()) m_screen = Bitmap(screen.Size());

    Region uncovered = screen;
    for (const WindowTree::Placed& placed : m_windows.FrontToBack()) {
        Region area = placed.area;
        area.Intersect(uncovered);
        if (!area.IsEmpty()) uncovered.Subtract(DrawWindow(placed, std::move(area)));
    }

    DeviceContext background(m_screen, {}, std::move(uncovered));
    FillRect(&background, screen, kWhite);
}

Region Compositor::DrawWindow(const WindowTree::Placed& placed, Region area)
{
    WindowRecord& window = *placed.window;
    const std::lock_guard lock(window.surfaceMutex);
    if (!window.surface) return {};

    const POINT origin{placed.rect.left, placed.rect.top};
    area.Intersect(window.surface->Bounds().Offset(origin.x, origin.y));
    DeviceContext context(m_screen, origin, area);
    BitBlt(&context, window.surface->Bounds(), *window.surface);

    if (m_caret && m_caret->window == window.handle)
        Invert(m_screen, context.Clip(context.ToDevice(m_caret->rect)));
    return area;
}
