/*
 * Shows one page at a time below a strip of tabs. The strip holds each page as its tab's data, so
 * m_nCurTab is enough to find the shown one. A change of tab arrives as WM_TAB_SELCHANGE, with the
 * new index in the low word of lParam, and goes through SelectTab, which swaps the pages, moves
 * the focus and lays out again.
 */
#include "screens/TabbedScreen.h"

#include "layout/Container.h"
#include "platform/window/Keys.h"
#include "screens/Lists.h"
#include "shell/LableCtrl.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

ZQCTabbedScreen::ZQCTabbedScreen(std::u16string_view title, int stripHeight, ZQCPage* owner)
    : ZQCScreen(title, owner), m_pTabs(AddChild(std::make_unique<ZQCLableCtrl>(TabStyle::Skinned)))
{
    m_pTabs->m_nFixedHeight = stripHeight;
    m_pTabs->m_bAlwaysArrows = false;
}

void ZQCTabbedScreen::AttachTab(std::u16string_view label, ZQCContainer& page)
{
    page.Hide();
    m_pTabs->SetTabData(m_pTabs->AddTab(label), &page);
}

// A tab must have been attached before, since its page is dereferenced.
ZQCContainer& ZQCTabbedScreen::GetShownPage() const
{
    return *AsContainer(m_pTabs->GetTabData(m_nCurTab));
}

void ZQCTabbedScreen::SelectTab(int tab)
{
    // The old page has to be left while m_nCurTab still names it; after the assignment
    // GetShownPage gives the new one.
    GetShownPage().Deactivate();
    GetShownPage().Hide();
    m_nCurTab = tab;
    GetShownPage().Show();
    m_pFocusObj = &GetShownPage();

    ReLayout();
    OnTabShown();
    ZQCWindowMgr::Redraw();
}

/// A hidden page is placed when its turn comes.
void ZQCTabbedScreen::ReLayout()
{
    RECT page = GetContentRect();
    // With content from 20 to 300 and a strip 24 high, the strip takes 20 to 44 and the page 44 to
    // 300.
    Place(*m_pTabs, RECT::At(page.left, page.top, page.Width(), m_pTabs->m_nFixedHeight));
    page.top += m_pTabs->m_nFixedHeight;
    MoveList(GetShownPage(), page);
}

LRESULT ZQCTabbedScreen::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TAB_SELCHANGE) return ZQCScreen::WndProc(message, wParam, lParam);
    SelectTab(LOWORD(lParam));
    return 1;
}

/// Neither row of tabs takes the focus, so each page keeps its focused row.
void ZQCTabbedScreen::OnLButtonDown(int x, int y)
{
    ZQCLableCtrl& windowTabs = ZQCLableCtrl::GetInstance();
    if (m_pTabs->HitTest(x, y))
        m_pTabs->OnLButtonDown(x, y);
    else if (!m_fSubScreen && windowTabs.HitTest(x, y))
        windowTabs.OnLButtonDown(x, y);
    else
        ZQCScreen::OnLButtonDown(x, y);
}

bool ZQCTabbedScreen::OnKeyDown(int key)
{
    // A tap may have left the focus on the find bar.
    m_pFocusObj = &GetShownPage();
    if (key == VK_LEFT || key == VK_RIGHT) return m_pTabs->OnKeyDown(key);
    if (!GetShownPage().OnKeyDown(key)) HandleShortcutKey(*this, key);
    return true;
}
