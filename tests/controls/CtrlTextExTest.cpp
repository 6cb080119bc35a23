#include "controls/text/CtrlTextEx.h"

#include "controls/ControlTest.h"
#include "foundation/Options.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Stands in for a container in which the user drags a selection.
class DragArea : public ZQCObject {
public:
    std::optional<RECT> GetSelRect() const override { return drag; }

    std::optional<RECT> drag;
};

class CtrlTextExTest : public ControlTest {
protected:
    /// Sets a run on lines that are `room` wide, from `indent` pixels into the first.
    static void Wrap(ZQCCtrlTextEx& run, int room, int indent = 0, int align = Align::Left)
    {
        run.Measure();
        run.m_nWrapRight = room;
        run.SetRect({indent, 0, room, 0});
        run.LayoutText(align);
    }

    ZQCCtrlTextEx& AddRun(std::u16string_view text, int room, int indent = 0)
    {
        auto& run = Add<ZQCCtrlTextEx>();
        run.SetText(std::u16string(text));
        Wrap(run, room, indent);
        return run;
    }

    static std::vector<std::u16string> Lines(const ZQCCtrlTextEx& run)
    {
        std::vector<std::u16string> lines;
        for (const auto& piece : run.GetPieces())
            lines.push_back(run.GetText().substr(piece.range.start, piece.range.Length()));
        return lines;
    }

    /// The top left pixel of a character's cell, which shows its background.
    COLORREF BackOf(int column, int line) const { return display.Pixel({column * charWidth, line * pitch}); }

    ZQCOptions& options = ZQCOptions::GetInstance();
    const int pitch = lineHeight + options.m_nParaSpace;
};

TEST_F(CtrlTextExTest, FillsTheRestOfTheLineAndThenWholeLines)
{
    auto& run = AddRun(u"一二三四五六七", 4 * charWidth, 2 * charWidth);
    EXPECT_THAT(Lines(run), ElementsAre(u"一二", u"三四五六", u"七"));
    EXPECT_EQ(run.GetItemRect(), (RECT{0, 0, charWidth, 2 * pitch + lineHeight}));

    Wrap(run, 4 * charWidth, 4 * charWidth - 1);
    EXPECT_THAT(Lines(run), ElementsAre(u"一二三四", u"五六七"));
    EXPECT_EQ(run.GetFirstLineRect().top, pitch);
}

TEST_F(CtrlTextExTest, BreaksDropBlanksAndLoseNothingElse)
{
    EXPECT_THAT(Lines(AddRun(u"一二\x3000\xA0三四 五", 2 * charWidth)), ElementsAre(u"一二", u"三四", u"五"));
    EXPECT_THAT(Lines(AddRun(u"一二  三 四", 2 * charWidth)), ElementsAre(u"一二", u"三 ", u"四"));
    EXPECT_THAT(Lines(AddRun(u"一二\x3000", 2 * charWidth)), ElementsAre(u"一二", u""));

    const auto& narrow = AddRun(u"一\U00020000二", 1);
    EXPECT_THAT(Lines(narrow), ElementsAre(u"一", u"\U00020000", u"二"));
    EXPECT_EQ(narrow.GetPieces().front().rect.top, 0);
}

TEST_F(CtrlTextExTest, AlignsEveryLine)
{
    const struct {
        std::u16string_view text;
        int align;
        int lastLeft;
    } cases[] = {
        {u"一二", Align::Left | Align::Centre, 0},
        {u"一二", Align::Centre, 2},
        {u"一二", 0, 5},
        {u"一二三四", 0, 0},
        {u"一二三四", Align::Left | Align::Centre, 2},
        {u"一二三四", Align::Right, 5},
    };
    auto& link = Add<ZQCCtrlTextEx>();
    link.m_fLink = true;
    const int width = 2 * charWidth + 2;
    for (const auto& [text, align, lastLeft] : cases) {
        link.SetText(std::u16string(text));
        Wrap(link, width + 5, 0, align);
        EXPECT_EQ(link.GetItemRect().left, lastLeft) << text.size() << " characters, alignment " << align;
        EXPECT_EQ(link.GetItemRect().Width(), width);
    }
}

TEST_F(CtrlTextExTest, MoveTakesAllPiecesAndSetItemRectOnlyTheLast)
{
    auto& run = AddRun(u"一二三四五", 2 * charWidth);
    run.Move(0, 100, charWidth, run.GetItemRect().Height());
    run.SetItemRect(7, 200, charWidth, lineHeight);

    EXPECT_EQ(run.GetCharRect(3), RECT::At(0, 100 + pitch, 2 * charWidth, lineHeight));
    EXPECT_EQ(run.GetCharRect(4), RECT::At(7, 200, charWidth, lineHeight));
    EXPECT_EQ(run.GetItemRect(), (RECT{0, 100, charWidth, 200 + lineHeight}));
}

TEST_F(CtrlTextExTest, LinkIsFollowedFromAnyPieceButNotFromBetweenThem)
{
    auto& link = AddRun(u"一二三四", 4 * charWidth, 2 * charWidth);
    link.m_fInteractive = true;
    EXPECT_FALSE(link.OnKeyUp(VK_RETURN));

    ASSERT_TRUE(display.Tap({1, 1}).Tap({3 * charWidth, pitch + 1}).Run());
    EXPECT_TRUE(page->activated.empty());
    ASSERT_TRUE(display.Click(u"一二").Click(u"三四").Key(VK_RETURN).Run());
    EXPECT_THAT(page->activated, ElementsAre(&link, &link, &link));
}

TEST_F(CtrlTextExTest, OnlyLinesInViewArePaintedAndCollected)
{
    std::u16string text(1000, u'一');
    text[500] = u'二';
    auto& run = AddRun(text, charWidth);
    run.Move(0, -500 * pitch, charWidth, run.GetItemRect().Height());
    EXPECT_EQ(run.GetFirstVisibleChar(), 500);

    // A bitmap that reaches above the view shows what is painted there.
    MemoryDC canvas({charWidth, 3 * pitch});
    const OriginScope origin(&canvas, 0, 2 * pitch);
    run.m_crBack = kWhite;
    run.Paint(&canvas);
    EXPECT_EQ(canvas.GetBitmap().GetPixel(0, pitch), kBlack);
    EXPECT_EQ(canvas.GetBitmap().GetPixel(0, 2 * pitch), kWhite);

    std::u16string collected = u"前";
    run.AppendText(collected, true);
    const int wholeLines = (page->GetItemRect().Height() - lineHeight) / pitch + 1;
    EXPECT_EQ(collected, u"前\r\n" + text.substr(500, wholeLines));
}

TEST_F(CtrlTextExTest, MatchesDoNotOverlapAndAreWalkedAcrossRuns)
{
    auto& upper = AddRun(u"aaaa AA", 200);
    auto& lower = AddRun(u"ａａ aA", 200);
    ZQCTextMatch* firstFound = nullptr;
    EXPECT_EQ(upper.FindText(u"aa", firstFound), 3);
    EXPECT_EQ(lower.FindText(u"aa", firstFound), 1);
    ASSERT_EQ(firstFound->m_pRun, &upper);

    // The start of the match that a step leads to, or -1.
    const auto step = [&](auto walk, ZQCCtrlTextEx& from, ZQCCtrlTextEx& to) {
        ZQCTextMatch* current = nullptr;
        ZQCTextMatch* first = nullptr;
        ZQCTextMatch* found = (from.*walk)(current, first);
        if (!found) found = (to.*walk)(current, first);
        if (!current) found = first;
        if (!found) return -1;
        if (current) SelectLink(*current, false);
        SelectLink(*found, true);
        return found->m_nStart;
    };
    for (const int start : {0, 2, 5, 3, -1})
        EXPECT_EQ(step(&ZQCCtrlTextEx::GetNextLink, upper, lower), start);
    for (const int start : {5, 2, 0, -1})
        EXPECT_EQ(step(&ZQCCtrlTextEx::GetPrevLink, lower, upper), start);

    EXPECT_EQ(upper.FindText(u"", firstFound), 0);
    EXPECT_EQ(upper.FindText(u"a a", firstFound), 1);
}

TEST_F(CtrlTextExTest, MatchSurvivesANewLayoutAndFocusesItsLinkWithoutFollowingIt)
{
    auto& link = AddRun(u"一二三四五六七八", 8 * charWidth);
    link.m_fInteractive = true;
    ZQCTextMatch* match = nullptr;
    ASSERT_EQ(link.FindText(u"四五六七", match), 1);
    Wrap(link, 2 * charWidth, charWidth);

    SelectLink(*match, true);
    EXPECT_TRUE(link.HasFocus());
    EXPECT_TRUE(page->activated.empty());

    MemoryDC canvas({2 * charWidth, 5 * pitch});
    options.m_bFindBarShown = true;
    link.Paint(&canvas);
    options.m_bFindBarShown = false;
    std::vector<int> highlighted;
    for (int line = 0; line < 5; ++line) {
        if (canvas.GetBitmap().GetPixel(0, line * pitch) != kBlack) highlighted.push_back(line);
    }
    EXPECT_THAT(highlighted, ElementsAre(2, 3));
}

TEST_F(CtrlTextExTest, SelectionReadsFromTheDragsLeftEdgeToItsRightEdge)
{
    DragArea area;
    auto& run = AddRun(u"一二三四五六七八九十百千", 4 * charWidth);
    run.SetParent(&area);
    options.m_bSelectMode = true;

    const auto x = [&](int column) { return column * charWidth + 1; };
    const auto y = [&](int line) { return line * pitch + lineHeight / 2; };
    const struct {
        RECT drag;
        std::u16string_view selected;
    } cases[] = {
        {{x(1), y(0), x(3), y(0)}, u"二三"},
        {{x(2), y(0), x(2), y(1)}, u"三四五六"},
        {{x(3), y(2), x(1), y(0)}, u"二三四五六七八九十百"},
        {{-5, y(1), x(9), y(1) + 1}, u"五六七八"},
        {{x(6), y(0), x(9), y(1)}, u"五六七八"},
        {{x(1), y(1), x(1), y(1)}, u""},
    };
    for (const auto& [drag, selected] : cases) {
        area.drag = drag;
        Repaint();
        std::u16string text;
        ResetSelTextLine();
        run.GetSelText(text);
        EXPECT_EQ(text, selected);
        EXPECT_EQ(run.HasSelText(), !selected.empty());
    }

    area.drag = cases[0].drag;
    Repaint();
    EXPECT_NE(BackOf(1, 0), BackOf(0, 0));
    EXPECT_EQ(BackOf(3, 0), BackOf(0, 0));
    run.SetParent(page);
}

TEST_F(CtrlTextExTest, CopiedRunsKeepTheirLinesEvenAboveTheScreen)
{
    std::u16string text;
    ResetSelTextLine();
    for (const auto& [word, top] : {std::pair{u"一", -100}, {u"二", -100}, {u"三", -70}, {u"四", 10}}) {
        ZQCCtrlTextEx run(word);
        run.Move(0, top, charWidth, lineHeight);
        run.SetSelRange({0, 1});
        run.GetSelText(text);
    }
    EXPECT_EQ(text, u"一二\r\n三\r\n四");
}

} // namespace
