#pragma once

#include "layout/ParagraphList.h"

#include <limits>

class ZQCBlock;
class ZQCCtrlTextEx;
class ZQCObject;

/// Whether a child begins a paragraph. A hidden one never does.
bool StartsLine(const ZQCObject& child);

/// Measures a block's children and sets them in lines, one paragraph at a time. See README.md.
class LineFlow {
public:
    LineFlow(const ZQCBlock& block, HDC hdc);

    /// Sets a paragraph below `y`, whether or not it has been set before. Once a child has taken the flow
    /// below `limit` it stops, and leaves the rest of the paragraph to ContinueParagraph.
    Paragraph SetParagraph(ChildRange children, int y, int limit = kNoLimit);
    /// Sets the children after an open line, up to `end`, just as SetParagraph would have set them.
    Paragraph ContinueParagraph(OpenParagraph open, int end, int limit = kNoLimit);
    /// The last line of the paragraph just set, as it stood before the paragraph was ended.
    OpenLine TakeOpenLine() { return std::move(m_openLine); }

private:
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    /// Something on the current line that waits for the line's end to be placed.
    using Item = OpenLine::Item;

    /// Which of the built-in marks stand in the middle of a line rather than on its bottom.
    enum class CentredMarks { None, Bullets, BulletsAndIcons };

    Paragraph FlowChildren(int end, int limit);
    void AddRun(ZQCCtrlTextEx& run);
    void AddBox(ZQCObject& box);
    SIZE MeasureBox(ZQCObject& box) const;
    void SplitRun(ZQCCtrlTextEx& run, int height, int blank);
    void LiftRules();
    void AlignFirstLine(ZQCCtrlTextEx& run, int runTop, int blank);

    int GetRoom() const { return m_width - m_lineWidth; }
    int GetPullUp(int index) const;
    bool IsBlankLine(const ZQCObject& last) const;
    int GetLineGap(const ZQCObject& last) const;
    int GetParagraphGap(ZQCObject& last) const;
    int GetGapAfter(const ZQCBlock& block) const;
    int GetAlignedLeft(int width) const;

    void StartLine();
    void Push(ZQCObject& object, SIZE size, int blank = 0);
    void RaiseLine(int height);
    void EndLine(CentredMarks marks, int gap);
    void PlaceItems(int x, CentredMarks marks) const;

    const ZQCBlock& m_block;
    HDC m_hdc;
    const int m_left;
    const int m_width;
    const int m_spacing;

    Paragraph m_paragraph;
    std::vector<Item> m_items;
    int m_y = 0; ///< The top of the current line.
    int m_lineWidth = 0;
    int m_lineHeight = 0;
    int m_lineAlign = 0;
    int m_lineBegin = 0; ///< The index of the current line's first child.
    int m_placedEnd = 0; ///< `m_placed` holds the paragraph's children before this index.
    VerticalExtent m_placed;
    OpenLine m_openLine;
};
