/*
 * Gives one thread the use of a window's pixels for as long as the context lives, then has the
 * screen brought up to date.
 */
#include "platform/window/WindowDC.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Shapes.h"
#include "platform/window/core/Desktop.h"

namespace {

std::shared_ptr<Bitmap> Resized(const Bitmap* old, SIZE size)
{
    // A new bitmap, because an outer context of the same thread may still be drawing on the old
    // one.
    auto surface = std::make_shared<Bitmap>(size);
    DeviceContext context(*surface);
    FillRect(&context, surface->Bounds(), kWhite);
    if (old) BitBlt(&context, old->Bounds(), *old);
    return surface;
}

} // namespace

WindowDC::WindowDC(HWND window) : m_window(Desktop::Get().windows.Find(window))
{
    if (!m_window) {
        m_context = std::make_unique<DeviceContext>();
        return;
    }

    m_lock = std::unique_lock(m_window->surfaceMutex);
    std::shared_ptr<Bitmap>& surface = m_window->surface;
    if (const SIZE size = GetClientRect(window).Size(); !surface || surface->Size() != size)
        surface = Resized(surface.get(), size);
    m_surface = surface;
    m_context = std::make_unique<DeviceContext>(*m_surface);
}

WindowDC::~WindowDC()
{
    // Compositor::Present skips a composition equal to the last one, and this count makes it
    // differ. The lock is still held here.
    if (m_window) ++m_window->drawings;
    Desktop& desktop = Desktop::Get();
    desktop.compositor.MarkStale();
    desktop.Wake();
}
