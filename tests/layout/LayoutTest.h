/*
 * Gives the layout tests a frame on a page, helpers that fill blocks with children of known size,
 * and two ways to lay them out. LayOut() measures a block directly, without page or display;
 * Show() finishes the fixture's frame, redraws and runs the display. Box counts measuring,
 * painting and clicks, and CollectRects() flattens a laid-out tree so that two trees can be
 * compared with one expectation.
 */
#pragma once

#include "controls/text/CtrlTextEx.h"
#include "foundation/Options.h"
#include "layout/Frame.h"
#include "layout/MeasuringDC.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"

#include <gmock/gmock.h>

inline void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

/// A control of a given size that counts what is done to it.
class Box : public ZQCObject {
public:
    Box(int width, int height, ObjectType type = ObjectType::Object) : ZQCObject(type), size{width, height} {}

    // The size is set before the base class runs. A filler takes m_nMaxWidth, so the parent must
    // have put the room left on the line there first.
    void ReCalc(HDC hdc, bool force) override
    {
        ++measured;
        SetItemRect(m_rcItem.left, m_rcItem.top, m_fFillLine ? m_nMaxWidth : size.cx, size.cy);
        ZQCObject::ReCalc(hdc, force);
    }
    void Paint(HDC) override { ++painted; }
    void OnLButtonUp(int x, int y) override
    {
        if (HitTest(x, y)) ++clicked;
        ZQCObject::OnLButtonUp(x, y);
    }

    /// What a picture does when it arrives.
    void Resize(int width, int height)
    {
        // Size and position change under one lock, so a layout that takes the same lock cannot see
        // the new size with the old positions. The box must already have a parent.
        const LayoutLock lock;
        size = {width, height};
        GetParent()->AdjustPos(this);
    }

    SIZE size;
    int measured = 0;
    int painted = 0;
    int clicked = 0;
};

enum class Flow { NewLine, Inline };

// The flow is set before Append(), so the parent sees it on arrival. The parent owns the child,
// and the reference ends when its content is cleared.
template <typename T>
T& Add(ZQCBlock& parent, std::unique_ptr<T> child, Flow flow = Flow::NewLine)
{
    child->m_fInline = flow == Flow::Inline;
    return *parent.Append(std::move(child));
}

inline Box& AddBox(ZQCBlock& parent, int width, int height, Flow flow = Flow::NewLine)
{
    return Add(parent, std::make_unique<Box>(width, height), flow);
}

// One character is repeated, so a run's width is its length times the width of that character.
inline ZQCCtrlTextEx& AddText(ZQCBlock& parent, int characters, Flow flow = Flow::NewLine)
{
    return Add(parent, std::make_unique<ZQCCtrlTextEx>(std::u16string(characters, u'塔')), flow);
}

inline ZQCBlock& AddBlock(ZQCBlock& parent, int width = ZQCBlock::kFullWidth, Flow flow = Flow::NewLine)
{
    ZQCBlock& block = Add(parent, std::make_unique<ZQCBlock>(), flow);
    block.m_nMaxWidth = width;
    return block;
}

struct Section {
    ZQCBlock& header;
    ZQCBlock& body;
};

inline Section AddSection(ZQCBlock& parent, bool shown)
{
    // Braced initialisers are evaluated from left to right, which puts the header above the body.
    const Section section{AddBlock(parent), AddBlock(parent)};
    section.header.SetBlockType(BlockType::Header);
    section.header.m_pSection = &section.body;
    section.header.SetCheckState(shown);
    AddText(section.header, 2);
    section.body.m_fHideable = true;
    section.body.SetCheckState(shown);
    return section;
}

inline void LayOut(ZQCBlock& block)
{
    MeasuringDC dc(kFontContent);
    block.ReCalc(&dc, false);
}

/// The rectangle of everything below a block, line pieces included.
inline std::vector<RECT> CollectRects(const ZQCBlock& block)
{
    // The recursion below takes the lock again while it is held, so the lock has to be re-entrant.
    const LayoutLock lock;
    std::vector<RECT> rects;
    for (int index = 0; ZQCObject* child = block.GetChild(index); ++index) {
        rects.push_back(child->GetItemRect());
        if (const auto* run = dynamic_cast<ZQCCtrlTextEx*>(child)) {
            for (const auto& piece : run->GetPieces())
                rects.push_back(piece.rect);
        } else if (const ZQCBlock* nested = AsPlainBlock(child)) {
            std::ranges::copy(CollectRects(*nested), std::back_inserter(rects));
        }
    }
    return rects;
}

/// A page whose focused child is a frame of 240 x 300 with margins of 5 above and below and 10 between lines.
class LayoutTest : public UiTest {
protected:
    static constexpr int kViewHeight = 300;
    static constexpr int kSpacing = 10;

    explicit LayoutTest(DeviceKind kind = DeviceKind::Touch)
        : UiTest(kind), frame(*page->AddChild(std::make_unique<ZQCFrame>()))
    {
        // The options are a singleton that tests change, so the spacing is set anew for each test
        // before anything is laid out.
        ZQCOptions::GetInstance().m_nLineSpace = kSpacing;
        frame.SetFont(kFontContent);
        frame.Move(0, 0, Scale(240), Scale(kViewHeight));
        page->SetFocusObj(&frame);
    }

    /// Lays the frame out to its end and paints it.
    void Show()
    {
        frame.FinishCalc();
        ZQCWindowMgr::Redraw();
        ASSERT_TRUE(display.Run());
    }

    void Press(int key, int times = 1)
    {
        for (int time = 0; time < times; ++time)
            display.Key(key);
        ASSERT_TRUE(display.Run());
    }

    std::vector<Box*> AddRows(int count, int height)
    {
        std::vector<Box*> rows;
        while (Count(rows) < count)
            rows.push_back(&AddBox(frame, 100, height));
        return rows;
    }

    ZQCFrame& frame;
};
