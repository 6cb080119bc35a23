#include "layout/LineFlow.h"

#include "controls/CtrlImage.h"
#include "controls/text/CtrlTextEx.h"
#include "layout/Block.h"
#include "ui/BuiltinImages.h"
#include "ui/Geometry.h"

namespace {

bool IsLinkRun(const ZQCObject& object)
{
    return object.Is(ObjectType::CtrlTextEx) && static_cast<const ZQCCtrlTextEx&>(object).m_fLink;
}

bool Shows(const ZQCObject& object, const std::shared_ptr<ZQCImage>& picture)
{
    return picture && object.Is(ObjectType::CtrlImage) &&
           static_cast<const ZQCCtrlImage&>(object).GetPicture() == picture;
}

} // namespace

bool StartsLine(const ZQCObject& child)
{
    return !child.m_fInline && !child.IsHidden();
}

LineFlow::LineFlow(const ZQCBlock& block, HDC hdc)
    : m_block(block),
      m_hdc(hdc),
      m_left(block.m_style.nMargin + block.m_nMarginLeft),
      m_width(block.GetMaxWidth(true)),
      m_spacing(block.GetSpacing())
{
}

Paragraph LineFlow::SetParagraph(ChildRange children, int y, int limit)
{
    m_paragraph = {.children = {children.begin, children.begin}, .startY = y};
    m_y = y;
    m_lineAlign = m_block.GetChild(children.begin)->m_nAlign;
    m_lineBegin = m_placedEnd = children.begin;
    m_placed = {};
    return FlowChildren(children.end, limit);
}

Paragraph LineFlow::ContinueParagraph(OpenParagraph open, int end, int limit)
{
    m_paragraph = open.paragraph;
    OpenLine& line = open.line;
    m_items = std::move(line.items);
    m_y = m_paragraph.startY + line.y;
    m_lineWidth = line.lineWidth;
    m_lineHeight = line.lineHeight;
    m_lineAlign = line.lineAlign;
    m_lineBegin = m_placedEnd = line.lineBegin;
    m_placed = line.placed.Offset(m_paragraph.startY);
    return FlowChildren(end, limit);
}

Paragraph LineFlow::FlowChildren(int end, int limit)
{
    ChildRange& children = m_paragraph.children;
    for (const int first = children.end; children.end < end && (children.end == first || m_y <= limit);
         ++children.end) {
        const int index = children.end;
        ZQCObject& child = *m_block.GetChild(index);
        if (child.Is(ObjectType::CtrlTextEx)) {
            AddRun(static_cast<ZQCCtrlTextEx&>(child));
        } else {
            m_y -= GetPullUp(index);
            AddBox(child);
        }
    }
    // Only the open line can still move, so a paragraph that goes on need not look at what is above it again.
    for (; m_placedEnd < m_lineBegin; ++m_placedEnd)
        m_placed.Add(m_block.GetChild(m_placedEnd)->GetItemRect());
    const int startY = m_paragraph.startY;
    m_openLine = {
        m_items, m_y - startY, m_lineWidth, m_lineHeight, m_lineAlign, m_lineBegin, m_placed.Offset(-startY)};

    ZQCObject& last = *m_block.GetChild(children.end - 1);
    EndLine(m_lineAlign & (Align::Centre | Align::Right) ? CentredMarks::None : CentredMarks::Bullets,
            GetParagraphGap(last));

    VerticalExtent extent = m_placed;
    for (int index = m_lineBegin; index < children.end; ++index)
        extent.Add(m_block.GetChild(index)->GetItemRect());
    m_paragraph.endY = m_y;
    m_paragraph.top = extent.top;
    m_paragraph.bottom = extent.bottom;
    m_paragraph.lastBottom = last.GetItemRect().bottom;
    return m_paragraph;
}

// Anything but text

void LineFlow::AddBox(ZQCObject& box)
{
    const SIZE size = MeasureBox(box);
    if (size.cx > GetRoom()) {
        m_paragraph.width = m_width;
        EndLine(CentredMarks::None, GetLineGap(box));
    }
    Push(box, size);
}

SIZE LineFlow::MeasureBox(ZQCObject& box) const
{
    if (box.m_fFillLine) box.m_nMaxWidth = GetRoom();
    if (ZQCBlock* block = AsPlainBlock(&box)) {
        block->FitInto(m_hdc, GetRoom(), m_width);
    } else {
        if (box.NeedReCalc()) box.ClearReCalc();
        box.ReCalc(m_hdc, false);
    }
    return {std::min(box.GetItemRect().Width(), m_width), box.GetItemRect().Height()};
}

// Text

void LineFlow::AddRun(ZQCCtrlTextEx& run)
{
    run.ReCalc(m_hdc, false);
    run.DeleteLinePieces();
    const SIZE size = run.Measure();
    // Only what stands before the run on its line can want a word space between them.
    int blank = run.m_fBlankBefore && m_lineWidth > 0 ? run.GetBlankWidth() : 0;

    // In a row of links each stays whole, so that it is clear where one ends.
    if (size.cx + blank > GetRoom() && run.m_fLink && !m_items.empty() && IsLinkRun(*m_items.back().object)) {
        EndLine(CentredMarks::None, GetLineGap(*m_items.back().object));
        m_lineAlign = run.m_nAlign;
        blank = 0;
    }
    if (size.cx + blank > GetRoom()) {
        m_paragraph.width = m_width;
        LiftRules();
        if (m_lineWidth == 0) blank = 0;
    }
    if (size.cx + blank > GetRoom())
        SplitRun(run, size.cy, blank);
    else
        Push(run, size, blank);
}

/// A rule that leaves the text after it no room goes above the line instead.
void LineFlow::LiftRules()
{
    const auto isRule = [](const Item& item) { return item.object->Is(ObjectType::CtrlLine); };
    int x = m_left;
    for (const Item& item : m_items) {
        x += item.blank;
        if (isRule(item)) {
            item.object->SetItemRect(x, m_y - item.size.cy, item.size.cx, item.size.cy);
            m_lineWidth -= item.blank + item.size.cx;
        } else {
            x += item.size.cx;
        }
    }
    std::erase_if(m_items, isRule);
}

/// Ends the line with as much of the run as fits; the run's last piece begins the line that goes on.
void LineFlow::SplitRun(ZQCCtrlTextEx& run, int height, int blank)
{
    RaiseLine(height);
    const int runTop = m_y + m_lineHeight - height;
    run.m_nWrapLeft = m_left;
    run.m_nWrapRight = m_left + m_width;
    run.SetItemRect(m_left + m_lineWidth + blank, runTop, std::max(0, GetRoom() - blank), height);
    run.LayoutText(m_lineAlign);
    AlignFirstLine(run, runTop, blank);

    StartLine();
    m_y = run.GetItemRect().bottom - height;
    Push(run, {std::min(run.GetItemRect().Width(), m_width), height});
}

void LineFlow::AlignFirstLine(ZQCCtrlTextEx& run, int runTop, int blank)
{
    if (!(m_lineAlign & (Align::Centre | Align::Right))) {
        PlaceItems(m_left, CentredMarks::BulletsAndIcons);
        return;
    }
    RECT& firstPiece = run.GetFirstLineRect();
    const bool sharesLine = firstPiece.top == runTop;
    const int x = GetAlignedLeft(m_lineWidth + (sharesLine ? blank + firstPiece.Width() : 0));
    PlaceItems(x, CentredMarks::None);
    if (sharesLine) firstPiece = firstPiece.Offset(x + m_lineWidth + blank - firstPiece.left, 0);
}

// Gaps

/// How much of the gap above it a child takes back.
int LineFlow::GetPullUp(int index) const
{
    ZQCObject& child = *m_block.GetChild(index);
    if (const ZQCBlock* block = AsPlainBlock(&child)) {
        const ZQCBlock* previous = AsPlainBlock(m_block.GetChild(index - 1));
        if (block->m_fCollapsible && previous && previous->m_fCollapsible) return m_spacing;
        if (block->m_fHideable) return previous ? GetGapAfter(*previous) : m_spacing;
    }
    return child.m_fLineSpace ? 0 : m_spacing;
}

/// A line of nothing but anchors and the like leaves no gap.
bool LineFlow::IsBlankLine(const ZQCObject& last) const
{
    return m_lineHeight == 0 && last.IsHidden();
}

int LineFlow::GetLineGap(const ZQCObject& last) const
{
    return IsBlankLine(last) ? 0 : m_spacing;
}

int LineFlow::GetParagraphGap(ZQCObject& last) const
{
    if (IsBlankLine(last)) return 0;
    const ZQCBlock* block = AsPlainBlock(&last);
    return block ? GetGapAfter(*block) : m_spacing;
}

int LineFlow::GetGapAfter(const ZQCBlock& block) const
{
    if (block.m_fHideable) return 0;
    return block.m_nGapAfter >= 0 ? block.m_nGapAfter : m_spacing;
}

// Lines

void LineFlow::StartLine()
{
    m_items.clear();
    m_lineWidth = 0;
    m_lineHeight = 0;
}

void LineFlow::Push(ZQCObject& object, SIZE size, int blank)
{
    if (m_items.empty()) m_lineBegin = m_paragraph.children.end;
    m_items.push_back({&object, size, blank});
    m_lineWidth += blank + size.cx;
    m_paragraph.width = std::max(m_paragraph.width, m_lineWidth);
    RaiseLine(size.cy);
}

void LineFlow::RaiseLine(int height)
{
    m_lineHeight = std::max(m_lineHeight, height);
    m_paragraph.tallestLine = std::max(m_paragraph.tallestLine, m_lineHeight);
}

void LineFlow::EndLine(CentredMarks marks, int gap)
{
    PlaceItems(GetAlignedLeft(m_lineWidth), marks);
    m_y += m_lineHeight + gap;
    StartLine();
}

int LineFlow::GetAlignedLeft(int width) const
{
    return AlignedLeft(m_left, m_width, width, m_lineAlign);
}

void LineFlow::PlaceItems(int x, CentredMarks marks) const
{
    for (const auto& [object, size, blank] : m_items) {
        x += blank;
        const bool centred = (marks != CentredMarks::None && Shows(*object, g_pImgForum)) ||
                             (marks == CentredMarks::BulletsAndIcons && Shows(*object, g_pImgForumAttach));
        const int y = centred ? m_y + m_lineHeight / 2 - size.cy / 2 : m_y + m_lineHeight - size.cy;
        object->SetItemRect(x, y, size.cx, size.cy);
        x += size.cx;
    }
}
