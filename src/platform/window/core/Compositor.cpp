#include "platform/window/core/Compositor.h"

#include "platform/display/Display.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/system/Screen.h"

#include <utility>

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

bool Contains(std::span<const HWND> windows, HWND window)
{
    return std::ranges::find(windows, window) != windows.end();
}

} // namespace

// A paint may change what shows, so the next window to paint is looked for anew after each.
bool Compositor::Paint(HWND outer)
{
    std::vector<HWND> painted;
    while (const WindowPtr window = NextToPaint(outer, painted)) {
        painted.push_back(window->handle);
        {
            const std::lock_guard lock(window->updateMutex);
            window->needsPaint = false;
            window->paintRect = std::exchange(window->updateRect, std::nullopt);
        }
        window->paintPutOff = false;
        window->painting = true;
        SendMessage(window->handle, WM_PAINT);
        window->painting = false;
    }
    return !painted.empty();
}

/// The backmost window that waits for a paint, has not had one in this round, and shows. Those passed
/// over for being all behind others are marked.
WindowPtr Compositor::NextToPaint(HWND outer, std::span<const HWND> painted) const
{
    std::optional<std::vector<HWND>> showing;
    for (const WindowPtr& window : m_windows.All()) {
        if (!window->needsPaint || window->painting || Contains(painted, window->handle)) continue;
        if (!m_windows.IsVisible(window->handle)) continue;
        if (outer && !window->paintPutOff && !m_windows.IsInside(window->handle, outer)) continue;

        if (!showing) Plan(&showing.emplace());
        if (Contains(*showing, window->handle)) return window;
        window->paintPutOff = true;
    }
    return nullptr;
}

void Compositor::SetCaret(std::optional<Caret> caret)
{
    m_caret = caret;
    MarkStale();
}

void Compositor::Present(Display& display)
{
    if (!m_isStale.exchange(false)) return;

    Composition composition = Plan();
    if (composition == m_composition) return;

    Compose(composition);
    m_composition = std::move(composition);
    display.Present(m_screen);
}

// Going from front to back, each window takes what is not yet covered of its area, and covers the part
// of that which it has pixels for.
Compositor::Composition Compositor::Plan(std::vector<HWND>* showing) const
{
    const RECT screen = GetScreenRect();
    Composition composition{.size = screen.Size(), .background = screen};
    for (const WindowTree::Placed& placed : m_windows.FrontToBack()) {
        Region area = placed.area;
        area.Intersect(composition.background);
        if (area.IsEmpty()) continue;
        if (showing) showing->push_back(placed.window->handle);

        WindowRecord& window = *placed.window;
        const POINT origin{placed.rect.left, placed.rect.top};
        const std::lock_guard lock(window.surfaceMutex);
        if (!window.surface) continue;

        area.Intersect(window.surface->Bounds().Offset(origin.x, origin.y));
        if (area.IsEmpty()) continue;
        composition.background.Subtract(area);
        if (m_caret && m_caret->window == window.handle) {
            composition.caret = m_caret->rect.Offset(origin.x, origin.y);
            composition.caret.Intersect(area);
        }
        composition.layers.push_back({window.handle, origin, std::move(area), window.drawings});
    }
    return composition;
}

// A window drawn on since it was planned gives its newer pixels, and its drawing has marked the
// screen stale again.
void Compositor::Compose(const Composition& composition)
{
    if (m_screen.Size() != composition.size) m_screen = Bitmap(composition.size);

    for (const Layer& layer : composition.layers) {
        const WindowPtr window = m_windows.Find(layer.window);
        if (!window) continue;

        const std::lock_guard lock(window->surfaceMutex);
        DeviceContext context(m_screen, layer.origin, layer.area);
        BitBlt(&context, window->surface->Bounds(), *window->surface);
    }

    DeviceContext background(m_screen, {}, composition.background);
    FillRect(&background, m_screen.Bounds(), kWhite);
    Invert(m_screen, composition.caret);
}
