// Searches, selections and look-ups, which a block only passes on to its children.

#include "controls/text/CtrlTextEx.h"
#include "layout/Block.h"

// Hidden sections and hidden children are counted too, unlike in StepMatch. The same `first`
// passes through the children in order.
int ZQCBlock::FindText(std::u16string_view text, ZQCTextMatch*& first)
{
    int count = 0;
    for (const auto& child : m_vecChildren)
        count += child->FindText(text, first);
    return count;
}

ZQCTextMatch* ZQCBlock::GetNextLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    return StepMatch(Direction::Down, current, first);
}

ZQCTextMatch* ZQCBlock::GetPrevLink(ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    return StepMatch(Direction::Up, current, first);
}

ZQCTextMatch* ZQCBlock::StepMatch(Direction direction, ZQCTextMatch*& current, ZQCTextMatch*& first)
{
    if (IsHiddenSection()) return nullptr;
    const bool forward = direction == Direction::Down;
    ZQCTextMatch* match = nullptr;
    // The walk ends when GetChild returns null, past the last child or before the first.
    for (int index = FirstIndex(direction); ZQCObject* child = GetChild(index); index += forward ? 1 : -1) {
        if (child->IsHidden()) continue;
        match = forward ? child->GetNextLink(current, first) : child->GetPrevLink(current, first);
        // A match ends the walk only once `current` is set as well. Until then the next visible
        // child's result replaces it, even with null, so the result is that of the last child
        // asked.
        if (match && current) break;
    }
    return match;
}

void ZQCBlock::ClearSelection(bool withChildren)
{
    ZQCObject::ClearSelection(withChildren);
    if (!withChildren) return;
    for (const auto& child : m_vecChildren)
        child->ClearSelection(true);
}

bool ZQCBlock::HasSelText() const
{
    // Skips the same hidden parts as GetSelText, so the two agree on which children count.
    return !IsHiddenSection() && std::ranges::any_of(m_vecChildren, [](const auto& child) {
        return !child->IsHidden() && child->HasSelText();
    });
}

void ZQCBlock::GetSelText(std::u16string& text) const
{
    if (IsHiddenSection()) return;
    for (const auto& child : m_vecChildren) {
        if (!child->IsHidden()) child->GetSelText(text);
    }
}

void ZQCBlock::CollectText(std::u16string& text, bool visibleOnly) const
{
    for (const auto& child : m_vecChildren) {
        // A hidden section fails this test and is no text run either, so it adds nothing, whatever
        // `visibleOnly` says. That flag is applied by the runs.
        if (const ZQCBlock* block = AsPlainBlock(child.get()); block && !block->IsHiddenSection())
            block->CollectText(text, visibleOnly);
        else if (child->Is(ObjectType::CtrlTextEx))
            static_cast<const ZQCCtrlTextEx&>(*child).AppendText(text, visibleOnly);
    }
}

ZQCObject* ZQCBlock::FindAnchor(std::u16string_view name)
{
    // The first child in order that finds the name wins, and later ones are not asked.
    for (const auto& child : m_vecChildren) {
        if (ZQCObject* anchor = child->FindAnchor(name)) return anchor;
    }
    return nullptr;
}

ZQCObject* ZQCBlock::FindByName(std::u16string_view name)
{
    // The block itself comes before its children, so of two equal names the outer one is found. An
    // empty name matches a block that has none.
    if (m_strName == name) return this;
    for (const auto& child : m_vecChildren) {
        if (ZQCObject* named = child->FindByName(name)) return named;
    }
    return nullptr;
}
