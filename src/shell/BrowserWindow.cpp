#include "shell/BrowserWindow.h"

#include "net/Http.h"
#include "shell/WindowMgr.h"
#include "ui/Page.h"

ZQCBrowserWindow::ZQCBrowserWindow() : m_http(std::make_unique<ZQCHttp>()) {}

ZQCBrowserWindow::~ZQCBrowserWindow() = default;

void ZQCBrowserWindow::Close()
{
    m_http->Cancel();
    PopTo(0);
}

ZQCPage* ZQCBrowserWindow::GetView(int position) const
{
    return position >= 0 && position < GetViewCount() ? m_views[position].get() : nullptr;
}

std::vector<ZQCPage*> ZQCBrowserWindow::GetViews() const
{
    std::vector<ZQCPage*> views(m_views.size());
    std::ranges::transform(m_views, views.begin(), &std::unique_ptr<ZQCPage>::get);
    return views;
}

void ZQCBrowserWindow::Push(std::unique_ptr<ZQCPage> view)
{
    view->m_pHttp = m_http.get();
    m_views.push_back(std::move(view));
}

void ZQCBrowserWindow::Remove(const ZQCPage* view)
{
    const auto found = std::ranges::find(m_views, view, &std::unique_ptr<ZQCPage>::get);
    if (found == m_views.end()) return;
    std::unique_ptr<ZQCPage> removed = std::move(*found);
    m_views.erase(found);

    // The view outlives this call, and perhaps the client.
    ZQCPage& page = *removed;
    ZQCWindowMgr::Discard(std::move(removed));
    page.m_pHttp = nullptr;
}

void ZQCBrowserWindow::PopTo(int count)
{
    while (GetViewCount() > count)
        Remove(GetTopView());
}
