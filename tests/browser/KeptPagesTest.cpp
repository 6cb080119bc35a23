#include "browser/KeptPages.h"

#include "browser/GeneralView.h"
#include "browser/Packages.h"
#include "browser/loading/PageCache.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "layout/Frame.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

/// A WML deck whose first paragraph names it, then many lines of text, and a last paragraph "末尾".
std::string TallDeck(std::string_view name)
{
    std::string text = Format("<wml><card title='%s'><p>页%s</p>", std::string(name), std::string(name));
    for (int line = 0; line < 300; ++line) {
        text += Format("<p>%s 的第%d行，有一些字 and some words</p>", std::string(name), line);
        if (line % 10 == 9) text += Format("<p><a href='/Z'>链接%s%d</a></p>", std::string(name), line);
    }
    return text + "<p>末尾</p></card></wml>";
}

std::string TallPage(std::string_view name)
{
    return HttpAnswer(TallDeck(name), kWmlType);
}

/// Serves TallPage of the last letter of the path, and counts the requests of each. The next request for
/// the page named `cutNext` gets only the first part of it, and then a server that says no more.
struct TallPages {
    std::atomic<char> cutNext = 0;
    const ScriptedServer server{[this](const ScriptedServer::Peer& peer) {
        const size_t end = peer.request.find(" HTTP/");
        const char name = peer.request[end - 1];
        const std::string page = TallPage(std::string(1, name));
        char cut = name;
        if (!cutNext.compare_exchange_strong(cut, 0)) {
            peer.Send(page);
            return;
        }
        peer.Send(std::string_view(page).substr(0, page.size() * 3 / 4));
        peer.Hang();
    }};

    size_t CountRequests(char name) const
    {
        const std::string path = Format("/%c HTTP/", name);
        const std::vector<std::string> requests = server.Requests();
        return std::ranges::count_if(
            requests, [&](const std::string& request) { return request.find(path) != std::string::npos; });
    }
};

class KeptPagesTest : public UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(RunToRest()); }
    void TearDown() override { KeptPages::Get().SetBound(KeptPages::kDefaultBound); }

    bool IsLoading() const { return !view.GetStatusBar()->IsHidden(); }
    bool RunToRest()
    {
        return display.RunUntil([this] { return !IsLoading() && IsSettled(); });
    }
    bool IsSettled() const
    {
        const ZQCFrame* frame = view.GetCurFrame();
        return !frame || frame->IsLayoutSettled();
    }
    /// Opens the page and waits until it is built and laid out.
    testing::AssertionResult Visit(char name)
    {
        const std::u16string address = pages.server.Url(Format("/%c", name));
        display.Then([this, address] { view.StartFormThread(nullptr, address, nullptr); });
        if (!display.WaitFor(Format(u"页%c", char16_t(name))).Run() || !RunToRest())
            return testing::AssertionFailure() << display.TakeFailure();
        return testing::AssertionSuccess();
    }
    testing::AssertionResult Back(char name)
    {
        display.Then([this] { view.OnCommand(ViewCommand::Back); });
        if (!display.WaitFor(Format(u"%c 的第", char16_t(name))).Run() || !RunToRest())
            return testing::AssertionFailure() << display.TakeFailure();
        return testing::AssertionSuccess();
    }
    /// Focuses the link run with that text, which must be in view.
    void FocusLink(std::u16string_view text)
    {
        const LayoutLock lock;
        ZQCCtrlTextEx* link = FindRun(*view.GetCurFrame(), text);
        ASSERT_TRUE(link);
        link->GetParent()->SetSelfFocus(link);
        ASSERT_EQ(GetFocusedText(), text);
    }
    std::u16string GetFocusedText() const
    {
        const auto* run = dynamic_cast<const ZQCCtrlTextEx*>(view.GetFocusedElement());
        return run ? run->GetText() : u"";
    }
    static ZQCCtrlTextEx* FindRun(ZQCBlock& block, std::u16string_view text)
    {
        for (int index = 0; index < block.GetChildCount(); ++index) {
            ZQCObject* child = block.GetChild(index);
            if (auto* run = dynamic_cast<ZQCCtrlTextEx*>(child); run && run->GetText() == text) return run;
            if (auto* inner = dynamic_cast<ZQCBlock*>(child))
                if (ZQCCtrlTextEx* run = FindRun(*inner, text)) return run;
        }
        return nullptr;
    }
    /// Whether the current frame holds the run with that text, in view or not.
    bool HasRun(std::u16string_view text)
    {
        const LayoutLock lock;
        return view.GetCurFrame() && FindRun(*view.GetCurFrame(), text);
    }
    /// What the pages that are not shown take, whether or not they have let go.
    size_t CountPagesBehind() const
    {
        size_t bytes = 0;
        for (int index = 0; index < view.GetPageCount(); ++index)
            bytes += index == view.GetCurIndex() ? 0 : view.GetPageBytes(index);
        return bytes;
    }
    void ScrollBy(int distance)
    {
        const LayoutLock lock;
        view.GetCurFrame()->Scroll(distance);
    }

    TallPages pages;
    CGeneralView& view =
        Push(std::make_unique<CGeneralView>(ViewStart{.url = pages.server.Url("/S"), .formStart = true}));
};

TEST_F(KeptPagesTest, AFrameCountsWhatIsBuiltAndLaidOutInItAndLetsGoOfItWhenEmptied)
{
    ZQCFrame& frame = *view.GetCurFrame();
    const size_t built = frame.GetFootprint();
    const std::u16string text(10000, u'字');
    size_t withText = 0;
    {
        const LayoutLock lock;
        auto block = std::make_unique<ZQCBlock>();
        block->AddChild(std::make_unique<ZQCCtrlTextEx>(text));
        frame.AddChild(std::move(block));
        withText = frame.GetFootprint();
        EXPECT_GE(withText - built, text.size() * sizeof(char16_t));
    }
    frame.ClearReCalc();
    ASSERT_TRUE(display.Then([] { ZQCWindowMgr::Redraw(); })
                    .WaitUntil([&] { return frame.IsLayoutSettled(); })
                    .Run());
    EXPECT_GT(frame.GetFootprint(), withText) << "the lines that the text was broken into";

    const LayoutLock lock;
    frame.ClearContent();
    EXPECT_LT(frame.GetFootprint(), built);
}

TEST_F(KeptPagesTest, PastTheBoundTheOldestPagesLetGoAndBackBuildsThemAgainWhereTheyWereLeft)
{
    ASSERT_TRUE(Visit('A'));
    const size_t pageBytes = view.GetPageBytes(view.GetCurIndex());
    ASSERT_GT(pageBytes, size_t{100} << 10);
    // One page kept besides the one shown.
    KeptPages::Get().SetBound(pageBytes * 3 / 2);

    ASSERT_TRUE(Visit('B'));
    ScrollBy(-200);
    FocusLink(u"链接B9");
    const int placeOfB = view.GetCurFrame()->GetScrollPos();
    ASSERT_LT(placeOfB, 0);
    ASSERT_TRUE(Visit('C'));
    ASSERT_TRUE(Visit('D'));

    // The first page S, then A and B have let go, each as the next page came; C stays, and D is shown.
    const auto released = [this] {
        std::string letters;
        for (int index = 0; index < view.GetPageCount(); ++index)
            letters += view.IsPageReleased(index) ? '-' : "SABCD"[index];
        return letters;
    };
    EXPECT_EQ(released(), "---CD");
    EXPECT_LE(KeptPages::Get().GetKeptBytes(), KeptPages::Get().GetBound());
    EXPECT_EQ(view.GetPage(1)->GetTitle(), u"A");

    // C is still built, and comes without a request.
    ASSERT_TRUE(Back('C'));
    EXPECT_EQ(pages.CountRequests('C'), 1U);

    // B is loaded again, at its place, and D, the page shown longest ago, makes room for it. The pages ahead
    // stay.
    ASSERT_TRUE(Back('B'));
    EXPECT_EQ(pages.CountRequests('B'), 2U);
    ASSERT_TRUE(display.WaitUntil([&] { return view.GetCurFrame()->GetScrollPos() == placeOfB; }).Run())
        << display.TakeFailure() << " at " << view.GetCurFrame()->GetScrollPos();
    EXPECT_EQ(released(), "--BC-");
    EXPECT_EQ(view.GetCurFrame()->GetTitle(), u"B");
    EXPECT_EQ(GetFocusedText(), u"链接B9");

    ASSERT_TRUE(Back('A'));
    EXPECT_EQ(released(), "-AB--");
    EXPECT_LE(KeptPages::Get().GetKeptBytes(), KeptPages::Get().GetBound());

    // Forward: B comes at once, and D again from its address.
    ASSERT_TRUE(display.Then([this] { view.OnCommand(ViewCommand::Forward); }).WaitFor(u"B 的第").Run());
    EXPECT_EQ(pages.CountRequests('B'), 2U);
    display.Then([this] { view.OnCommand(ViewCommand::Forward); }).Then([this] {
        view.OnCommand(ViewCommand::Forward);
    });
    ASSERT_TRUE(display.WaitFor(u"页D").Run()) << display.TakeFailure();
    EXPECT_EQ(pages.CountRequests('D'), 2U);
    EXPECT_EQ(view.GetPageCount(), 5);
}

TEST_F(KeptPagesTest, TheCurrentPageOfAWindowBehindLetsGoAndComesBackWithItsWindow)
{
    ASSERT_TRUE(Visit('A'));
    KeptPages::Get().SetBound(view.GetPageBytes(view.GetCurIndex()) / 2);

    auto owned = std::make_unique<CGeneralView>(ViewStart{.url = pages.server.Url("/B"), .formStart = true});
    CGeneralView& other = *owned;
    ASSERT_EQ(Manager().OpenWindow(u"乙", std::move(owned)), 1);
    ASSERT_TRUE(display.WaitFor(u"B 的第").Run()) << display.TakeFailure();
    // The window in front shows B, and A is behind it.
    ASSERT_TRUE(display.RunUntil([&] { return view.IsPageReleased(1); }));
    EXPECT_FALSE(other.IsPageReleased(other.GetCurIndex()));

    display.Then([] { Manager().SwitchWindow(0, true); });
    ASSERT_TRUE(display.WaitFor(u"A 的第").Run()) << display.TakeFailure();
    EXPECT_EQ(pages.CountRequests('A'), 2U);
    ASSERT_TRUE(display.RunUntil([&] { return other.IsPageReleased(other.GetCurIndex()); }));
    EXPECT_FALSE(view.IsPageReleased(view.GetCurIndex()));
}

TEST_F(KeptPagesTest, ACompiledPageBuiltInAWindowBehindLetsGoOnceItIsBuilt)
{
    ASSERT_TRUE(Visit('A'));
    const size_t boundBytes = view.GetPageBytes(view.GetCurIndex()) / 2;
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, u"编译页开头");
    for (int line = 0; line < 3000; ++line)
        root.AddChild(ElementId::Txt, u"编译页的一行字");
    const ScriptedServer compiled({HttpAnswer(PackageOf({root}))});

    auto owned = std::make_unique<CGeneralView>(ViewStart{.url = pages.server.Url("/B"), .formStart = true});
    ASSERT_EQ(Manager().OpenWindow(u"乙", std::move(owned)), 1);
    ASSERT_TRUE(display.WaitFor(u"B 的第").Run()) << display.TakeFailure();
    // Past the bound once it is built, not when it begins.
    KeptPages::Get().SetBound(boundBytes);

    // The other window's page changes may ask for the bound at any turn, but what is being built stays.
    bool isReleasedWhileBuilt = false;
    std::function<void()> lookEachTurn = [&] {
        KeptPages::Get().Enforce();
        if (IsLoading() && view.GetPageCount() == 3 && view.IsPageReleased(2)) isReleasedWhileBuilt = true;
        if (IsLoading()) ZQCWindowMgr::PostBackgroundTask(&view, lookEachTurn);
    };
    display.Then([&] {
        view.RequestPage(compiled.Url("/p.gbza"));
        lookEachTurn();
    });
    ASSERT_TRUE(display.RunUntil([&] { return view.GetPageCount() == 3 && !IsLoading(); }))
        << view.GetPageCount() << " pages, loading " << IsLoading();
    EXPECT_FALSE(isReleasedWhileBuilt);
    ASSERT_TRUE(display.RunUntil([&] { return view.IsPageReleased(view.GetCurIndex()); }))
        << view.GetPageBytes(view.GetCurIndex()) << " bytes kept of a page behind";
}

TEST_F(KeptPagesTest, APageWhoseBuildEndsBeforeItsEndIsHeldToTheBound)
{
    ASSERT_TRUE(Visit('A'));
    const size_t pageBytes = view.GetPageBytes(view.GetCurIndex());
    KeptPages::Get().SetBound(pageBytes / 2);
    const std::u16string cutShort = u"A 的第200行，有一些字 and some words";

    // Stopped while it arrives, the page keeps what came, and lets go of it once another is shown, also one
    // that is no markup.
    pages.cutNext = 'B';
    display.Then([this] { view.StartFormThread(nullptr, pages.server.Url("/B"), nullptr); });
    ASSERT_TRUE(display.RunUntil([&] { return HasRun(u"B 的第200行，有一些字 and some words"); }));
    view.OnCommand(ViewCommand::Stop);
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, u"编译页");
    const ScriptedServer compiled({HttpAnswer(PackageOf({root}))});
    display.Then([&] { view.RequestPage(compiled.Url("/p.gbza")); });
    ASSERT_TRUE(display.WaitFor(u"编译页").Run() && RunToRest()) << display.TakeFailure();
    EXPECT_TRUE(view.IsPageReleased(2));
    EXPECT_LE(CountPagesBehind(), KeptPages::Get().GetBound());

    // Left while it is built again after it let go, the page lets go of what it has built meanwhile, and
    // comes whole when it is shown again.
    display.Then([this] { view.ShowVisitedPage(1); });
    ASSERT_TRUE(display.WaitFor(u"A 的第").Run() && RunToRest()) << display.TakeFailure();
    pages.cutNext = 'A';
    ASSERT_TRUE(Visit('C'));
    display.Then([this] { view.OnCommand(ViewCommand::Back); });
    ASSERT_TRUE(display.RunUntil([&] { return HasRun(cutShort); }));
    display.Then([this] { view.OnCommand(ViewCommand::Forward); });
    ASSERT_TRUE(display.WaitFor(u"C 的第").Run() && RunToRest()) << display.TakeFailure();
    EXPECT_TRUE(view.IsPageReleased(1));
    EXPECT_LE(CountPagesBehind(), KeptPages::Get().GetBound());

    display.Then([this] { view.OnCommand(ViewCommand::Back); });
    ASSERT_TRUE(display.RunUntil([&] { return HasRun(u"末尾") && !IsLoading(); }));
    EXPECT_EQ(pages.CountRequests('A'), 4U);

    // Also when the user goes to a page that is kept, which needs no load: the one built again ends.
    KeptPages::Get().SetBound(pageBytes * 3 / 2);
    ASSERT_TRUE(Visit('D'));
    ASSERT_TRUE(Visit('E'));
    ASSERT_TRUE(view.IsPageReleased(1));
    pages.cutNext = 'A';
    display.Then([this] { view.ShowVisitedPage(1); });
    ASSERT_TRUE(display.RunUntil([&] { return HasRun(cutShort); }));
    display.Then([this] { view.ShowVisitedPage(3); });
    ASSERT_TRUE(display.RunUntil([&] { return !IsLoading(); }));
    EXPECT_FALSE(view.IsPageReleased(3));
    EXPECT_LT(view.GetPageBytes(1), pageBytes / 4);
}

TEST_F(KeptPagesTest, APageThatThePageCacheHoldsComesBackFromItWithoutARequest)
{
    ASSERT_TRUE(Visit('A'));
    KeptPages::Get().SetBound(view.GetPageBytes(view.GetCurIndex()) / 2);
    const std::u16string address = pages.server.Url("/A");
    ZQCPageCache::GetInstance().Put(address, AsBytes(TallDeck("A")), CacheKind::Pages);
    ASSERT_TRUE(Visit('B'));
    ASSERT_TRUE(view.IsPageReleased(1));

    ASSERT_TRUE(Back('A'));
    EXPECT_EQ(pages.CountRequests('A'), 1U);
    EXPECT_FALSE(view.IsPageReleased(1));
    EXPECT_EQ(view.GetPageCount(), 3);
}

} // namespace
