#pragma once

#include "platform/Types.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

/// The children from index `begin` up to, but without, index `end`.
struct ChildRange {
    int begin = 0;
    int end = 0;

    bool operator==(const ChildRange&) const = default;
};

/// What the line flow made of one paragraph. Positions are in the block's coordinates.
struct Paragraph {
    ChildRange children;
    int startY = 0;      ///< Where the flow stood before the paragraph.
    int endY = 0;        ///< Where it stands afterwards, below the gap that follows.
    int top = 0;         ///< Of the highest child, which may have been pulled up above `startY`.
    int bottom = 0;      ///< Of the lowest child.
    int lastBottom = 0;  ///< Of the last child; the content ends there if the paragraph is the last.
    int width = 0;       ///< Of the widest line.
    int tallestLine = 0; ///< What a collapsed block shows of its first paragraph.

    bool operator==(const Paragraph&) const = default;
};

/// How far up and down some children reach.
struct VerticalExtent {
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();

    void Add(const RECT& rect)
    {
        top = std::min(top, rect.top);
        bottom = std::max(bottom, rect.bottom);
    }

    /// Moved down by `distance`. One that holds nothing stays so.
    VerticalExtent Offset(int distance) const
    {
        return top > bottom ? *this : VerticalExtent{top + distance, bottom + distance};
    }
};

class ZQCObject;

/// The last line of a paragraph as the line flow held it before ending it: a paragraph that grows, as one
/// that arrives does, or one that the flow stopped in, goes on from there rather than from its start.
/// Heights count from the paragraph's `startY`, so that the line moves with its paragraph.
struct OpenLine {
    struct Item {
        ZQCObject* object = nullptr;
        SIZE size;
        int blank = 0; ///< Left free before it.
    };

    std::vector<Item> items;
    int y = 0; ///< The line's top.
    int lineWidth = 0;
    int lineHeight = 0;
    int lineAlign = 0;
    /// The index of the line's first child. The paragraph's children before it are placed for good, and
    /// reach as far as `placed`.
    int lineBegin = 0;
    VerticalExtent placed;
};

/// A paragraph that the flow goes on with, from the end of its children.
struct OpenParagraph {
    Paragraph paragraph;
    OpenLine line;
};

/// The paragraphs of a block that are laid out so far, in order and without gaps.
class ParagraphList {
public:
    bool IsEmpty() const { return m_entries.empty(); }
    int GetCount() const { return Count(m_entries); }
    const Paragraph& operator[](int index) const { return m_entries[index].paragraph; }
    const Paragraph& Last() const { return m_entries.back().paragraph; }

    /// How many of the block's children the paragraphs cover.
    int GetChildCount() const { return IsEmpty() ? 0 : Last().children.end; }
    int GetWidth() const;

    /// The index of the paragraph that holds a child.
    std::optional<int> Find(int child) const;
    /// A range that holds every child that touches the band from `top` to `bottom`, and few others.
    ChildRange GetChildrenBetween(int top, int bottom) const;

    /// Only the last paragraph can go on, so only it keeps its open line.
    void Append(const Paragraph& paragraph, std::optional<OpenLine> openLine = std::nullopt);
    /// Removes the last paragraph, which is to be set further: from its open line, when it has kept one.
    std::optional<OpenParagraph> ReopenLast();
    /// Takes a paragraph that was set again, moves the later ones, and returns by how much. The open line of
    /// the paragraph that it replaces goes with it.
    int Replace(int index, const Paragraph& paragraph);
    /// Moves every paragraph down.
    void Shift(int distance) { ShiftFrom(0, distance); }
    void Clear();

private:
    /// Paragraphs can overlap, so it is the reach that is sorted and searched.
    struct Entry {
        Paragraph paragraph;
        int reachBefore = 0; ///< The lowest bottom of all the paragraphs before.
        /// As the flow left it; the entry of a paragraph that has been changed since has none.
        std::optional<OpenLine> openLine;

        int Reach() const { return std::max(reachBefore, paragraph.bottom); }
    };

    void ShiftFrom(int first, int distance);
    void UpdateReach(int index);

    std::vector<Entry> m_entries;
    int m_overlap = 0; ///< No paragraph begins further than this above its `reachBefore`.
};
