/*
 * Checks how a block breaks its children into lines and paragraphs: widths, alignment, gaps, split
 * text runs and word spaces. Most tests fill a block that belongs to no page, lay it out once and
 * compare rectangles with numbers worked out by hand. The later ones use SteppedBlock, which is
 * laid out while children still arrive, and compare it with a block that got the same children
 * before a single layout. That comparison holds only if both receive equal children in the same
 * order.
 */
#include "LayoutTest.h"

inline void PrintTo(const Paragraph& paragraph, std::ostream* out)
{
    // The binding names each field, so a field added to Paragraph stops this from compiling until
    // it is printed too.
    const auto& [children, startY, endY, top, bottom, lastBottom, width, tallestLine] = paragraph;
    *out << "children " << children.begin << '-' << children.end << ", y " << startY << '-' << endY
         << ", top " << top << ", bottom " << bottom << ", last " << lastBottom << ", width " << width
         << ", tallest " << tallestLine;
}

namespace {

/// A block without margins whose lines are 200 wide and 10 apart.
class LineFlowTest : public LayoutTest {
protected:
    // The block has no parent, so its width and font have to be set here rather than come from a
    // frame.
    LineFlowTest() { SetUpBlock(block); }

    /// 200 wide, without margins, in the content's font.
    static void SetUpBlock(ZQCBlock& each)
    {
        each.m_nMaxWidth = 200;
        each.SetMargins(0, 0, 0, 0);
        each.SetFont(kFontContent);
    }

    static int CharWidth()
    {
        return ZQCFontMgr::GetInstance().GetTextExtent(kFontContent, kFontPlain, u"塔");
    }

    ZQCBlock block;
};

/// Lays out as a container's thread does, a stretch at a time.
class SteppedBlock : public ZQCBlock {
public:
    using ZQCBlock::LayoutLines;

    // Copies the records, so they can be compared after the block changes or goes away.
    std::vector<Paragraph> GetParagraphs() const
    {
        std::vector<Paragraph> paragraphs;
        for (int index = 0; index < m_paragraphs.GetCount(); ++index)
            paragraphs.push_back(m_paragraphs[index]);
        return paragraphs;
    }
};

TEST_F(LineFlowTest, SizesFollowTheRequest)
{
    // A negative width is a percentage, except -1, which fits the content; 300 is cut to the 240
    // available. The style's margin of 1 comes on top on both sides: -50 gives 120 + 2 = 122. An
    // automatic width also holds the block's own margins of 3 a side: 50 + 6 + 2 = 58. A fixed
    // height of 25 wins over the box of 40 and gives 27.
    const struct {
        int width, height;
        SIZE expected;
    } cases[] = {
        {-100, -1, {242, 48}}, {-50, -1, {122, 48}}, {300, 25, {242, 27}},
        {80, -1, {82, 48}},    {-1, -1, {58, 48}},
    };
    for (const auto& [width, height, expected] : cases) {
        ZQCBlock sized;
        sized.m_nMaxWidth = width;
        sized.m_nFixedHeight = height;
        sized.m_style.nMargin = 1;
        AddBox(sized, 50, 40);
        LayOut(sized);
        EXPECT_EQ(sized.GetItemRect().Size(), expected) << width;
    }
}

TEST_F(LineFlowTest, AlignsEachLineAsItsFirstChildAsksAndOnItsBottom)
{
    // The first two boxes take 60 + 31 = 91 of 200, which leaves 109: half of it, rounded down, is
    // 54 for the centre, and all of it for the right. The third box no longer fits and starts a
    // line at 30 + 10 = 40. The lower box of the first line stands at 30 - 10 = 20, so that both
    // end at the same bottom.
    const std::pair<int, int> cases[] = {{Align::Left, 0}, {Align::Centre, 54}, {Align::Right, 109}};
    for (const auto& [align, left] : cases) {
        block.ClearContent();
        AddBox(block, 60, 10).m_nAlign = align;
        AddBox(block, 31, 30, Flow::Inline);
        AddBox(block, 200, 5, Flow::Inline);
        LayOut(block);
        EXPECT_THAT(CollectRects(block),
                    testing::ElementsAre(RECT::At(left, 20, 60, 10), RECT::At(left + 60, 0, 31, 30),
                                         RECT::At(0, 40, 200, 5)));
    }
}

TEST_F(LineFlowTest, ASplitRunFillsTheLineAndWhatFollowsJoinsItsLastPiece)
{
    AddBox(block, 100, 40);
    // The box leaves 100, so 100 / CharWidth() characters fit beside it and the two extra ones
    // wrap. If a character were 12 wide, 8 would stay, 2 would wrap and the next box would begin
    // at 24.
    const ZQCCtrlTextEx& run = AddText(block, 100 / CharWidth() + 2, Flow::Inline);
    const Box& after = AddBox(block, 20, 5, Flow::Inline);
    LayOut(block);

    ASSERT_EQ(run.GetPieces().size(), 2U);
    const RECT first = run.GetPieces()[0].rect;
    const RECT last = run.GetPieces()[1].rect;
    EXPECT_EQ(first.left, 100);
    EXPECT_EQ(first.bottom, 40);
    EXPECT_EQ(last.left, 0);
    EXPECT_EQ(after.GetItemRect(), RECT::At(2 * CharWidth(), last.bottom - 5, 20, 5));
    EXPECT_EQ(block.GetItemRect().Height(), last.bottom);
}

TEST_F(LineFlowTest, CentresWhatStandsBeforeASplitRunWithItsFirstPiece)
{
    // The first width leaves room for one character and 6 more, so box and character are centred
    // together with 3 on each side. At 194 the 6 left hold no character, and the box is centred
    // alone, again at 3. Only in the first case does the run begin beside the box.
    for (const int width : {200 - CharWidth() - 6, 194}) {
        block.ClearContent();
        Box& box = AddBox(block, width, 10);
        box.m_nAlign = Align::Centre;
        const ZQCCtrlTextEx& run = AddText(block, 40, Flow::Inline);
        LayOut(block);
        EXPECT_EQ(box.GetItemRect().left, 3);
        if (width != 194) {
            EXPECT_EQ(run.GetPieces().front().rect.left, box.GetItemRect().right);
        }
    }
}

TEST_F(LineFlowTest, ALinkAfterALinkMovesToTheNextLineWhole)
{
    // The first link leaves about 80 of the 200. Plain text would be split there, but a link that
    // follows a link moves down whole, so it has no pieces and its item rectangle alone tells
    // where it is.
    const int characters = 120 / CharWidth();
    ZQCCtrlTextEx& first = AddText(block, characters);
    ZQCCtrlTextEx& second = AddText(block, characters, Flow::Inline);
    first.m_fLink = second.m_fLink = true;
    LayOut(block);
    EXPECT_THAT(second.GetPieces(), testing::IsEmpty());
    EXPECT_EQ(second.GetItemRect(), first.GetItemRect().Offset(0, first.GetItemRect().Height() + kSpacing));
}

TEST_F(LineFlowTest, TextStaysWithinItsBlock)
{
    // A box wider than the block must not widen the lines after it: the text still breaks at 200.
    // The nested block takes half, 100, and its right margin of 3 leaves 97.
    AddBox(block, 500, 10);
    const ZQCCtrlTextEx& afterWidePicture = AddText(block, 60);
    const ZQCCtrlTextEx& inHalf = AddText(AddBlock(block, -50), 60);
    LayOut(block);
    EXPECT_LE(afterWidePicture.GetPieces().front().rect.right, 200);
    EXPECT_LE(inHalf.GetPieces().front().rect.right, 97);
}

TEST_F(LineFlowTest, GapsBetweenParagraphs)
{
    const auto addBlock = [&]() -> ZQCBlock& {
        ZQCBlock& added = AddBlock(block);
        added.SetMargins(0, 0, 0, 0);
        AddBox(added, 10, 20);
        return added;
    };
    // Each block is 20 high. The gap of 8 replaces the usual 10, so the second starts at 20 + 8 =
    // 28. Collapsible blocks and the open section follow without a gap, and so does the block
    // after the section. The one without line spacing joins directly at 108, and the last is back
    // to the normal gap: 108 + 20 + 10 = 138.
    addBlock().m_nGapAfter = 8;
    addBlock().m_fCollapsible = true;
    addBlock().m_fCollapsible = true;
    ZQCBlock& section = addBlock();
    section.m_fHideable = true;
    section.SetCheckState(true);
    addBlock();
    addBlock().m_fLineSpace = false;
    addBlock();
    LayOut(block);

    std::vector<int> tops;
    for (int index = 0; index < block.GetChildCount(); ++index)
        tops.push_back(block.GetChild(index)->GetItemRect().top);
    EXPECT_THAT(tops, testing::ElementsAre(0, 28, 48, 68, 88, 108, 138));
}

TEST_F(LineFlowTest, FitsBlocksAndFillersIntoTheRestOfALine)
{
    // Beside the box of 40 there is room for 160. An automatic block around 50 is 50 + 6 = 56 wide
    // and ends at 96; around text it shrinks to the 160. With a box of 170 inside it needs 176 and
    // drops to the next line, at 1 + 10 = 11. A full-width block takes the rest of the line if its
    // content fits, or else a whole line of its own.
    const struct {
        const char* name;
        int width;
        int boxWidth; ///< 0 for text, which can be squeezed.
        RECT expected;
    } cases[] = {
        {"automatic, narrow", -1, 50, {40, 0, 96, 0}},     {"automatic, squeezed", -1, 0, {40, 0, 200, 0}},
        {"automatic, too wide", -1, 170, {0, 11, 176, 0}}, {"full, narrow", -100, 50, {40, 0, 200, 0}},
        {"full, too wide", -100, 170, {0, 11, 200, 0}},
    };
    for (const auto& [name, width, boxWidth, expected] : cases) {
        block.ClearContent();
        AddBox(block, 40, 1);
        ZQCBlock& fitted = AddBlock(block, width, Flow::Inline);
        if (boxWidth == 0)
            AddText(fitted, 40);
        else
            AddBox(fitted, boxWidth, 10);
        LayOut(block);
        RECT rect = fitted.GetItemRect();
        // The height depends on the content and its font, so it is left out of the comparison.
        rect.bottom = 0;
        EXPECT_EQ(rect, expected) << name;
    }

    block.ClearContent();
    AddBox(block, 40, 10);
    Box& filler = AddBox(block, 5, 10, Flow::Inline);
    filler.m_fFillLine = true;
    LayOut(block);
    // The filler asked for 5 but gets what the first box leaves: 200 - 40 = 160.
    EXPECT_EQ(filler.GetItemRect(), RECT::At(40, 0, 160, 10));
}

TEST_F(LineFlowTest, AlignsAPictureInABoxOfFixedSize)
{
    // The box leaves 80 - 20 = 60 around the picture: the middle is 30, and the bottom stops 3
    // short of the full 60.
    const std::pair<int, int> cases[] = {{Align::Middle, 30}, {Align::Bottom, 57}, {Align::Top, 0}};
    for (const auto& [align, top] : cases) {
        ZQCBlock box;
        box.m_nMaxWidth = 100;
        box.m_nFixedHeight = 80;
        box.m_nAlign = align;
        const Box& picture = Add(box, std::make_unique<Box>(20, 20, ObjectType::CtrlImage));
        LayOut(box);
        EXPECT_EQ(picture.GetItemRect().top, top);
        EXPECT_TRUE(box.HitTest(10, top + 1));
    }
}

TEST_F(LineFlowTest, DeepNestingDoesNotMultiplyTheWork)
{
    for (const int border : {0, 1}) {
        block.ClearContent();
        ZQCBlock* inner = &block;
        for (int depth = 0; depth < 60; ++depth) {
            inner = &AddBlock(*inner, ZQCObject::kAutomatic);
            inner->SetMargins(1, 0, 0, 0);
            inner->m_style.nMargin = border;
        }
        const Box& leaf = AddBox(*inner, 5, 5);
        LayOut(block);
        // If each of the 60 levels measured its content twice, the leaf would be measured 2^60
        // times. The limit of 3600 allows growth with the square of the depth, but no doubling per
        // level.
        EXPECT_LT(leaf.measured, 60 * 60);
    }
}

/// Latin runs parted by word spaces, on each screen.
class WordSpaceTest : public LayoutTest, public testing::WithParamInterface<DeviceKind> {
protected:
    WordSpaceTest() : LayoutTest(GetParam())
    {
        block.m_nMaxWidth = kWidth;
        block.SetMargins(0, 0, 0, 0);
        block.SetFont(kFontContent);
    }

    static int Width(std::u16string_view text)
    {
        return ZQCFontMgr::GetInstance().GetTextExtent(kFontContent, kFontPlain, text);
    }

    // The blank is a flag on the run and not part of its text, so the layout can drop it where the
    // run starts a line.
    ZQCCtrlTextEx& AddWords(std::u16string_view text, bool link = false)
    {
        auto run = std::make_unique<ZQCCtrlTextEx>(text);
        run->m_nFontCode = kFontContent;
        run->m_fBlankBefore = true;
        run->m_fLink = link;
        return Add(block, std::move(run), Flow::Inline);
    }

    // The width is not scaled, while link margins and fonts follow the screen, so the cases below
    // are computed from measured widths.
    static constexpr int kWidth = 200;
    ZQCBlock block;
};

INSTANTIATE_TEST_SUITE_P(, WordSpaceTest, testing::Values(DeviceKind::Touch, DeviceKind::TouchVga));

TEST_P(WordSpaceTest, ABlankStandsBeforeARunOnlyBesideWhatPrecedesItOnItsLine)
{
    const std::u16string_view words = u"Form Card";
    const int blank = Width(u" ");
    const int margins = 2 * Scale(1);
    // What the first link takes up beside the box: the blank before it, its text and a margin on
    // each side.
    const int link = Width(u"x") + margins + blank;
    // In the third case blank and words need one more than the room left, so the run is cut: it
    // still begins after the blank, and its end wraps. In the fourth a single unit is left after
    // the blank, so the whole run goes down and the blank is dropped, giving 0. In the last the
    // second link lacks one unit and moves whole.
    const struct {
        const char* name;
        int before; ///< The width of a box on the line before the run, and of a link when it is one; 0 for
                    ///< none.
        bool isLink;
        int left; ///< Where the run's first line begins.
        bool onNextLine;
    } cases[] = {
        {"at a paragraph's start", 0, false, 0, false},
        {"beside a box", 40, false, 40 + blank, false},
        {"cut at the line's end", kWidth - Width(words) - blank + 1, false, kWidth - Width(words) + 1, false},
        {"where only the blank fits", kWidth - blank - 1, false, 0, true},
        {"a link after a link", kWidth - link - (Width(words) + margins + blank - 1), true, 0, true},
    };
    for (const auto& [name, before, isLink, left, onNextLine] : cases) {
        block.ClearContent();
        if (before) AddBox(block, before, 1);
        if (isLink) AddWords(u"x", true);
        const ZQCCtrlTextEx& run = AddWords(words, isLink);
        LayOut(block);
        // A run that was not split has no pieces, and its item rectangle is its one line.
        const RECT line = run.GetPieces().empty() ? run.GetItemRect() : run.GetPieces().front().rect;
        EXPECT_EQ(line.left, left) << name;
        EXPECT_EQ(line.top > 0, onNextLine) << name;
    }
}

TEST_P(WordSpaceTest, LatinBetweenInlineElementsIsLaidOutWholeAtEveryWidth)
{
    const std::u16string_view words = u"Visit the Form Card, then the rest of the deck";
    for (int width = Scale(20); width <= kWidth; width += 3) {
        block.ClearContent();
        block.m_nMaxWidth = width;
        const Box& before = AddBox(block, Scale(15), 1);
        const ZQCCtrlTextEx& run = AddWords(words);
        AddWords(u"deck", true);
        LayOut(block);

        // The end of the text covered so far. Each piece must start there or after blanks, which
        // shows that no letter is lost between lines.
        int next = 0;
        for (const auto& [range, rect] : run.GetPieces()) {
            // Only the blanks where a line breaks are passed over, and no line starts with one.
            const std::u16string_view skipped = words.substr(next, range.start - next);
            EXPECT_EQ(skipped.find_first_not_of(u' '), skipped.npos) << width;
            EXPECT_NE(words.substr(range.start, 1), u" ") << width;
            EXPECT_LE(rect.right, width) << width;
            // If not even the first word fits beside the box, the first piece starts on the next
            // line, where no blank is due.
            if (next == 0 && rect.top < before.GetItemRect().bottom) {
                EXPECT_EQ(rect.left, before.GetItemRect().right + Width(u" ")) << width;
            }
            next = range.end;
        }
        // Catches text dropped at the end, which the loop cannot see, and also a run left without
        // pieces.
        EXPECT_EQ(next, Count(words)) << width;
    }
}

TEST_F(LineFlowTest, AParagraphThatArrivesGoesOnFromItsLastLineAsIfSetWhole)
{
    SteppedBlock stepped;
    SetUpBlock(stepped);
    const Box& opening = AddBox(stepped, 30, 12);
    AddBox(block, 30, 12);
    // 7 and 40 share no factor, so the 40 runs have 40 different lengths from 3 to 42: run 5 has
    // 38 characters, and run 6 has 3 + 42 % 40 = 5.
    for (int run = 0; run < 40; ++run)
        AddText(block, 3 + run * 7 % 40, Flow::Inline);
    LayOut(block);

    // The runs come ten at a time, and each pass lays out no more than 30 further down.
    MeasuringDC dc(kFontContent);
    int reached = 0;
    int passes = 0;
    for (int run = 0; run < 40; ++run) {
        AddText(stepped, 3 + run * 7 % 40, Flow::Inline);
        // The loop is entered only after each tenth run, since `done` starts out true for the
        // others. The limit keeps growing across batches, because it is a position in the block
        // and not a distance from the last stop.
        for (bool done = run % 10 != 9; !done; ++passes)
            done = stepped.LayoutLines(&dc, reached += 30);
    }
    EXPECT_EQ(opening.measured, 1) << "the paragraph was set again from its start";
    // There are four batches, so passes that ignored the limit would need about one each.
    EXPECT_GT(passes, 8) << "a pass went on to the paragraph's end";
    EXPECT_EQ(CollectRects(stepped), CollectRects(block));
}

TEST_F(LineFlowTest, AParagraphThatArrivesGoesOnFromItsLastLineAfterALateChangeAboveIt)
{
    SteppedBlock stepped;
    SetUpBlock(stepped);
    Box& above = AddBox(stepped, 30, 12);
    // This block gets the final height of 40 at once; the stepped one gets it later through
    // Resize().
    AddBox(block, 30, 40);
    const Box& opening = AddBox(stepped, 30, 12);
    AddBox(block, 30, 12);
    const auto addRuns = [&](int first, int end) {
        for (int run = first; run < end; ++run) {
            AddText(stepped, 3 + run * 7 % 40, Flow::Inline);
            AddText(block, 3 + run * 7 % 40, Flow::Inline);
        }
    };
    addRuns(0, 20);
    MeasuringDC dc(kFontContent);
    stepped.ReCalc(&dc, false);

    // As a picture that arrives above does: the open paragraph moves down.
    above.Resize(30, 40);
    addRuns(20, 40);
    // Without a limit the pass goes on to the end of the children.
    stepped.LayoutLines(&dc);
    LayOut(block);
    EXPECT_EQ(opening.measured, 1) << "the paragraph was set again from its start";
    EXPECT_EQ(CollectRects(stepped), CollectRects(block));
}

TEST_F(LineFlowTest, WhatArrivesInPiecesIsSetAsIfItHadArrivedWhole)
{
    struct Child {
        int characters = 0; ///< A text run, or with none a box.
        SIZE box{};
        Flow flow = Flow::Inline;
        bool pulledUp = false; ///< Takes back the line spacing above it.
    };
    const Child run3{3}, run9{9}, run20{20}, lineStart{0, {30, 12}, Flow::NewLine};
    // The tall box shares its line's bottom with the runs already set there, so those have to move
    // down. The other box gives up its line spacing, which moves the open line the opposite way.
    const Child tall{0, {20, 40}}, pulledUp{0, {20, 8}, Flow::Inline, true};
    const struct {
        const char* name;
        std::vector<std::vector<Child>> pieces;
    } cases[] = {
        {"a paragraph begins among the new children", {{run3, run9}, {run3, lineStart, run9}, {run3}}},
        {"two paragraphs begin in one piece", {{run9, run3}, {lineStart, run3, lineStart, run9}}},
        {"a tall box lowers what is on the open line", {{run3, run3}, {tall, run3}}},
        {"a box raises the open line", {{run20, run3}, {pulledUp, run9}}},
        {"the open line is what a split run left", {{run20, run20}, {run20, run3}, {run20}}},
    };
    for (const auto& [name, pieces] : cases) {
        SteppedBlock stepped, whole;
        for (SteppedBlock* each : {&stepped, &whole}) {
            SetUpBlock(*each);
            AddBox(*each, 30, 12);
        }
        const auto add = [](SteppedBlock& to, const Child& child) {
            if (child.characters > 0) {
                AddText(to, child.characters, child.flow);
                return;
            }
            AddBox(to, child.box.cx, child.box.cy, child.flow).m_fLineSpace = !child.pulledUp;
        };
        MeasuringDC dc(kFontContent);
        for (const auto& piece : pieces) {
            for (const Child& child : piece) {
                add(stepped, child);
                add(whole, child);
            }
            // Laid out after each piece, so the last paragraph is still open when the next piece
            // arrives. The other block is laid out once, after all of them.
            stepped.LayoutLines(&dc);
        }
        LayOut(whole);
        EXPECT_EQ(CollectRects(stepped), CollectRects(whole)) << name;
        // The records are what a later pass goes on from, so a wrong one could spoil the next
        // piece even while the rectangles still agree.
        EXPECT_EQ(stepped.GetParagraphs(), whole.GetParagraphs()) << name;
    }
}

} // namespace
