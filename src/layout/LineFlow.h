#pragma once

#include "layout/ParagraphList.h"

class ZQCBlock;
class ZQCCtrlTextEx;
class ZQCObject;

/// Whether a child begins a paragraph. A hidden one never does.
bool StartsLine(const ZQCObject& child);

/// Measures a block's children and sets them in lines, one paragraph at a time. See README.md.
class LineFlow {
public:
    LineFlow(const ZQCBlock& block, HDC hdc);

    /// Sets a paragraph below `y`, whether or not it has been set before.
    Paragraph SetParagraph(ChildRange children, int y);

private:
    /// Something on the current line that waits for the line's end to be placed.
    struct Item {
        ZQCObject* object = nullptr;
        SIZE size;
        int blank = 0; ///< Left free before it.
    };

    /// Which of the built-in marks stand in the middle of a line rather than on its bottom.
    enum class CentredMarks { None, Bullets, BulletsAndIcons };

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
};
