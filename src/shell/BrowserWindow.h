#pragma once

#include "platform/Types.h"

class ZQCHttp;
class ZQCPage;

/// A stack of views, of which the last is visible, and the HTTP client that it lends to them.
class ZQCBrowserWindow {
public:
    ZQCBrowserWindow();
    ~ZQCBrowserWindow();

    /// Cancels the request and discards the views.
    void Close();

    ZQCHttp& GetHttp() { return *m_http; }

    int GetViewCount() const { return Count(m_views); }
    /// Counted from the bottom; null outside the stack.
    ZQCPage* GetView(int position) const;
    ZQCPage* GetTopView() const { return GetView(GetViewCount() - 1); }
    std::vector<ZQCPage*> GetViews() const;

    void Push(std::unique_ptr<ZQCPage> view);
    /// Discards the view when it is in the stack.
    void Remove(const ZQCPage* view);
    /// Discards views from the top until `count` are left.
    void PopTo(int count);

private:
    const std::unique_ptr<ZQCHttp> m_http;
    std::vector<std::unique_ptr<ZQCPage>> m_views;
};
