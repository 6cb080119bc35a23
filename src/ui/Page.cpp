#include "ui/Page.h"

#include "controls/text/FindBar.h"
#include "layout/Frame.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/window/Window.h"
#include "shell/LableCtrl.h"
#include "shell/ShellIntegration.h"
#include "shell/TitleBar.h"
#include "shell/WindowMgr.h"
#include "ui/Metrics.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/ToolsBar.h"

#include <utility>

ZQCPage::ZQCPage(bool showTitleBar) : ZQCObject(ObjectType::Page)
{
    ShowTitleBar(showTitleBar);
    ZQCWindowMgr::RegisterObject(this);
}

ZQCPage::~ZQCPage()
{
    ZQCWindowMgr::UnregisterObject(this);
    m_pFocusObj = nullptr;
    m_vecChildren.clear();

    // A dying child may still ask the page to remove what it has attached.
    const auto children = std::move(m_ownedChildren);
    for (const auto& child : children)
        child->StopCalc();
}

void ZQCPage::OnRemoved()
{
    ZQCObject::OnRemoved();
    for (const auto& child : m_ownedChildren) {
        child->StopCalc();
        child->OnRemoved();
    }
    for (ZQCToolsBar* bar : {m_pToolsBar.get(), m_pStatusBar.get()}) {
        if (bar) bar->OnRemoved();
    }
}

void ZQCPage::SetFont(int fontCode)
{
    m_nFontCode = fontCode;
    for (ZQCObject* child : m_vecChildren) {
        if (child->m_nFontCode == 0) child->m_nFontCode = fontCode;
    }
}

void ZQCPage::Enable(bool enable)
{
    for (ZQCObject* child : m_vecChildren)
        child->Enable(enable);
    ZQCObject::Enable(enable);
}

// Children

void ZQCPage::AttachChild(ZQCObject& child, ChildOrder order)
{
    if (child.m_nFontCode == 0) child.m_nFontCode = m_nFontCode;
    child.SetParent(this);
    m_vecChildren.insert(order == ChildOrder::First ? m_vecChildren.begin() : m_vecChildren.end(), &child);
}

void ZQCPage::RemoveChild(ZQCObject* child)
{
    if (!std::erase(m_vecChildren, child)) return;
    if (m_pFocusObj == child) m_pFocusObj = m_vecChildren.empty() ? nullptr : m_vecChildren.front();

    const auto owner = std::ranges::find(m_ownedChildren, child, &std::unique_ptr<ZQCObject>::get);
    if (owner == m_ownedChildren.end()) return;
    std::unique_ptr<ZQCObject> removed = std::move(*owner);
    m_ownedChildren.erase(owner);
    ZQCWindowMgr::Discard(std::move(removed));
}

void ZQCPage::RemoveAll()
{
    m_pFocusObj = nullptr;
    for (ZQCObject* child : std::exchange(m_vecChildren, {}))
        child->StopCalc();
    for (auto& child : std::exchange(m_ownedChildren, {}))
        ZQCWindowMgr::Discard(std::move(child));
}

void ZQCPage::MoveToFront(ZQCObject* child)
{
    if (std::erase(m_vecChildren, child)) m_vecChildren.insert(m_vecChildren.begin(), child);
}

void ZQCPage::MoveToEnd(ZQCObject* child)
{
    if (std::erase(m_vecChildren, child)) m_vecChildren.push_back(child);
}

void ZQCPage::SetFocusObj(ZQCObject* child)
{
    if (std::ranges::find(m_vecChildren, child) == m_vecChildren.end()) return;
    m_pFocusObj = child;
    child->SetFocus();
    child->Activate(false);
}

// Bars and title

ZQCToolsBar& ZQCPage::CreateToolsBar(bool singleKey)
{
    if (!m_pToolsBar) m_pToolsBar = MakeBar(singleKey);
    return *m_pToolsBar;
}

ZQCToolsBar& ZQCPage::CreateStatusBar()
{
    if (!m_pStatusBar) m_pStatusBar = MakeBar(false);
    return *m_pStatusBar;
}

std::unique_ptr<ZQCToolsBar> ZQCPage::MakeBar(bool singleKey)
{
    auto bar = std::make_unique<ZQCToolsBar>(singleKey);
    bar->SetParent(this);
    Dock(*bar);
    return bar;
}

void ZQCPage::Dock(ZQCToolsBar& bar) const
{
    bar.ClearReCalc();
    bar.Move(0, m_rcItem.Height() - SoftKeyBarHeight(), m_rcItem.Width(), SoftKeyBarHeight());
}

void ZQCPage::Move(int x, int y, int width, int height)
{
    ZQCObject::Move(x, y, width, height);
    if (m_pToolsBar) Dock(*m_pToolsBar);
    if (m_pStatusBar) Dock(*m_pStatusBar);
}

ZQCToolsBar* ZQCPage::VisibleBar() const
{
    for (ZQCToolsBar* bar : {m_pStatusBar.get(), m_pToolsBar.get()}) {
        if (bar && !bar->IsHidden()) return bar;
    }
    return nullptr;
}

void ZQCPage::ShowTitleBar(bool show)
{
    m_fShowTitleBar = show;
    ZQCTitleBar::GetInstance().SetShown(show);
}

bool ZQCPage::ShowsStartPage() const
{
    const ZQCFrame* frame = GetCurFrame();
    return frame && frame->m_fHomePage;
}

bool ZQCPage::ShowsStartTabs() const
{
    return ShowsStartPage() && GetCurFrame()->GetTabCount() != 0;
}

void ZQCPage::SetTitle(std::u16string_view title, bool update)
{
    m_strTitle = title;
    if (!update || ZQCWindowMgr::GetInstance().GetCurrentView() != this) return;
    SetWindowText(ZQCWindowMgr::GetMainWindow(), m_strTitle);
    ZQCTitleBar::GetInstance().m_strTitle = m_strTitle;
}

// Painting

void ZQCPage::Paint(HDC hdc)
{
    OnPaint(hdc);
}

void ZQCPage::OnPaint(HDC hdc)
{
    if (IsHidden()) return;
    const ScopedTextState colors(hdc, ZQCSkin::GetInstance().GetWidgetState(u"page"));
    SetBkMode(hdc, BkMode::Transparent);

    for (auto child = m_vecChildren.rbegin(); child != m_vecChildren.rend(); ++child) {
        if (!(*child)->IsHidden()) (*child)->Paint(hdc);
    }
    if (HasFindBar()) {
        GetFindBar().Show();
        GetFindBar().Paint(hdc);
    }
    PaintTitleBar(hdc);
    if (ZQCToolsBar* bar = VisibleBar()) bar->Paint(hdc);
    if (!m_fSubScreen) ZQCLableCtrl::GetInstance().Paint(hdc);
}

bool ZQCPage::HasFindBar() const
{
    return !m_fSubScreen && GetFindBarHeight() != 0;
}

void ZQCPage::PaintTitleBar(HDC hdc) const
{
    const bool wanted = GetCurFrame() ? !ShowsStartTabs() : m_fShowTitleBar;
    ZQCTitleBar& bar = ZQCTitleBar::GetInstance();
    bar.SetShown(wanted && ZQCTitleBar::IsAllowed());
    bar.Paint(hdc);
}
