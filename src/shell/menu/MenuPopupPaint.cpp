// MenuPopup: the shapes of its windows, and what they show.

#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "foundation/TraceScope.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/window/WindowDC.h"
#include "shell/WindowMgr.h"
#include "shell/menu/MenuBar.h"
#include "shell/menu/MenuPopup.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

/// A panel's left column, where nothing is drawn, and its rounded corners.
std::vector<RECT> PanelCuts(SIZE panel)
{
    const int u = GetUnit();
    const auto [w, h] = panel;
    return {{0, 0, u, h}, {0, 0, 2 * u, u}, {w - 2 * u, 0, w, u}, {w - u, 0, w, 2 * u}, {w - u, h - u, w, h}};
}

} // namespace

// Shapes

void MenuPopup::Place(Level& level) const
{
    if (CoversBar(level))
        level.window.Show(level.rect.Union(GetBarRect()), GetCutsOnBar(level));
    else
        level.window.Show(level.rect, PanelCuts(level.rect.Size()));
}

std::vector<RECT> MenuPopup::GetCutsOnBar(const Level& level) const
{
    const int u = GetUnit();
    const int keyWidth = ZQCToolsBar::GetKeyWidth();
    const RECT bar = GetBarRect().Offset(0, -level.rect.top);

    std::vector<RECT> cuts = PanelCuts({level.rect.Width(), bar.top - u});
    cuts.push_back({m_listHidden ? 0 : level.rect.Width(), 0, bar.right, bar.top});
    cuts.push_back({0, 0, u, bar.bottom});

    // A gap parts the panel from the bar, except where a text key joins the two like a tab.
    const bool joined = IsSmartPhone() || !m_openingKey->IsIcon();
    cuts.push_back({joined ? keyWidth - u : 0, bar.top - u, bar.right, bar.top});

    if (m_menu->KeepsRightSoftKey()) cuts.push_back({bar.right - keyWidth, bar.top, bar.right, bar.bottom});
    return cuts;
}

// Painting

void MenuPopup::ZQPaint(HWND window) const
{
    const ZQCTraceScope trace("ZQCMenuBar::ZQPaint");
    const auto shown =
        std::ranges::find_if(m_levels, [&](const auto& open) { return open->window.Handle() == window; });
    if (shown == m_levels.end()) return;
    const Level& level = **shown;

    // Where the skin's pictures are transparent, the window is not.
    const WindowDC hdc(window);
    FillRect(hdc, GetClientRect(window), g_clrPage);

    const int u = GetUnit();
    level.panel.Paint(hdc, {u, 0, level.rect.Width(), level.rect.Height() - (CoversBar(level) ? u : 0)});
    if (!CoversBar(level)) return;

    // The opening key knows its place on the page, so the bar is painted in the page's coordinates.
    const int pageTop = GetWindowRect(ZQCWindowMgr::GetMainWindow()).top;
    const OriginScope origin(hdc, 0, pageTop - level.rect.top);
    PaintBar(hdc, GetBarRect().Offset(0, -pageTop));
}

void MenuPopup::PaintBar(HDC hdc, const RECT& bar) const
{
    ZQCToolsBar::PaintBackground(hdc, bar);

    const FontScope font(hdc, GetMenuFont());
    if (m_openingKey->IsIcon())
        PaintIconKey(hdc);
    else if (m_button)
        m_openingKey->PaintCaption(hdc, m_openingKey->GetCaption());
    else
        PaintKeyAsTab(hdc);

    m_menu->GetButtons().Paint(hdc, bar, m_button);
}

void MenuPopup::PaintKeyAsTab(HDC hdc) const
{
    const RECT key = m_openingKey->GetAbsRect();
    const RECT tab{key.left, key.top - Scale(4) - 1, key.right, key.bottom + GetUnit()};
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"icon_menu_switch", tab, WidgetState::Hover);
    if (!widget && !skin.DrawImage(hdc, u"022", tab)) FillRect(hdc, tab, kPlainMenuColor);

    if (!m_levels.front()->panel.GetMarked()) DrawFocusRect(hdc, key.Inflated(-Scale(5), -Scale(5)));
    const ScopedTextState colors(hdc, widget.state, kBlack);
    DrawText(hdc, m_openingKey->GetCaption(), key, DT_CENTER | DT_VCENTER);
}

void MenuPopup::PaintIconKey(HDC hdc) const
{
    const std::optional<RECT> icon = m_openingKey->GetIconRect(WidgetState::Push);
    if (!icon) return;
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (!skin.DrawWidget(hdc, u"icon_menu_menu", *icon, m_button ? WidgetState::Normal : WidgetState::Push))
        skin.DrawImage(hdc, u"022", *icon);
}
