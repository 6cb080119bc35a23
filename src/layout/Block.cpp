/*
 * Keeps a block's children and what depends on their order, and finds those that lie in a given
 * area. Focus and pen are indexes into the child list and paragraphs yield ranges of it, so
 * whatever shifts or empties the list must mend them in the same step. Each change to the list
 * also adjusts the footprint. Searches by position let the paragraphs narrow the range first, then
 * test the children left in it.
 */
#include "layout/Block.h"

#include "foundation/Options.h"
#include "layout/BlockPainter.h"
#include "layout/Container.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"

#include <utility>

BlockRef::BlockRef(ZQCBlock* block)
{
    if (!block) return;
    // The first reference creates the shared pointer that all later ones watch. Its deleter does
    // nothing, because the block is owned elsewhere.
    if (!block->m_self) block->m_self.reset(block, [](ZQCBlock*) {});
    m_block = block->m_self;
}

ZQCBlock::ZQCBlock(ObjectType type) : ZQCObject(type)
{
    ZQCWindowMgr::RegisterObject(this);
    m_nFootprint += sizeof(ZQCBlock) - sizeof(ZQCObject);
}

ZQCBlock::~ZQCBlock()
{
    // From the last child to the first: the heap takes memory back fastest in the reverse order of its
    // allocation, and a long page frees its children by the ten thousand.
    while (!m_vecChildren.empty())
        m_vecChildren.pop_back();
}

void ZQCBlock::OnRemoved()
{
    // Letting go of the only lasting shared pointer turns every BlockRef to this block null,
    // though the object may live on for a while.
    m_self.reset();
    m_pInlineHook.reset();
    for (const auto& child : m_vecChildren)
        child->OnRemoved();
    ZQCObject::OnRemoved();
}

int ZQCBlock::AddChild(std::unique_ptr<ZQCObject> child, ChildOrder order)
{
    if (!child) return kNoChild;
    const LayoutLock lock;
    if (m_fCollapsible) child->m_fInCollapsible = true;
    if (child->m_nFontCode == 0) child->m_nFontCode = m_nFontCode;
    child->SetParent(this);
    MarkStale();
    // Both are read before the child is moved into the list, which may grow the list and leaves
    // `child` null.
    const size_t slots = m_vecChildren.capacity();
    const size_t footprint = child->GetFootprint();

    if (order == ChildOrder::Last) {
        m_vecChildren.push_back(std::move(child));
        AddFootprint(CountSlotBytes(slots) + static_cast<ptrdiff_t>(footprint));
        return GetChildCount() - 1;
    }
    m_vecChildren.insert(m_vecChildren.begin(), std::move(child));
    AddFootprint(CountSlotBytes(slots) + static_cast<ptrdiff_t>(footprint));
    // A child put in front shifts all the others, so the paragraphs' ranges no longer fit and are
    // dropped. A focus on index 2 becomes 3 and stays on the same child.
    m_paragraphs.Clear();
    if (m_itFocus != kNoChild) ++m_itFocus;
    if (m_itPen != kNoChild) ++m_itPen;
    return 0;
}

ZQCObject* ZQCBlock::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_vecChildren[index].get() : nullptr;
}

void ZQCBlock::ClearContent()
{
    const LayoutLock lock;
    ++m_nClearings;
    m_itFocus = kNoChild;
    m_itPen = kNoChild;
    m_paragraphs.Clear();
    MarkStale();
    // Counted while the list still has its slots; after the exchange below there would be nothing
    // left to subtract.
    ptrdiff_t released = -CountSlotBytes(0);
    // The member is emptied first, so code that runs while a child is discarded finds a block
    // without children.
    for (auto& child : std::exchange(m_vecChildren, {})) {
        released -= static_cast<ptrdiff_t>(child->GetFootprint());
        ZQCWindowMgr::Discard(std::move(child));
    }
    AddFootprint(released);
}

ptrdiff_t ZQCBlock::CountSlotBytes(size_t slotsBefore) const
{
    const auto bytes = [](size_t slots) {
        return static_cast<ptrdiff_t>(slots * sizeof(std::unique_ptr<ZQCObject>));
    };
    // Growth from 4 to 8 slots gives 4 pointers' worth, and 0 when the list did not have to grow.
    return bytes(m_vecChildren.capacity()) - bytes(slotsBefore);
}

int ZQCBlock::IndexOf(const ZQCObject* child) const
{
    const auto found = std::ranges::find(m_vecChildren, child, &std::unique_ptr<ZQCObject>::get);
    return found == m_vecChildren.end() ? kNoChild : static_cast<int>(found - m_vecChildren.begin());
}

ZQCBlock* ZQCBlock::GetParentBlock() const
{
    return dynamic_cast<ZQCBlock*>(GetParent());
}

ZQCContainer* ZQCBlock::GetContainer() const
{
    // Starts at the parent, so a container that asks gets the one around it, not itself.
    for (ZQCObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (ZQCContainer* container = AsContainer(ancestor)) return container;
    }
    return nullptr;
}

void ZQCBlock::SetBlockType(BlockType type)
{
    m_nBlockType = type;
    if (type == BlockType::Header) SetMargins(Scale(25), Scale(4), 0, Scale(4));
    if (type == BlockType::Group) SetMargins(m_nMarginLeft, Scale(3), m_nMarginRight, Scale(3));
}

void ZQCBlock::SetCheckState(bool shown)
{
    m_nCheck = shown ? CheckState::Shown : CheckState::Hidden;
    // Only a section takes its interactivity from the state; a header keeps its own.
    if (m_fHideable) m_fInteractive = shown;
}

void ZQCBlock::SetShown(bool shown)
{
    const LayoutLock lock;
    SetCheckState(shown);
    m_fInteractive = shown;
    AdjustPos(this);
}

void ZQCBlock::SetMargins(int left, int top, int right, int bottom)
{
    m_nMarginLeft = left;
    m_nMarginTop = top;
    m_nMarginRight = right;
    m_nMarginBottom = bottom;
}

void ZQCBlock::SetFont(int fontCode)
{
    const LayoutLock lock;
    m_nFontCode = fontCode;
    for (const auto& child : m_vecChildren) {
        // A code of 0 means that none was chosen. A child that has one, even one taken from this
        // block earlier, keeps it.
        if (child->m_nFontCode == 0) child->m_nFontCode = fontCode;
    }
}

int ZQCBlock::GetSpacing() const
{
    return m_nSpacing == kDefaultSpacing ? ZQCOptions::GetInstance().m_nLineSpace.load() : m_nSpacing;
}

void ZQCBlock::Paint(HDC hdc)
{
    if (IsHidden() || IsHiddenSection() || m_rcItem.Height() < 1) return;
    BlockPainter(*this, hdc).Paint();
}

ChildRange ZQCBlock::GetChildrenIn(const RECT& area) const
{
    // With no paragraphs set, nothing can be ruled out, so every child is a candidate.
    if (m_paragraphs.IsEmpty()) return {0, GetChildCount()};
    // The paragraphs count from the block's own origin. For a block at 500 on the page, an area
    // from 600 to 900 asks for 100 to 400.
    const int origin = LocalToRoot({}).y;
    return m_paragraphs.GetChildrenBetween(area.top - origin, area.bottom - origin);
}

ZQCObject* ZQCBlock::FindFirstBelow(int top, int bottom) const
{
    const ChildRange range = GetChildrenIn({0, top, 0, bottom});
    for (int index = range.begin; index < range.end; ++index) {
        ZQCObject* child = m_vecChildren[index].get();
        const RECT rect = child->GetAbsRect();
        // Edges that only touch do not count: for a band from 100 to 200, a child that ends at 100
        // is passed over.
        if (child->IsHidden() || rect.Height() <= 0 || rect.bottom <= top || rect.top >= bottom) continue;
        const auto* block = dynamic_cast<const ZQCBlock*>(child);
        ZQCObject* inner = block ? block->FindFirstBelow(top, bottom) : nullptr;
        // A block in the band with no fitting child inside is itself the answer.
        return inner ? inner : child;
    }
    return nullptr;
}

int ZQCBlock::FindChildAt(POINT point) const
{
    // The point is already in the children's coordinates, so unlike in GetChildrenIn no origin is
    // taken off.
    const ChildRange range = m_paragraphs.IsEmpty() ? ChildRange{0, GetChildCount()}
                                                    : m_paragraphs.GetChildrenBetween(point.y, point.y);
    for (int index = range.begin; index < range.end; ++index) {
        const ZQCObject& child = *m_vecChildren[index];
        if (!child.IsHidden() && child.HitTest(point.x, point.y)) return index;
    }
    return kNoChild;
}

bool IsShowingIn(const ZQCObject& child, const RECT& area)
{
    if (child.IsHidden() || !child.NeedReCalc() || area.IsEmpty()) return false;
    const RECT rect = child.GetAbsRect();
    return rect.top < area.bottom && rect.bottom > area.top;
}
