/*
 * Draws a block in layers, with one branch in Paint choosing the background: a focused look, a
 * header, or an ordinary background followed by a frame. The children and then the icon go on top
 * in each case. The constructor fixes the rectangle, the view and the skin, and the other methods
 * read them and the block's state without changing the painter. Most looks go through Draw, whose
 * result tells the caller whether plain shapes are still needed.
 */
#include "layout/BlockPainter.h"

#include "controls/text/CtrlTextEx.h"
#include "layout/Block.h"
#include "ui/Drawing.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

constexpr COLORREF kBlockBack = WebColor(0xECF4FF);
constexpr COLORREF kFrameBox = WebColor(0xCCCCCC);
constexpr COLORREF kFrameRule = WebColor(0x8FABDD);
constexpr COLORREF kShadow = WebColor(0x999999);

constexpr COLORREF kGroupOutline = WebColor(0xFCE49A);
constexpr COLORREF kGroupOutlineOnDark = WebColor(0x6D89AD);

constexpr COLORREF kHeaderOutline = WebColor(0xC3DAEA);
constexpr COLORREF kHeaderTop = WebColor(0xEBF2FA);
constexpr COLORREF kHeaderBottom = WebColor(0xDAE7F5);
constexpr COLORREF kHeaderText = WebColor(0x3149A1);
constexpr COLORREF kFocusedHeaderOutline = WebColor(0x37609D);
constexpr COLORREF kFocusedHeaderLight = WebColor(0xE8EEF7);
constexpr COLORREF kFocusedHeaderDark = WebColor(0xC8D7EC);
constexpr COLORREF kFocusedHeaderText = WebColor(0xFFFFFD);

constexpr std::u16string_view kBarWidget = u"stretch_block";
constexpr std::u16string_view kSectionWidget = u"stretch_block_content";
constexpr std::u16string_view kContentWidget = u"block_content";

// In units.
constexpr int kEdge = 2; ///< Left around a block's own fill; a focused group's outline takes it.
constexpr int kCollapsedGap = 2;
constexpr int kIconSide = 15;
constexpr int kPlusBoxSide = 7;
constexpr int kPlusBoxInset = 6; ///< From the block's right edge.

} // namespace

// The painter keeps a reference to the block, so the block must outlive it. The block's margin is
// taken off all four sides here, once, and the other methods measure from the reduced rectangle. A
// block that has no view rectangle gets a zero one.
BlockPainter::BlockPainter(const ZQCBlock& block, HDC hdc)
    : m_block(block),
      m_hdc(hdc),
      m_skin(ZQCSkin::GetInstance()),
      m_rect(block.GetAbsRect().Inflated(-block.m_style.nMargin, -block.m_style.nMargin)),
      m_view(block.GetViewRect().value_or(RECT{}))
{
}

void BlockPainter::Paint() const
{
    // The clip lasts until the end of Paint, so it also cuts children and icon at the block's
    // rectangle and at the view.
    const ClipScope clip(m_hdc, m_rect.Intersection(m_view));
    const BlockType type = m_block.GetBlockType();
    // A Plain block never takes the focused look, and neither does one with m_fEnterBlock set,
    // which keeps its ordinary background and frame. A block that takes this branch gets no frame.
    if (type != BlockType::Plain && m_block.HasFocus() && !m_block.m_fEnterBlock) {
        PaintFocusedBackground();
    } else if (type == BlockType::Header) {
        PaintHeader();
    } else {
        PaintBackground();
        PaintFrame();
    }
    PaintChildren();
    PaintIcon();
}

// A block that has the focus as a whole

void BlockPainter::PaintFocusedBackground() const
{
    const BlockType type = m_block.GetBlockType();
    if (type == BlockType::Header) {
        PaintFocusedHeader();
    } else if (type == BlockType::Link) {
        // A press that has itself opened the block must not go on showing as pressed. If the pen
        // went down on the collapsed block at height 20 and the height is now 120, the two differ
        // and the look is Hover.
        const bool openedUnderPen =
            m_block.m_fPenOnCollapsed && m_block.GetItemRect().Height() != m_block.m_nPenDownHeight;
        const bool pressed = m_block.IsPenDown() && !openedUnderPen;
        m_skin.DrawWidget(m_hdc, kContentWidget, m_rect, pressed ? WidgetState::Push : WidgetState::Hover);
    } else if (m_block.m_fCollapsible) {
        PaintFocusedCollapsible();
    } else {
        PaintFocusedGroup();
    }
}

// An open block fills the whole rectangle, while a collapsed one leaves the gap below. The last
// case does not use Draw because its widget and its image take different rectangles.
void BlockPainter::PaintFocusedCollapsible() const
{
    if (!m_block.IsCollapsed())
        Draw(kContentWidget, WidgetState::Hover, u"028", m_rect);
    else if (!m_block.m_fExpandOnFocus)
        Draw(kBarWidget, WidgetState::Hover, u"tab04", CollapsedRect());
    else if (!m_skin.DrawWidget(m_hdc, kContentWidget, CollapsedRect(), WidgetState::Hover))
        m_skin.DrawImage(m_hdc, u"028", m_rect);
}

void BlockPainter::PaintFocusedGroup() const
{
    // The block's own colour comes first, then the page's, then kBlockBack. With m_fParentBack set
    // the last step is skipped, so kNoColor can reach Fill.
    COLORREF back = m_block.m_crBack != kNoColor ? m_block.m_crBack : g_clrPage;
    if (back == kNoColor && !m_block.m_fParentBack) back = kBlockBack;
    Fill(back);
    // Drawn even where the skin's m_fIgnoreFontColor makes Fill do nothing; the outline is then
    // the only sign of focus painted here.
    Rectangle(m_hdc, m_rect, {m_skin.m_fIgnoreFontColor ? kGroupOutlineOnDark : kGroupOutline, Scale(kEdge)});
}

void BlockPainter::PaintFocusedHeader() const
{
    if (Draw(kBarWidget, WidgetState::Hover, u"tab04", m_rect)) return;

    const int u = GetUnit();
    const auto [left, top, right, bottom] = m_rect;
    // The shapes nest inwards: shadow on the outermost unit at right and bottom, then an outline
    // two units thick, then the gradient three units in. For a rectangle of 100 by 20 at the
    // origin and u = 1, the shadow lies at x = 99 and y = 19, the horizontal outlines start at y =
    // 1 and 17, and the gradient covers 3 to 97 by 3 to 17.
    FillLine(m_hdc, right - u, top + 2 * u, right - u, bottom, kShadow, u);
    FillLine(m_hdc, left + 2 * u, bottom - u, right, bottom - u, kShadow, u);
    for (const int y : {top + u, bottom - 3 * u})
        FillLine(m_hdc, left + 2 * u, y, right - 2 * u, y, kFocusedHeaderOutline, 2 * u);
    for (const int x : {left + u, right - 3 * u})
        FillLine(m_hdc, x, top + u, x, bottom - 2 * u, kFocusedHeaderOutline, 2 * u);

    const bool pressed = m_block.IsPenDown();
    // Pressing swaps the two ends of the gradient, so the dark end moves to the top.
    GradientFillRect(m_hdc, m_rect.Inflated(-3 * u, -3 * u),
                     pressed ? kFocusedHeaderDark : kFocusedHeaderLight,
                     pressed ? kFocusedHeaderLight : kFocusedHeaderDark, GradientDirection::Vertical);
}

// Any other block

void BlockPainter::PaintBackground() const
{
    const bool isSection = m_block.m_fHideable && !m_block.m_fPlainSection;
    // A collapsible block that is also a section without a colour of its own is painted as a
    // section below, whether it is collapsed or not.
    if (m_block.m_fCollapsible && !(isSection && m_block.m_crBack == kNoColor)) {
        PaintCollapsible();
    } else if (!isSection) {
        Fill(m_block.m_crBack);
    } else if (!Draw(kSectionWidget, WidgetState::Normal, u"tab06", m_rect)) {
        FillRect(m_hdc, m_rect.Inflated(-Scale(kEdge), -Scale(kEdge)), m_block.m_crBack);
    }
}

void BlockPainter::PaintCollapsible() const
{
    const bool hasColor = m_block.m_crBack != kNoColor;
    if (m_block.IsCollapsed()) {
        // Such a block gets only its colour while collapsed, with no bar; PaintIcon leaves out its
        // icon on the same condition.
        if (m_block.m_fExpandOnFocus)
            Fill(m_block.m_crBack);
        else
            Draw(kBarWidget, hasColor ? FocusState() : WidgetState::Normal, u"tab03", CollapsedRect());
    } else if (!hasColor && m_block.HasFocus() && m_block.GetBlockType() == BlockType::Group) {
        // A Group gets here with the focus only when m_fEnterBlock is set. It then has the same
        // look that PaintFocusedCollapsible gives an open block, so entering it does not change
        // the background.
        Draw(kContentWidget, WidgetState::Hover, u"028", m_rect);
    } else {
        Draw(kSectionWidget, FocusState(), u"tab06", m_rect);
    }
}

void BlockPainter::PaintHeader() const
{
    if (Draw(kBarWidget, FocusState(), m_block.IsChecked() ? u"tab05" : u"tab03", m_rect)) return;

    const int u = GetUnit();
    // The two units left around the face make room for the shadow, which runs along its bottom and
    // right edges. With u = 1 and a rectangle of 100 by 20 at the origin, the face is 2 to 98 by 2
    // to 18, the shadow lies at y = 18 and x = 98, and the gradient starts one unit inside the
    // outline.
    const RECT face = m_rect.Inflated(-2 * u, -2 * u);
    Rectangle(m_hdc, face, {kHeaderOutline, u});
    FillLine(m_hdc, face.left + u, face.bottom, face.right + u, face.bottom, kShadow, u);
    FillLine(m_hdc, face.right, face.top + u, face.right, face.bottom, kShadow, u);
    GradientFillRect(m_hdc, face.Inflated(-u, -u), kHeaderTop, kHeaderBottom, GradientDirection::Vertical);
}

void BlockPainter::PaintFrame() const
{
    const int u = GetUnit();
    const auto colorOr = [this](COLORREF usual) {
        return m_block.m_crFrame != kNoColor ? m_block.m_crFrame : usual;
    };
    if (m_block.m_nFrameStyle == FrameStyle::Box)
        Rectangle(m_hdc, m_rect.Inflated(-u, -u), {colorOr(kFrameBox), u});
    if (m_block.m_nFrameStyle == FrameStyle::Rule) {
        // The rule is two units thick and starts two units above the bottom edge: with a bottom of
        // 100 and u = 1, at y = 98.
        const int y = m_rect.bottom - 2 * u;
        FillLine(m_hdc, m_rect.left + u, y, m_rect.right - u, y, colorOr(kFrameRule), 2 * u);
    }
}

// On top of the background

void BlockPainter::PaintChildren() const
{
    const bool isHeader = m_block.GetBlockType() == BlockType::Header;
    const ChildRange range = m_block.GetChildrenIn(m_view.Intersection(m_rect));
    for (int index = range.begin; index < range.end; ++index) {
        ZQCObject& child = *m_block.GetChild(index);
        // The range is only a first selection; each child in it is still tested against the view
        // by itself.
        if (!IsShowingIn(child, m_view)) continue;

        if (isHeader && child.Is(ObjectType::CtrlTextEx)) {
            // A header's colour replaces the run's own just for this one paint. It must be put
            // back afterwards, since m_crText belongs to the run and the painter keeps no other
            // copy of it.
            auto& run = static_cast<ZQCCtrlTextEx&>(child);
            const COLORREF own =
                std::exchange(run.m_crText, m_block.HasFocus() ? kFocusedHeaderText : kHeaderText);
            run.Paint(m_hdc);
            run.m_crText = own;
        } else {
            child.Paint(m_hdc);
        }
    }
}

void BlockPainter::PaintIcon() const
{
    const int side = Scale(kIconSide);
    // Centres the icon in the first line and uses the same distance from the side edge: a line of
    // 25 and an icon of 15 give 5. A line lower than the icon gives a negative inset, and the clip
    // cuts off what sticks out.
    const int inset = (FirstLineHeight() - side) / 2;
    const RECT atLeft = RECT::At(m_rect.left + inset, m_rect.top + inset, side, side);
    const RECT atRight = RECT::At(m_rect.right - inset - side, atLeft.top, side, side);
    const bool focused = m_block.HasFocus();
    // The plus box computes its own place at the right edge and takes no account of `rect`, so it
    // also appears there for a header, whose arrow would be at the left.
    const auto drawClosed = [&](std::u16string_view widget, const RECT& rect) {
        if (!Draw(widget, FocusState(), focused ? u"jiantou010" : u"jiantou006", rect)) PaintPlusBox();
    };

    if (m_block.GetBlockType() != BlockType::Header) {
        if (m_block.IsCollapsed() && !m_block.m_fExpandOnFocus) drawClosed(u"symbol", atRight);
    } else if (m_block.IsChecked()) {
        Draw(u"stretch_block_arrow", FocusState(), focused ? u"026" : u"jiantou005", atLeft);
    } else {
        drawClosed(u"stretch_block_arrow_hide", atLeft);
    }
}

void BlockPainter::PaintPlusBox() const
{
    const int side = Scale(kPlusBoxSide);
    const RECT box = RECT::At(m_rect.right - Scale(kPlusBoxInset) - side,
                              m_rect.top + (FirstLineHeight() - side) / 2, side, side);
    // The white ground reaches one unit beyond the box on each side, which sets it off from
    // whatever the background and children have left there.
    FillRect(m_hdc, box.Inflated(GetUnit(), GetUnit()), kWhite);
    DrawPlusBox(m_hdc, box, kWhite, kShadow);
}

bool BlockPainter::Draw(std::u16string_view widget, WidgetState state, std::u16string_view image,
                        const RECT& rect) const
{
    // The image is tried only if the widget was not drawn. False means that neither was, and the
    // caller may then draw shapes.
    return m_skin.DrawWidget(m_hdc, widget, rect, state) || m_skin.DrawImage(m_hdc, image, rect);
}

/// A skin that overrides the colours of text would make it unreadable on a page's own background.
void BlockPainter::Fill(COLORREF color) const
{
    if (!m_skin.m_fIgnoreFontColor) FillRect(m_hdc, m_rect.Inflated(-Scale(kEdge), -Scale(kEdge)), color);
}

WidgetState BlockPainter::FocusState() const
{
    return m_block.HasFocus() ? WidgetState::Hover : WidgetState::Normal;
}

/// Collapsed blocks are stacked without spacing, so each leaves a little free below it.
RECT BlockPainter::CollapsedRect() const
{
    return {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom - Scale(kCollapsedGap)};
}

int BlockPainter::FirstLineHeight() const
{
    // Built from the collapsed height and not from m_rect, so that icon and plus box sit in the
    // first line however tall the open block is.
    return m_block.GetCollapsedHeight() + m_block.m_nMarginTop + m_block.m_nMarginBottom;
}
