// ZQCLableCtrl: measuring, layout and the three looks.

#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "shell/LableCtrl.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

constexpr UINT kCentred = DT_CENTER | DT_VCENTER;

// In units.
constexpr int kPlainStripLeading = 11; ///< What a row of plain tabs adds to the height of its text.
constexpr int kFixedStripHeight = 24;  ///< Of skinned tabs and window tabs.

constexpr COLORREF kShadow = WebColor(0xCCCCCC);
constexpr COLORREF kGreyEdge = WebColor(0x999999);
constexpr COLORREF kFocusEdge = WebColor(0x37609D);
constexpr COLORREF kFocusLight = WebColor(0xE8EEF7);
constexpr COLORREF kFocusDark = WebColor(0xC8D7EC);
constexpr COLORREF kAmberLight = WebColor(0xFFF0B5);
constexpr COLORREF kAmberDark = WebColor(0xFFD62F);
constexpr COLORREF kOtherTitle = WebColor(0x9FB0DC);

constexpr COLORREF kWindowBar = WebColor(0x9EC3ED);
constexpr COLORREF kWindowEdge = WebColor(0x8BA9D6);
constexpr COLORREF kOtherWindowEdge = WebColor(0x4F74AC);
constexpr COLORREF kOtherWindow = WebColor(0x466697);
constexpr COLORREF kWindowLight = WebColor(0x7A9CCF);
constexpr COLORREF kWindowDark = WebColor(0x4978BD);

/// The space at either end of a row of plain or skinned tabs, and on either side of a skinned title.
int Margin()
{
    return Scale(3);
}

HFONT FontOf(int sizeCode, int style = kFontPlain)
{
    return ZQCFontMgr::GetInstance().GetFont(sizeCode, style);
}

void Level(HDC hdc, int left, int right, int y, COLORREF color, int units = 1)
{
    FillLine(hdc, left, y, right, y, color, Scale(units));
}

void Upright(HDC hdc, int x, int top, int bottom, COLORREF color, int units = 1)
{
    FillLine(hdc, x, top, x, bottom, color, Scale(units));
}

void Shade(HDC hdc, const RECT& rect, COLORREF top, COLORREF bottom)
{
    GradientFillRect(hdc, rect, top, bottom, GradientDirection::Vertical);
}

void PaintFocusedBaseLine(HDC hdc, const RECT& strip)
{
    Level(hdc, strip.left + Scale(1), strip.right, strip.bottom - Scale(5), kShadow, 5);
    Level(hdc, strip.left, strip.right - Scale(1), strip.bottom - Scale(6), kFocusEdge, 5);
    Level(hdc, strip.left + Scale(2), strip.right - Scale(3), strip.bottom - Scale(4), kFocusDark);
}

void PaintBaseLine(HDC hdc, const RECT& strip)
{
    Level(hdc, strip.left + Scale(2), strip.right - Scale(1), strip.bottom - Scale(4), kShadow, 3);
    Level(hdc, strip.left + Scale(1), strip.right - Scale(2), strip.bottom - Scale(5), kGreyEdge, 3);
    Level(hdc, strip.left + Scale(2), strip.right - Scale(3), strip.bottom - Scale(4), kAmberDark);
}

void PaintFocusedTab(HDC hdc, const RECT& tab, int faceTop)
{
    const int u = GetUnit();
    Shade(hdc, {tab.left - u, faceTop, tab.right + u, tab.bottom}, kFocusLight, kFocusDark);
    Level(hdc, tab.left, tab.right, tab.top, kFocusEdge, 2);
    Upright(hdc, tab.left - u, tab.top + u, tab.bottom, kFocusEdge, 2);
    Upright(hdc, tab.right - u, tab.top + u, tab.bottom, kFocusEdge, 2);
    Upright(hdc, tab.right + u, tab.top + 2 * u, tab.bottom - 2 * u, kShadow);
}

/// A grey edge above `face` and down its sides to `edgeBottom`.
void PaintGreyEdge(HDC hdc, const RECT& face, int edgeBottom)
{
    const int u = GetUnit();
    Level(hdc, face.left + u, face.right - u, face.top - u, kGreyEdge);
    Upright(hdc, face.left, face.top, edgeBottom, kGreyEdge);
    Upright(hdc, face.right - u, face.top, edgeBottom, kGreyEdge);
}

void PaintPlainArrow(HDC hdc, const RECT& cell, ArrowDirection direction, bool enabled)
{
    DrawArrow(hdc, cell, Scale(14), enabled ? kBlack : kShadow, direction);
}

void PaintSkinnedArrow(HDC hdc, const RECT& cell, ArrowDirection direction, bool enabled)
{
    const bool left = direction == ArrowDirection::Left;
    const std::u16string_view widget = left ? u"tabbar_arrow_left" : u"tabbar_arrow_right";
    const std::u16string_view enabledImage = left ? u"jiantou003" : u"jiantou004";
    const std::u16string_view disabledImage = left ? u"jiantou001" : u"jiantou002";
    const RECT box = RECT::At(cell.left, cell.Centre().y - Scale(5), Scale(6), Scale(enabled ? 11 : 10));

    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (skin.DrawWidget(hdc, widget, box, enabled ? WidgetState::Normal : WidgetState::Disable)) return;
    if (skin.DrawImage(hdc, enabled ? enabledImage : disabledImage, box)) return;
    PaintPlainArrow(hdc, cell, direction, enabled);
}

void PaintPlainWindowTab(HDC hdc, const RECT& tab, bool current)
{
    const int u = GetUnit();
    const int bottom = tab.bottom - 2 * u;
    const COLORREF edge = current ? kWindowEdge : kOtherWindowEdge;
    Upright(hdc, tab.left, tab.top, bottom, edge);
    Level(hdc, tab.left + u, tab.right - u, bottom, edge);
    Upright(hdc, tab.right - u, tab.top, bottom, edge);

    const RECT face{tab.left + u, tab.top, tab.right - u, bottom};
    if (current)
        Shade(hdc, face, kWindowLight, kWindowDark);
    else
        FillRect(hdc, face, kOtherWindow);
}

} // namespace

void ZQCLableCtrl::ReCalc(HDC, bool)
{
    if (!IsHidden() && !m_fReCalc) {
        if (m_nStyle != TabStyle::Window) Resize();
        const HFONT font = TitleFont();
        for (ZQCTabItem& tab : m_vecTabs)
            tab.sizeText = {font->GetWidth(tab.strTitle), font->GetMetrics().tmHeight};
    }
    m_fReCalc = true;
}

void ZQCLableCtrl::Resize()
{
    const int naturalHeight = m_nStyle == TabStyle::Plain
                                  ? Scale(kPlainStripLeading) + TitleFont()->GetMetrics().LineHeight()
                                  : Scale(kFixedStripHeight);
    const int width = m_rcItem.Width();
    m_rcItem.right = m_rcItem.left + (m_nMaxWidth != kAutomatic ? m_nMaxWidth : GetMaxWidth(false));
    // A turned screen keeps the current tab in sight.
    if (m_rcItem.Width() != width) m_bRevealCurrent = true;
    m_rcItem.bottom = m_rcItem.top + (m_nFixedHeight != kAutomatic ? m_nFixedHeight : naturalHeight);
}

HFONT ZQCLableCtrl::TitleFont() const
{
    return FontOf(m_nStyle == TabStyle::Skinned ? kFontInterface : m_nFontCode);
}

void ZQCLableCtrl::Paint(HDC hdc)
{
    m_bArrowsShown = false;
    if (IsHidden()) return;
    ReCalc(hdc, false);
    if (m_vecTabs.empty()) return;

    const RECT strip = GetAbsRect();
    const FontScope font(hdc, TitleFont());
    switch (m_nStyle) {
    case TabStyle::Plain: PaintPlain(hdc, strip); break;
    case TabStyle::Skinned: PaintSkinned(hdc, strip); break;
    case TabStyle::Window: PaintWindowTabs(hdc, strip); break;
    }
}

/// After a change of the current tab the row first scrolls as little as it must to show that tab.
void ZQCLableCtrl::PlaceTabs(const RECT& row, int padding, int gap)
{
    const bool reveal = std::exchange(m_bRevealCurrent, false) && Has(m_itCur);
    if (reveal) m_itFirstVisible = std::min(m_itFirstVisible, m_itCur);
    PlaceTabsFromFirstVisible(row, padding, gap);
    // The first visible tab is always shown, so this stops at the current tab at the latest.
    while (reveal && m_itLastVisible < m_itCur) {
        ++m_itFirstVisible;
        PlaceTabsFromFirstVisible(row, padding, gap);
    }
}

/// Lays the tabs out from the first visible one, which is shown even when it does not fit.
void ZQCLableCtrl::PlaceTabsFromFirstVisible(const RECT& row, int padding, int gap)
{
    m_itLastVisible = m_itFirstVisible;
    int x = row.left;
    for (int index = m_itFirstVisible; index < GetTabCount(); ++index) {
        RECT& rect = m_vecTabs[index].rcTab;
        rect = {x, row.top, x + m_vecTabs[index].sizeText.cx + 2 * padding, row.bottom};
        if (rect.right <= row.right) m_itLastVisible = index;
        x = rect.right + gap;
    }
}

/// A first tab wider than the row is cut where the arrows begin, and its title starts at its left.
void ZQCLableCtrl::PaintTabs(HDC hdc, const RECT& strip, TabPainter paintTab) const
{
    const int rowEnd = HasArrows() ? LeftArrowCell(strip).left : strip.right;
    const ClipScope clip(hdc, {strip.left, strip.top, rowEnd, strip.bottom});
    for (int index = m_itFirstVisible; index <= m_itLastVisible; ++index) {
        const UINT alignment = m_vecTabs[index].rcTab.right > rowEnd ? DT_LEFT : DT_CENTER;
        (this->*paintTab)(hdc, index, alignment);
    }
}

// Skinned

void ZQCLableCtrl::PaintSkinned(HDC hdc, const RECT& strip)
{
    ZQCSkin& skin = ZQCSkin::GetInstance();
    if (!skin.DrawWidget(hdc, m_strSkinBg, strip) && !skin.DrawImage(hdc, u"tabbar", strip) && m_fFocus)
        PaintFocusedBaseLine(hdc, strip);

    LayOutSkinned(strip);
    PaintTabs(hdc, strip, &ZQCLableCtrl::PaintSkinnedTab);

    if (!HasArrows()) return;
    PaintSkinnedArrow(hdc, LeftArrowCell(strip), ArrowDirection::Left, CanScrollLeft());
    PaintSkinnedArrow(hdc, RightArrowCell(strip), ArrowDirection::Right, CanScrollRight());
}

void ZQCLableCtrl::LayOutSkinned(const RECT& strip)
{
    const auto rowEnd = [&] { return HasArrows() ? LeftArrowCell(strip).left : strip.right - Margin(); };

    int spare = rowEnd() - strip.left - Margin();
    for (const ZQCTabItem& tab : m_vecTabs)
        spare -= tab.sizeText.cx;
    m_bArrowsShown = spare < 0;
    if (!m_bArrowsShown) m_itFirstVisible = 0;

    const int padding = m_bArrowsShown ? Margin() : spare / GetTabCount() / 2;
    PlaceTabs({strip.left + Margin(), strip.top, rowEnd(), strip.bottom}, padding, 0);
}

void ZQCLableCtrl::PaintSkinnedTab(HDC hdc, int index, UINT alignment) const
{
    const ZQCTabItem& tab = m_vecTabs[index];
    const RECT& rect = tab.rcTab;
    const bool current = index == m_itCur;
    const int u = GetUnit();
    ZQCSkin& skin = ZQCSkin::GetInstance();

    skin.DrawWidget(hdc, u"tabbar_line", RECT::At(rect.right - u, rect.Centre().y - 6 * u, u, 10 * u));

    const RECT face{rect.left - u, rect.top + (m_bTabShadow ? 2 * u : 0), rect.right + u, rect.bottom};
    const WidgetState currentState = HasFocus() ? WidgetState::Hover : WidgetState::Normal;
    const ZQCDrawnWidget widget =
        skin.DrawWidget(hdc, m_strSkinTab, face, current ? currentState : WidgetState::Disable);
    if (!widget && !skin.DrawImage(hdc, u"tab", face)) PaintFocusedTab(hdc, rect, face.top);

    const RECT title = rect.Inflated(0, -2 * u);
    const UINT format = DT_VCENTER | alignment | (current || IsSmartPhone() ? 0 : DT_BOTTOM);
    if (widget.state && m_bTabShadow && !current) {
        const FontScope shadow(hdc, TitleFont(), kBlack);
        DrawText(hdc, tab.strTitle, title.Offset(u, u), format);
    }
    const FontScope font(hdc, FontOf(kFontInterface, widget.state && current ? kFontBold : kFontPlain),
                         current ? kBlack : kOtherTitle);
    SelectTextState(hdc, ZQCTextState(widget.state));
    DrawText(hdc, tab.strTitle, title, format);
}

// Plain

void ZQCLableCtrl::PaintPlain(HDC hdc, const RECT& strip)
{
    if (m_fFocus)
        PaintFocusedBaseLine(hdc, strip);
    else
        PaintBaseLine(hdc, strip);

    const int bottom = strip.bottom - Scale(4);
    const RECT row{strip.left, bottom - Scale(6) - m_vecTabs.front().sizeText.cy, strip.right, bottom};
    PlaceTabs({row.left + Margin(), row.top, LeftArrowCell(row).left, row.bottom}, Scale(6), Margin());
    m_bArrowsShown = CanScrollLeft() || CanScrollRight();
    PaintTabs(hdc, strip, &ZQCLableCtrl::PaintPlainTab);

    if (!HasArrows()) return;
    PaintPlainArrow(hdc, LeftArrowCell(row), ArrowDirection::Left, CanScrollLeft());
    PaintPlainArrow(hdc, RightArrowCell(row), ArrowDirection::Right, CanScrollRight());
}

void ZQCLableCtrl::PaintPlainTab(HDC hdc, int index, UINT alignment) const
{
    const RECT& rect = m_vecTabs[index].rcTab;
    const int u = GetUnit();
    if (index != m_itCur) {
        const RECT face{rect.left, rect.top + 3 * u, rect.right, rect.bottom - (m_fFocus ? 2 * u : u)};
        Shade(hdc, face, kShadow, kWhite);
        PaintGreyEdge(hdc, face, face.bottom);
    } else if (m_fFocus) {
        PaintFocusedTab(hdc, rect, rect.top + u);
    } else {
        const RECT face{rect.left, rect.top + 2 * u, rect.right, rect.bottom};
        Shade(hdc, face, kAmberLight, kAmberDark);
        PaintGreyEdge(hdc, face, face.bottom - u);
        Upright(hdc, rect.right, face.top + u, face.bottom - u, kShadow);
    }

    // These tabs are light in every skin, whose text colour may be light too.
    const FontScope font(hdc, TitleFont(), kBlack);
    DrawText(hdc, m_vecTabs[index].strTitle, rect, DT_VCENTER | alignment);
}

// Browser windows

void ZQCLableCtrl::PaintWindowTabs(HDC hdc, const RECT& strip)
{
    const std::optional<ZQCSkinState> page = ZQCSkin::GetInstance().GetWidgetState(u"page");
    const bool hasColor = page && page->backColor != kNoColor;
    FillRect(hdc, strip, hasColor ? page->backColor : kWindowBar);
    if (!hasColor) Level(hdc, strip.left, strip.right, strip.top, kWindowEdge);

    FontDescription font = TitleFont()->GetDescription();
    if (IsSmartPhone()) font.height -= Scale(5);
    SelectFont(hdc, Font::Get(font));

    const int margin = Scale(1);
    const int gap = Scale(2);
    const int width = (strip.Width() - (GetTabCount() - 1) * gap - 2 * margin) / GetTabCount();
    m_itLastVisible = GetTabCount() - 1;
    for (int index = 0; index <= m_itLastVisible; ++index) {
        const int left = strip.left + margin + index * (width + gap);
        m_vecTabs[index].rcTab = RECT::At(left, strip.top, width, strip.Height());
        PaintWindowTab(hdc, index);
    }
}

void ZQCLableCtrl::PaintWindowTab(HDC hdc, int index) const
{
    const ZQCTabItem& tab = m_vecTabs[index];
    const bool current = index == m_itCur;
    const std::u16string_view name = tab.bLoading && !current ? u"window_tab_loading" : u"window_tab";

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget widget =
        skin.DrawWidget(hdc, name, tab.rcTab, current ? WidgetState::Hover : WidgetState::Normal);
    if (!widget && !skin.DrawImage(hdc, current ? u"001" : u"002", tab.rcTab))
        PaintPlainWindowTab(hdc, tab.rcTab, current);

    const RECT title = tab.rcTab.Inflated(-Scale(5), 0);
    const ScopedTextState colors(hdc, widget.state);
    DrawText(hdc, tab.strTitle, title, tab.sizeText.cx <= title.Width() ? kCentred : DT_VCENTER);
}
