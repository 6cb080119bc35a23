#include "browser/KeptPages.h"

#include "browser/GeneralView.h"
#include "browser/Packages.h"
#include "browser/loading/PageCache.h"
#include "controls/ComboBox.h"
#include "controls/CtrlCheckBox.h"
#include "controls/CtrlRadio.h"
#include "controls/fields/CtrlField.h"
#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "platform/system/Screen.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"
#include "ui/LayoutLock.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

#include <array>
#include <map>
#include <random>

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
    explicit KeptPagesTest(DeviceKind kind = DeviceKind::Touch) : UiTest(kind) {}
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
    /// The objects of that type within the block, in the order of the page.
    template <typename Control>
    static std::vector<Control*> FindAll(ZQCBlock& block)
    {
        std::vector<Control*> found;
        for (int index = 0; index < block.GetChildCount(); ++index) {
            ZQCObject* child = block.GetChild(index);
            if (auto* control = dynamic_cast<Control*>(child)) found.push_back(control);
            if (auto* inner = dynamic_cast<ZQCBlock*>(child))
                std::ranges::copy(FindAll<Control>(*inner), std::back_inserter(found));
        }
        return found;
    }
    /// Whether the current frame holds the run with that text, in view or not.
    bool HasRun(std::u16string_view text) { return HasRun(view, text); }
    static bool HasRun(const CGeneralView& shown, std::u16string_view text)
    {
        const LayoutLock lock;
        return shown.GetCurFrame() && FindRun(*shown.GetCurFrame(), text);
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

TEST_F(KeptPagesTest, ADeckThatComesBackAsACompiledPageEndsItsLoadWhenLeftAndTakesItsTitle)
{
    // X and Y are decks at first, and from then on long compiled pages without a title.
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, u"编译页开头");
    for (int line = 0; line < 3000; ++line)
        root.AddChild(ElementId::Txt, u"编译页的一行字");
    const std::string compiledPage = HttpAnswer(PackageOf({root}), "Content-Type: application/zq-gbz\r\n");
    std::array<std::atomic<int>, 2> served{};
    const ScriptedServer changing{[&](const ScriptedServer::Peer& peer) {
        const char name = peer.request[peer.request.find(" HTTP/") - 1];
        peer.Send(served.at(name - 'X')++ == 0 ? TallPage(std::string(1, name)) : compiledPage);
    }};
    for (const char name : {'X', 'Y'}) {
        display.Then(
            [&, name] { view.StartFormThread(nullptr, changing.Url(Format("/%c", name)), nullptr); });
        ASSERT_TRUE(display.WaitFor(Format(u"页%c", char16_t(name))).Run() && RunToRest())
            << display.TakeFailure();
    }
    // One page kept besides the one shown.
    KeptPages::Get().SetBound(view.GetPageBytes(view.GetCurIndex()) * 3 / 2);
    ASSERT_TRUE(Visit('B'));
    ASSERT_TRUE(Visit('C'));
    ASSERT_TRUE(view.IsPageReleased(1) && view.IsPageReleased(2));

    // Left for a page that is kept while it is built again, X lets go of what it has built, and its load
    // ends, as that of a deck would.
    bool isLeft = false;
    bool isReleasedAsLeft = false;
    bool isLoadingAfter = true;
    std::function<void()> leaveOnceShown = [&] {
        if (!HasRun(u"编译页开头") || !IsLoading()) {
            ZQCWindowMgr::PostBackgroundTask(&view, leaveOnceShown);
            return;
        }
        view.ShowVisitedPage(4);
        isLeft = true;
        isReleasedAsLeft = view.IsPageReleased(1);
        isLoadingAfter = IsLoading();
    };
    display.Then([&] {
        view.ShowVisitedPage(1);
        leaveOnceShown();
    });
    ASSERT_TRUE(display.RunUntil([&] { return isLeft; }));
    EXPECT_TRUE(isReleasedAsLeft);
    EXPECT_FALSE(isLoadingAfter);
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(view.IsPageReleased(1));

    // Y, built whole, has no title of its own: the deck's is gone.
    display.Then([this] { view.ShowVisitedPage(2); });
    ASSERT_TRUE(display.RunUntil([&] { return HasRun(u"编译页开头") && !IsLoading(); }));
    EXPECT_EQ(view.GetCurFrame()->GetTitle(), u"");
    EXPECT_EQ(view.GetTitle(), u"");
    EXPECT_EQ(served[1], 2);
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

// Loaded again from its address, the answer to a form sent by POST would be another page, or send the form
// again: it stays built past the bound.
TEST_F(KeptPagesTest, APageThatAnsweredAPostedFormDoesNotLetGo)
{
    ASSERT_TRUE(Visit('A'));
    ZQCForm form;
    form.SetAction(pages.server.Url("/P"));
    form.m_nMethod = FormMethod::Post;
    display.Then([&] {
        view.m_navigation.Restart();
        view.StartFormThread(&form, {}, view.GetReferrer());
    });
    ASSERT_TRUE(display.WaitFor(u"页P").Run() && RunToRest()) << display.TakeFailure();
    const int answer = view.GetCurIndex();
    KeptPages::Get().SetBound(0);
    ASSERT_TRUE(Visit('B'));
    EXPECT_TRUE(view.IsPageReleased(answer - 1));
    EXPECT_FALSE(view.IsPageReleased(answer));

    ASSERT_TRUE(Back('P'));
    EXPECT_EQ(pages.CountRequests('P'), 1U);
}

/// A small compiled page with a form: two fields, a check box, two radio buttons and a list; and a hidden
/// field, if it is given a value.
ZQCPageElement FormPage(std::u16string_view hiddenValue = {})
{
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, u"表单页");
    ZQCPageElement& form = root.AddChild(ElementId::Form);
    form.AddChild(ElementId::Field).NewAttr(AttrId::Name, u"words");
    form.AddChild(ElementId::Field).NewAttr(AttrId::Name, u"more");
    form.AddChild(ElementId::CheckBox).NewAttr(AttrId::Name, u"check").NewAttr(AttrId::Checked, 1);
    form.AddChild(ElementId::Radio).NewAttr(AttrId::Name, u"pick").NewAttr(AttrId::Checked, 1);
    form.AddChild(ElementId::Radio).NewAttr(AttrId::Name, u"pick");
    ZQCPageElement& list = form.AddChild(ElementId::ListBox).NewAttr(AttrId::Name, u"list");
    for (const char16_t* option : {u"甲", u"乙", u"丙"})
        list.AddChild(ElementId::ListBoxItem, option).NewAttr(AttrId::Value, option);
    if (!hiddenValue.empty())
        form.AddChild(ElementId::Field)
            .NewAttr(AttrId::Name, u"token")
            .NewAttr(AttrId::Value, hiddenValue)
            .NewAttr(AttrId::Hide, 1);
    return root;
}

// Window 0 shows a form that the user has filled in, from behind the window in front. The pages kept for
// Back, of either window, let go before it; past that it lets go too, and comes back as the user left it.
TEST_F(KeptPagesTest, AWindowsPageLetsGoAfterThoseKeptForBackAndComesBackAsTheUserFilledItIn)
{
    ASSERT_TRUE(Visit('A'));
    const ScriptedServer compiled({HttpAnswer(PackageOf({FormPage()}))});
    display.Then([&] { view.RequestPage(compiled.Url("/f.gbza")); });
    ASSERT_TRUE(display.WaitFor(u"表单页").Run() && RunToRest()) << display.TakeFailure();
    const int formIndex = view.GetCurIndex();
    {
        const LayoutLock lock;
        ZQCFrame& frame = *view.GetCurFrame();
        const std::vector<ZQCCtrlField*> fields = FindAll<ZQCCtrlField>(frame);
        const std::vector<ZQCCtrlRadio*> radios = FindAll<ZQCCtrlRadio>(frame);
        ASSERT_EQ(fields.size(), 2U);
        ASSERT_EQ(radios.size(), 2U);
        fields[0]->SetText(u"我打的字");
        fields[1]->SetText(u"还有");
        FindAll<ZQCCtrlCheckBox>(frame).at(0)->SetChecked(false);
        radios[0]->SetChecked(false);
        radios[1]->SetChecked(true);
        FindAll<ZQCComboBox>(frame).at(0)->SelectIndex(2);
        fields[1]->GetParent()->SetSelfFocus(fields[1]);
    }

    auto owned = std::make_unique<CGeneralView>(ViewStart{.url = pages.server.Url("/B"), .formStart = true});
    CGeneralView& other = *owned;
    ASSERT_EQ(Manager().OpenWindow(u"乙", std::move(owned)), 1);
    ASSERT_TRUE(display.WaitFor(u"B 的第").Run()) << display.TakeFailure();
    ASSERT_TRUE(display.RunUntil([&] { return other.GetCurFrame()->IsLayoutSettled(); }));
    // Room for B or for the form, not for both.
    KeptPages::Get().SetBound(other.GetPageBytes(0));
    display.Then([&] { other.StartFormThread(nullptr, pages.server.Url("/C"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"页C").Run()) << display.TakeFailure();
    ASSERT_TRUE(display.RunUntil([&] { return other.IsPageReleased(0); }));
    EXPECT_TRUE(view.IsPageReleased(formIndex - 1));
    EXPECT_FALSE(view.IsPageReleased(formIndex));

    KeptPages::Get().SetBound(0);
    display.Then([] { KeptPages::Get().Enforce(); });
    ASSERT_TRUE(display.RunUntil([&] { return view.IsPageReleased(formIndex); }));
    display.Then([] { Manager().SwitchWindow(0, true); });
    ASSERT_TRUE(display.WaitFor(u"表单页").Run() && RunToRest()) << display.TakeFailure();
    ASSERT_FALSE(view.IsPageReleased(formIndex));
    ASSERT_TRUE(display.RunUntil([&] { return view.GetFocusedElement() != nullptr; }));

    const LayoutLock lock;
    ZQCFrame& frame = *view.GetCurFrame();
    const std::vector<ZQCCtrlField*> fields = FindAll<ZQCCtrlField>(frame);
    const std::vector<ZQCCtrlRadio*> radios = FindAll<ZQCCtrlRadio>(frame);
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[0]->GetText(), u"我打的字");
    EXPECT_EQ(fields[1]->GetText(), u"还有");
    EXPECT_FALSE(FindAll<ZQCCtrlCheckBox>(frame).at(0)->IsChecked());
    EXPECT_FALSE(radios.at(0)->IsChecked());
    EXPECT_TRUE(radios.at(1)->IsChecked());
    const ZQCListItem* picked = FindAll<ZQCComboBox>(frame).at(0)->GetSelectedItem();
    EXPECT_EQ(picked ? picked->m_strCaption : u"", u"丙");
    EXPECT_EQ(view.GetFocusedElement(), fields[1]);
}

// A hidden field is the site's, not the user's: built again, the form carries what the site sends now, as a
// token that is good for one answer.
TEST_F(KeptPagesTest, AFormBuiltAgainKeepsWhatTheUserTypedAndTakesTheSitesHiddenFieldsAnew)
{
    const ScriptedServer compiled(
        {HttpAnswer(PackageOf({FormPage(u"第一次")})), HttpAnswer(PackageOf({FormPage(u"第二次")}))});
    const auto fields = [this] {
        const LayoutLock lock;
        return FindAll<ZQCCtrlField>(*view.GetCurFrame());
    };
    display.Then([&] { view.RequestPage(compiled.Url("/f.gbza")); });
    ASSERT_TRUE(display.WaitFor(u"表单页").Run() && RunToRest()) << display.TakeFailure();
    const int formIndex = view.GetCurIndex();
    ASSERT_EQ(fields().size(), 3U);
    fields()[0]->SetText(u"我打的字");
    ASSERT_TRUE(Visit('B'));
    KeptPages::Get().SetBound(0);
    display.Then([] { KeptPages::Get().Enforce(); });
    ASSERT_TRUE(display.RunUntil([&] { return view.IsPageReleased(formIndex); }));

    display.Then([this] { view.OnCommand(ViewCommand::Back); });
    ASSERT_TRUE(display.WaitFor(u"表单页").Run() && RunToRest()) << display.TakeFailure();
    ASSERT_FALSE(view.IsPageReleased(formIndex));
    ASSERT_EQ(fields().size(), 3U);
    EXPECT_EQ(fields()[0]->GetText(), u"我打的字");
    EXPECT_EQ(fields()[2]->GetText(), u"第二次");
}

/// A deck with two fields, then many lines; from its second request on, it stops short and the server says
/// no more.
struct FormDeck {
    std::string Deck() const
    {
        std::string deck = "<wml><card title='表单页'><p>表单页<input name='words'/><input name='more'/></p>";
        for (int line = 0; line < 3000; ++line)
            deck += "<p>表单下面的一行字</p>";
        return HttpAnswer(deck + "<p>末尾</p></card></wml>", kWmlType);
    }
    const ScriptedServer server{[this](const ScriptedServer::Peer& peer) {
        const std::string deck = Deck();
        if (peer.index == 0) {
            peer.Send(deck);
            return;
        }
        peer.Send(std::string_view(deck).substr(0, deck.size() / 2));
        peer.Hang();
    }};
};

// Built again after it let go, a long form is stopped once its fields are there: what came of it is the page,
// with what the user had typed, as if the page had ended there, and the page ahead stays.
TEST_F(KeptPagesTest, AFormBuiltAgainAndStoppedMidwayHasWhatWasTypedIntoIt)
{
    ZQCPageElement root = FormPage();
    for (int line = 0; line < 5000; ++line)
        root.AddChild(ElementId::Txt, u"表单下面的一行字");
    root.AddChild(ElementId::Txt, u"末尾");
    const ScriptedServer compiled({HttpAnswer(PackageOf({root}))});
    const FormDeck deck;
    for (const std::u16string& address : {compiled.Url("/f.gbza"), deck.server.Url("/f.wml")}) {
        display.Then([&] {
            if (address.ends_with(u".gbza"))
                view.RequestPage(address);
            else
                view.StartFormThread(nullptr, address, nullptr);
        });
        ASSERT_TRUE(display.WaitFor(u"表单页").Run() && RunToRest() && HasRun(u"末尾"))
            << display.TakeFailure() << " " << WideToUtf8(address);
        const int formIndex = view.GetCurIndex();
        {
            const LayoutLock lock;
            FindAll<ZQCCtrlField>(*view.GetCurFrame()).at(0)->SetText(u"我打的字");
        }
        ASSERT_TRUE(Visit('B'));
        KeptPages::Get().SetBound(0);
        display.Then([] { KeptPages::Get().Enforce(); });
        ASSERT_TRUE(display.RunUntil([&] { return view.IsPageReleased(formIndex); }));

        bool isStopped = false;
        std::function<void()> stopOnceTheFieldsAreBuilt = [&] {
            if (!IsLoading() || FindAll<ZQCCtrlField>(*view.GetCurFrame()).size() < 2 || HasRun(u"末尾")) {
                ZQCWindowMgr::PostBackgroundTask(&view, stopOnceTheFieldsAreBuilt);
                return;
            }
            view.OnCommand(ViewCommand::Stop);
            isStopped = true;
        };
        display.Then([&] {
            view.OnCommand(ViewCommand::Back);
            stopOnceTheFieldsAreBuilt();
        });
        ASSERT_TRUE(display.RunUntil([&] { return isStopped && !IsLoading(); }));
        ASSERT_TRUE(display.Run());

        const LayoutLock lock;
        ASSERT_EQ(view.GetCurIndex(), formIndex);
        const std::vector<ZQCCtrlField*> fields = FindAll<ZQCCtrlField>(*view.GetCurFrame());
        ASSERT_EQ(fields.size(), 2U);
        EXPECT_EQ(fields[0]->GetText(), u"我打的字") << WideToUtf8(address);
        EXPECT_FALSE(view.IsPageReleased(formIndex)) << WideToUtf8(address);
        EXPECT_EQ(view.GetPageCount(), formIndex + 2) << "the page ahead stays";
        KeptPages::Get().SetBound(KeptPages::kDefaultBound);
    }
}

// Back, Forward, the next window and pauses, at random over three windows of pages that let go: each page
// that the user comes to and waits for is where he left it.
TEST_F(KeptPagesTest, PagesComeBackAtTheirPlacesThroughRandomStepsOverWindowsOfPagesThatLetGo)
{
    std::mt19937 dice(33);
    std::vector<CGeneralView*> views{&view};
    std::map<std::pair<const CGeneralView*, int>, int> places;
    const auto visit = [&](CGeneralView& into, char name) {
        const std::u16string address = pages.server.Url(Format("/%c", name));
        display.Then([&into, address] { into.StartFormThread(nullptr, address, nullptr); });
        ASSERT_TRUE(display.WaitFor(Format(u"页%c", char16_t(name))).Run()) << display.TakeFailure();
        ASSERT_TRUE(
            display.RunUntil([&] { return HasRun(into, u"末尾") && into.GetCurFrame()->IsLayoutSettled(); }));
        const LayoutLock lock;
        into.GetCurFrame()->Scroll(-static_cast<int>(dice() % 3000));
        places[{&into, into.GetCurIndex()}] = into.GetCurFrame()->GetScrollPos();
    };
    for (const char name : {'A', 'B', 'C'})
        ASSERT_NO_FATAL_FAILURE(visit(view, name));
    for (const std::string_view names : {"DEF", "GHI"}) {
        auto owned =
            std::make_unique<CGeneralView>(ViewStart{.url = pages.server.Url("/R"), .formStart = true});
        views.push_back(owned.get());
        Manager().OpenWindow(u"窗口", std::move(owned));
        ASSERT_TRUE(display.WaitFor(u"页R").Run()) << display.TakeFailure();
        for (const char name : names)
            ASSERT_NO_FATAL_FAILURE(visit(*views.back(), name));
    }
    KeptPages::Get().SetBound(view.GetPageBytes(view.GetCurIndex()) * 3);

    const auto front = [&] { return views.at(Manager().GetCurWindow()); };
    std::string steps;
    for (int step = 0; step < 300; ++step) {
        switch (dice() % 4) {
        case 0:
            steps += 'B';
            display.Then([&] { front()->OnCommand(ViewCommand::Back); });
            break;
        case 1:
            steps += 'F';
            display.Then([&] { front()->OnCommand(ViewCommand::Forward); });
            break;
        case 2:
            steps += 'W';
            display.Then([] { Manager().NextWindow(); });
            break;
        default: {
            steps += 'P';
            ASSERT_TRUE(display.Run());
            CGeneralView& shown = *front();
            const auto place = places.find({&shown, shown.GetCurIndex()});
            if (place == places.end()) break;
            ASSERT_TRUE(display.RunUntil([&] {
                return shown.GetStatusBar()->IsHidden() && shown.GetCurFrame()->IsLayoutSettled() &&
                       shown.GetCurFrame()->GetScrollPos() == place->second;
            })) << "after "
                << steps << ": page " << shown.GetCurIndex() << " of window " << shown.m_nWindowIndex
                << " at " << shown.GetCurFrame()->GetScrollPos() << ", left at " << place->second;
        }
        }
    }
    ASSERT_TRUE(display.Run());
}

/// Turning the screen lays every page out again at another width, from its top.
class TurnedPlaceTest : public KeptPagesTest, public testing::WithParamInterface<DeviceKind> {
protected:
    TurnedPlaceTest() : KeptPagesTest(GetParam()) {}

    /// Brings the run to the top of the view, and focuses the link, which must be in view then.
    void ReadAt(std::u16string_view top, std::u16string_view link)
    {
        {
            const LayoutLock lock;
            const ZQCCtrlTextEx* run = FindRun(*view.GetCurFrame(), top);
            ASSERT_TRUE(run);
            ScrollBy(-DistanceFromTop(top));
            ASSERT_EQ(DistanceFromTop(top), 0);
        }
        FocusLink(link);
    }
    /// How far below the top of the view the run begins.
    int DistanceFromTop(std::u16string_view text)
    {
        const LayoutLock lock;
        const ZQCCtrlTextEx* run = FindRun(*view.GetCurFrame(), text);
        return run ? run->GetAbsRect().top - view.GetCurFrame()->GetAbsRect().top : -1;
    }
    bool IsFocusInView()
    {
        const LayoutLock lock;
        const ZQCObject* focused = view.GetFocusedElement();
        const RECT area = view.GetCurFrame()->GetAbsRect();
        return focused && focused->GetAbsRect().top >= area.top &&
               focused->GetAbsRect().bottom <= area.bottom;
    }
    /// Once the page is laid out again, the run is at the top and the link has the focus, in view.
    testing::AssertionResult IsReadAt(std::u16string_view top, std::u16string_view link)
    {
        if (display.RunUntil(
                [&] { return IsSettled() && DistanceFromTop(top) == 0 && GetFocusedText() == link; }))
            return IsFocusInView() ? testing::AssertionSuccess()
                                   : testing::AssertionFailure() << "focus out of view";
        return testing::AssertionFailure() << display.TakeFailure() << ": the top is " << DistanceFromTop(top)
                                           << " above it, the focus on " << WideToUtf8(GetFocusedText());
    }
};

INSTANTIATE_TEST_SUITE_P(, TurnedPlaceTest,
                         testing::Values(DeviceKind::Phone, DeviceKind::Touch, DeviceKind::TouchVga));

/// As TallDeck, compiled.
ZQCPageElement TallCompiledPage()
{
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, u"页P");
    for (int line = 0; line < 300; ++line) {
        root.AddChild(ElementId::Txt, Format(u"P 的第%d行，有一些字 and some words", line));
        if (line % 10 == 9)
            root.AddChild(ElementId::Txt, Format(u"链接P%d", line)).NewAttr(AttrId::Link, u"/Z");
    }
    root.AddChild(ElementId::Txt, u"末尾");
    return root;
}

TEST_P(TurnedPlaceTest, TheElementAtTheTopStaysThereAndTheFocusedOneInViewTurnedBothWays)
{
    ASSERT_TRUE(Visit('A'));
    ASSERT_NO_FATAL_FAILURE(ReadAt(u"A 的第118行，有一些字 and some words", u"链接A119"));
    for (int turn = 0; turn < 2; ++turn) {
        display.Then(RotateScreen);
        EXPECT_TRUE(IsReadAt(u"A 的第118行，有一些字 and some words", u"链接A119")) << "turn " << turn;
    }

    const ScriptedServer compiled({HttpAnswer(PackageOf({TallCompiledPage()}))});
    display.Then([&] { view.RequestPage(compiled.Url("/p.gbza")); });
    ASSERT_TRUE(display.WaitFor(u"页P").Run() && display.RunUntil([&] {
        return HasRun(u"末尾") && !IsLoading() && IsSettled();
    })) << display.TakeFailure();
    ASSERT_NO_FATAL_FAILURE(ReadAt(u"P 的第118行，有一些字 and some words", u"链接P119"));
    for (int turn = 0; turn < 2; ++turn) {
        display.Then(RotateScreen);
        EXPECT_TRUE(IsReadAt(u"P 的第118行，有一些字 and some words", u"链接P119")) << "turn " << turn;
    }
}

// A page kept for Back is turned with the screen while it is not shown, and one that has let go is built
// again at the other width.
TEST_P(TurnedPlaceTest, PagesKeptForBackComeBackAtTheirTopElementWhenTheScreenHasTurned)
{
    const std::u16string top = u"A 的第158行，有一些字 and some words";
    ASSERT_TRUE(Visit('A'));
    ASSERT_NO_FATAL_FAILURE(ReadAt(top, u"链接A159"));
    ASSERT_TRUE(Visit('B'));
    display.Then(RotateScreen);
    ASSERT_TRUE(Back('A'));
    EXPECT_TRUE(IsReadAt(top, u"链接A159"));

    display.Then([this] { view.OnCommand(ViewCommand::Forward); });
    ASSERT_TRUE(display.WaitFor(u"B 的第").Run() && RunToRest()) << display.TakeFailure();
    KeptPages::Get().SetBound(view.GetPageBytes(view.GetCurIndex()) / 2);
    display.Then([] { KeptPages::Get().Enforce(); }).Then(RotateScreen);
    ASSERT_TRUE(display.Run());
    ASSERT_TRUE(view.IsPageReleased(1));
    ASSERT_TRUE(Back('A'));
    EXPECT_TRUE(IsReadAt(top, u"链接A159"));
    EXPECT_EQ(pages.CountRequests('A'), 2U);
}

} // namespace
