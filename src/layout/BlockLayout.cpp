// A block's size, its lines, and late changes to them.

#include "foundation/TraceScope.h"
#include "layout/Block.h"
#include "layout/LineFlow.h"
#include "layout/MeasuringDC.h"
#include "platform/gdi/Text.h"
#include "ui/LayoutLock.h"

#include <utility>

namespace {

/// A text run is never squeezed narrower than this.
constexpr std::u16string_view kNarrowestText = u"珀岚";

void MoveDown(ZQCObject& object, int distance)
{
    const RECT rect = object.GetItemRect();
    object.Move(rect.left, rect.top + distance, rect.Width(), rect.Height());
}

} // namespace

// Widths

int ZQCBlock::GetMaxWidth(bool inner) const
{
    int width = ZQCObject::GetMaxWidth(inner);
    // A fitted width can only narrow the block, never widen it beyond what the base class allows.
    if (m_fittedWidth) width = std::min(width, *m_fittedWidth);
    if (!inner) return width;
    if (GetRequestedWidth() < kAutomatic) width = GetPercentOf(width);
    return std::max(0, width - m_nMarginLeft - m_nMarginRight);
}

int ZQCBlock::GetPercentOf(int width) const
{
    // A request beyond kFullWidth counts as full width, and half of kFullWidth turns 400 into 200.
    // Multiplying comes first, because dividing first would cut a partial share down to zero.
    return width * std::max(GetRequestedWidth(), kFullWidth) / kFullWidth;
}

int ZQCBlock::GetMinWidth() const
{
    // A text run counts with this width however wide it is now, as it can be squeezed that far.
    // Other children count with their present width, so they must have been laid out before. A
    // picture of 60 followed on its line by text with a minimum of 30 needs 90.
    const int textWidth =
        ZQCFontMgr::GetInstance().GetTextExtent(m_nFontCode, kFontPlain, kNarrowestText) + Scale(2);
    int widest = 0;
    int line = 0;
    for (const auto& child : m_vecChildren) {
        if (StartsLine(*child)) line = 0;
        line += child->Is(ObjectType::CtrlTextEx) ? textWidth : child->GetItemRect().Width();
        widest = std::max(widest, line);
    }
    return m_nMarginLeft + m_nMarginRight + widest;
}

int ZQCBlock::GetContentWidth() const
{
    return m_nMarginLeft + m_nMarginRight + 2 * m_style.nMargin + m_paragraphs.GetWidth();
}

/// Lays the block out for a line of its parent that has `room` of `lineWidth` left. Where it does not
/// fit, it takes the width that it would have on a line of its own.
void ZQCBlock::FitInto(HDC hdc, int room, int lineWidth)
{
    // The borders are taken off here because UpdateSize() adds them again: a room of 200 with
    // borders of 5 gives 190, and the block ends up 200 wide.
    const int rest = std::max(0, room - 2 * m_style.nMargin);
    std::optional<int> width;
    if (m_nMaxWidth == kAutomatic) {
        const NaturalWidth natural = MeasureNaturalWidth(hdc);
        // With a room of 200, a block of natural width 300 is squeezed if its minimum is 120. If
        // its minimum is 250 it keeps its 300.
        width = natural.width > room && natural.minimum <= room ? rest : natural.width;
    } else if (m_nMaxWidth == kFullWidth && room < lineWidth && MeasureNaturalWidth(hdc).width <= room) {
        width = rest;
    }
    // This pass is needed even after measuring, which either left the block laid out without a
    // fitted width or took its answer from the stored widths and laid out nothing.
    LayOutAt(hdc, width);
}

ZQCBlock::NaturalWidth ZQCBlock::MeasureNaturalWidth(HDC hdc)
{
    const int offered = ZQCObject::GetMaxWidth(false);
    const auto known = std::ranges::find(m_naturalWidths, offered, &NaturalWidth::offered);
    if (known != m_naturalWidths.end()) return *known;

    // An earlier fitted width has to go first, or it would limit the width being measured.
    LayOutAt(hdc, std::nullopt);
    m_naturalWidths.push_back({offered, GetContentWidth(), GetMinWidth()});
    return m_naturalWidths.back();
}

void ZQCBlock::LayOutAt(HDC hdc, std::optional<int> width)
{
    m_fittedWidth = width;
    Remeasure(hdc);
}

// Laying out

void ZQCBlock::ReCalc(HDC hdc, bool /*force*/)
{
    const LayoutLock lock;
    m_paragraphs.Clear();
    m_pAdjustChild = nullptr;
    m_lineWidth.reset();
    if (ShowsLines()) {
        LayoutLines(hdc);
        // Remeasure() compares this with the current width to see whether the lines still hold.
        // While it is unset, the next pass lays out everything.
        m_lineWidth = GetMaxWidth(true);
        if (IsPictureBlock()) AlignPicture();
    }
    UpdateSize();
    m_fReCalc = true;
}

void ZQCBlock::ClearReCalc()
{
    const LayoutLock lock;
    m_fReCalc = false;
    for (const auto& child : m_vecChildren) {
        child->ClearReCalc();
        // An empty rect also marks the child as not placed, so the focus searches pass it over
        // until it is laid out again.
        child->SetItemRect(0, 0, 0, 0);
    }
    m_paragraphs.Clear();
    m_naturalWidths.clear();
    m_lineWidth.reset();
    m_fittedWidth.reset();
    m_nLineHeight = 0;
}

// The paragraphs cover the children placed so far, so a later call goes on after them. The result
// tells whether all children are placed.
bool ZQCBlock::LayoutLines(HDC hdc, int limit)
{
    const TEXTMETRIC metrics = GetTextMetrics(hdc);
    m_nLineHeight = metrics.tmAscent + metrics.tmDescent + metrics.tmExternalLeading;

    const auto continuesParagraph = [this](int index) {
        return index < GetChildCount() && !StartsLine(*m_vecChildren[index]);
    };
    // A page that is still arriving may have had its last paragraph lengthened, and the last pass may have
    // stopped in it. It goes on from its last line.
    std::optional<OpenParagraph> open;
    // With children 0 to 4 placed, a child 5 that does not start a line belongs to the last
    // paragraph, which is then continued instead of a new one being begun.
    if (!m_paragraphs.IsEmpty() && continuesParagraph(m_paragraphs.GetChildCount()))
        open = m_paragraphs.ReopenLast();

    LineFlow flow(*this, hdc);
    while (m_paragraphs.GetChildCount() < GetChildCount()) {
        const int begin = m_paragraphs.GetChildCount();
        // The first child is taken whether or not it starts a line.
        ChildRange children{begin, open ? open->paragraph.children.end : begin + 1};
        while (continuesParagraph(children.end))
            ++children.end;
        const int y = m_paragraphs.IsEmpty() ? m_style.nMargin + m_nMarginTop : m_paragraphs.Last().endY;
        const Paragraph paragraph =
            open ? flow.ContinueParagraph(*std::exchange(open, std::nullopt), children.end, limit)
                 : flow.SetParagraph(children, y, limit);
        m_paragraphs.Append(paragraph, flow.TakeOpenLine());
        // The paragraph that crosses the limit is kept and nothing after it is begun. The second
        // test catches a paragraph that the flow left before its last child.
        if (paragraph.lastBottom > limit || paragraph.children.end < children.end) break;
    }
    return m_paragraphs.GetChildCount() == GetChildCount();
}

/// A box of a fixed size that holds a picture, with or without a caption.
bool ZQCBlock::IsPictureBlock() const
{
    return m_nFixedHeight > 0 && (GetChildCount() == 1 || GetChildCount() == 2) &&
           m_vecChildren.front()->Is(ObjectType::CtrlImage);
}

void ZQCBlock::AlignPicture()
{
    if (GetRequestedWidth() <= 0) return;
    ZQCObject& picture = *m_vecChildren.front();
    ZQCObject* caption = GetChild(1);

    // In a box of 200 with margins of 10 above and below, a picture of 120 leaves 60: it moves
    // down by 30 for the middle and by 60 for the bottom. If nothing is left, it stays where the
    // flow put it.
    int spare = m_nFixedHeight - m_nMarginTop - m_nMarginBottom - picture.GetItemRect().Height();
    if (caption) spare -= caption->GetItemRect().Height() + Scale(1) + GetSpacing();

    int distance = 0;
    if (m_nAlign & Align::Top) {
        if (!caption) distance = -picture.GetItemRect().top;
    } else if (spare > 0) {
        distance = m_nAlign & Align::Middle ? spare / 2 : spare;
    }
    for (const auto& child : m_vecChildren)
        MoveDown(*child, distance);
    // The recorded lines must move with the children, or they would no longer match their
    // positions.
    m_paragraphs.Shift(distance);
}

int ZQCBlock::GetFlowHeight() const
{
    return m_paragraphs.IsEmpty() ? 0 : m_paragraphs.Last().lastBottom - m_style.nMargin - m_nMarginTop;
}

int ZQCBlock::GetCollapsedHeight() const
{
    return m_paragraphs.IsEmpty() ? 0 : m_paragraphs[0].tallestLine;
}

void ZQCBlock::UpdateSize()
{
    const int borders = 2 * m_style.nMargin;
    const int requested = GetRequestedWidth();
    int width = 0;
    if (requested == kAutomatic)
        width = GetContentWidth();
    else
        width = borders + (requested < 0 ? GetPercentOf(GetMaxWidth(false)) : GetMaxWidth(false));

    const bool automatic = m_nFixedHeight == kAutomatic;
    int height = automatic ? GetFlowHeight() : m_nFixedHeight;
    if (IsCollapsed()) height = GetCollapsedHeight();
    // The margins are added to an automatic height only. A flow of 100 with margins of 5 and
    // borders of 2 gives 114, while a fixed height of 100 gives 104.
    height += borders + (automatic ? m_nMarginTop + m_nMarginBottom : 0);

    // A hidden section keeps its width but takes up no height.
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, width, IsHiddenSection() ? 0 : height);
}

// Late changes

void ZQCBlock::AdjustPos(ZQCObject* changed)
{
    if (!changed) return;
    const ZQCTraceScope trace("ZQCBlock::AdjustPos");
    DebugPrint("pObj: %08X\n", ToParam(changed));

    const LayoutLock lock;
    m_naturalWidths.clear();
    // This is set before the call goes up, because the measuring comes back down to this block
    // before that call returns. A change of the block's own size, as in Toggle(), names no child
    // to reflow.
    if (changed != this) m_pAdjustChild = changed;
    if (ZQCBlock* parent = GetParentBlock()) {
        parent->AdjustPos(this);
    } else {
        MeasuringDC dc(m_nFontCode);
        AdjustPos(&dc);
    }
    // Nobody came to measure, because the layout has yet to get here. When it does, it must look inside.
    if (std::exchange(m_pAdjustChild, nullptr)) m_lineWidth.reset();
}

void ZQCBlock::AdjustPos(ZQCObject* changed, int growth)
{
    DebugPrint("pObj: %08X, nAdjust: %d\n", ToParam(changed), growth);
    // The amount of growth only decides whether there is anything to do, since the new size is
    // measured afresh.
    if (changed && growth != 0 && !changed->IsHidden()) AdjustPos(changed);
}

int ZQCBlock::AdjustPos(HDC hdc)
{
    const LayoutLock lock;
    const int oldHeight = m_rcItem.Height();
    Remeasure(hdc);
    const int growth = m_rcItem.Height() - oldHeight;
    DebugPrint("nAdjust: %d\n", growth);
    return growth;
}

/// Brings the lines and the size up to date with as little work as will do.
void ZQCBlock::Remeasure(HDC hdc)
{
    // A picture block is always laid out in full, since AlignPicture() has to start from unshifted
    // positions. An unset m_lineWidth differs from every width, so resetting it is enough to force
    // a full pass.
    if (!m_fReCalc || !ShowsLines() || IsPictureBlock() || m_lineWidth != GetMaxWidth(true)) {
        ReCalc(hdc, false);
        return;
    }
    if (const ZQCObject* changed = std::exchange(m_pAdjustChild, nullptr)) ReflowParagraph(hdc, changed);
    UpdateSize();
}

void ZQCBlock::ReflowParagraph(HDC hdc, const ZQCObject* child)
{
    const std::optional<int> index = m_paragraphs.Find(IndexOf(child));
    // A child that is in no paragraph yet has no lines to bring up to date.
    if (!index) return;

    const Paragraph old = m_paragraphs[*index];
    const int distance =
        m_paragraphs.Replace(*index, LineFlow(*this, hdc).SetParagraph(old.children, old.startY));
    if (distance == 0) return;
    // Only children already placed after this paragraph move: if it grows from 40 to 60, they go
    // down by 20.
    for (int later = old.children.end; later < m_paragraphs.GetChildCount(); ++later)
        MoveDown(*m_vecChildren[later], distance);
}

void ZQCBlock::MarkStale()
{
    m_naturalWidths.clear();
    // The walk up ends at a block whose width is already unset, so repeated calls do not climb
    // through the same ancestors again.
    if (!std::exchange(m_lineWidth, std::nullopt)) return;
    if (ZQCBlock* parent = GetParentBlock()) parent->OnChildStale(*this);
}

void ZQCBlock::OnChildStale(ZQCBlock& /*child*/)
{
    MarkStale();
}
