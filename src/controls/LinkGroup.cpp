#include "controls/LinkGroup.h"

#include "controls/PlainLook.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "platform/system/Screen.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/ItemData.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

// In units.
constexpr int kHeight = 22;
constexpr int kTabsLeft = 3;
constexpr int kLabelPadding = 6;

constexpr COLORREF kIdleLabel = WebColor(0x9FB0DC);

HFONT LabelFont()
{
    return ZQCFontMgr::GetInstance().GetFont(kFontInterface);
}

/// The ledge on which the tabs stand.
void DrawPlainLedge(HDC hdc, const RECT& row)
{
    const int u = GetUnit();
    const RECT ledge{row.left, row.bottom - 6 * u, row.right - u, row.bottom - u};
    FillRect(hdc, ledge.Offset(u, u), PlainColor::kShadow);
    Rectangle(hdc, ledge, {PlainColor::kFocusFrame, 2 * u}, PlainColor::kFocusFaceBottom);
}

void DrawPlainTab(HDC hdc, const RECT& tab)
{
    const int u = GetUnit();
    GradientFillRect(hdc, tab.Inflated(u, 0), PlainColor::kFocusFaceTop, PlainColor::kFocusFaceBottom,
                     GradientDirection::Vertical);
    FillLine(hdc, tab.left, tab.top, tab.right, tab.top, PlainColor::kFocusFrame, 2 * u);
    for (const int x : {tab.left - u, tab.right - u})
        FillLine(hdc, x, tab.top + u, x, tab.bottom, PlainColor::kFocusFrame, 2 * u);
    FillLine(hdc, tab.right + u, tab.top + 2 * u, tab.right + u, tab.bottom - 2 * u, PlainColor::kShadow, u);
}

} // namespace

ZQCLinkGroup::ZQCLinkGroup() : ZQCObject(ObjectType::LinkGroup) {}

void ZQCLinkGroup::AddLink(std::u16string_view label, std::u16string_view url)
{
    const int left = m_vecLinks.empty() ? Scale(kTabsLeft) : m_vecLinks.back().m_nRight;
    const int width = LabelFont()->GetWidth(label) + 2 * Scale(kLabelPadding);
    m_vecLinks.push_back({std::u16string(label), std::u16string(url), left, left + width});
}

void ZQCLinkGroup::SetSelected(int index)
{
    m_nSelIndex = HasTab(index) ? index : kNoTab;
}

void ZQCLinkGroup::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    if (std::exchange(m_fReCalc, true) || IsHidden()) return;

    m_rcItem =
        RECT::At(m_rcItem.left, m_rcItem.top, m_nMaxWidth == kAutomatic ? GetScreenWidth() : m_nMaxWidth,
                 m_nFixedHeight == kAutomatic ? Scale(kHeight) : m_nFixedHeight);
}

void ZQCLinkGroup::Paint(HDC hdc)
{
    if (IsHidden() || m_vecLinks.empty()) return;

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const RECT row = GetAbsRect();
    if (!skin.DrawWidget(hdc, u"linkgroup_bg", row) && !skin.DrawImage(hdc, u"tabbar", row) && m_fFocus)
        DrawPlainLedge(hdc, row);

    const FontScope font(hdc, LabelFont());
    for (int index = 0; index < Count(m_vecLinks); ++index)
        PaintTab(hdc, index, row);
}

void ZQCLinkGroup::PaintTab(HDC hdc, int index, const RECT& row) const
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const int u = GetUnit();
    const ZQCLinkItem& link = m_vecLinks[index];
    const RECT tab{row.left + link.m_nLeft, row.top, row.left + link.m_nRight, row.bottom};
    const POINT centre = tab.Centre();
    skin.DrawWidget(hdc, u"tabbar_line", {tab.right - u, centre.y - 6 * u, tab.right, centre.y + 4 * u});

    // Skins describe a tab at rest as disabled, and the selected one as normal.
    WidgetState state = index == m_nHotIndex ? WidgetState::Hover : WidgetState::Disable;
    if (index == m_nSelIndex) state = WidgetState::Normal;
    const bool isAtRest = state == WidgetState::Disable;

    const RECT face = tab.Inflated(u, 0);
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"linkgroup_tab", face, state);
    if (!widget && !skin.DrawImage(hdc, u"tab", face)) DrawPlainTab(hdc, tab);
    if (index == m_nSelIndex)
        skin.DrawWidget(hdc, u"linkgroup_mark", RECT::At(centre.x - 2 * u, tab.bottom - 4 * u, 5 * u, 4 * u));

    const ScopedTextState colors(hdc, SkinOrPlainText(widget.state, isAtRest ? kIdleLabel : kWhite));
    DrawText(hdc, link.m_strTabLabel, tab.Inflated(0, -2 * u),
             DT_CENTER | (isAtRest && !IsSmartPhone() ? DT_BOTTOM : DT_VCENTER));
}

int ZQCLinkGroup::HitTab(int x) const
{
    const auto tab = std::ranges::find_if(
        m_vecLinks, [x](const ZQCLinkItem& link) { return link.m_nLeft <= x && x < link.m_nRight; });
    return tab == m_vecLinks.end() ? kNoTab : static_cast<int>(tab - m_vecLinks.begin());
}

void ZQCLinkGroup::Highlight(int index)
{
    if (std::exchange(m_nHotIndex, index) != index) ZQCWindowMgr::Redraw();
}

void ZQCLinkGroup::OnLButtonDown(int x, int /*y*/)
{
    m_fPenDown = true;
    if (!IsEnabled() || m_vecLinks.empty()) return;

    if (m_pParent) m_pParent->WndProc(WM_SETFOCUS, ToParam<ZQCObject>(this), 0);
    Highlight(HitTab(x - m_rcItem.left));
}

void ZQCLinkGroup::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (HitTest(x, y)) ActivateHotTab();
}

bool ZQCLinkGroup::OnKeyDown(int key)
{
    if (key == VK_RETURN || !IsEnabled() || IsHidden()) return OnKeyUp(key);
    return (key == VK_UP && MoveHighlight(-1)) || (key == VK_DOWN && MoveHighlight(1));
}

bool ZQCLinkGroup::OnKeyUp(int key)
{
    if (!IsEnabled() || IsHidden()) return true;
    if (key != VK_RETURN) return false;
    ActivateHotTab();
    return true;
}

bool ZQCLinkGroup::MoveHighlight(int step)
{
    // The selected tab is passed over, except as the last one when coming from below.
    int index = m_nHotIndex + step;
    if (m_nHotIndex == kNoTab && step < 0)
        index = Count(m_vecLinks) - 1;
    else if (index == m_nSelIndex)
        index += step;

    Highlight(HasTab(index) ? index : kNoTab);
    return m_nHotIndex != kNoTab;
}

void ZQCLinkGroup::ActivateHotTab()
{
    if (m_nHotIndex == kNoTab || m_nHotIndex == m_nSelIndex) return;
    const std::u16string& url = m_vecLinks[m_nHotIndex].m_strTabUrl;
    auto* link = ItemAs<ItemLink>(GetItemData());
    if (!link || url.empty()) return;

    link->address = url;
    ReportActivation();
}
