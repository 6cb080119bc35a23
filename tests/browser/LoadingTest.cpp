#include "browser/GeneralView.h"
#include "browser/Packages.h"
#include "browser/home/HomeFrame.h"
#include "browser/home/HomeTabList.h"
#include "browser/loading/Answer.h"
#include "browser/loading/AttachmentPage.h"
#include "browser/loading/PageCache.h"
#include "browser/loading/Request.h"
#include "browser/loading/Transfer.h"
#include "controls/ComboBox.h"
#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "document/WritePackage.h"
#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/Options.h"
#include "foundation/Url.h"
#include "layout/Frame.h"
#include "net/cookies/CookieMgr.h"
#include "platform/gdi/Picture.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Event.h"
#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "shell/LableCtrl.h"
#include "shell/PagePrompt.h"
#include "shell/Splash.h"
#include "shell/WindowMgr.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

using namespace std::literals;
using Peer = ScriptedServer::Peer;

constexpr SIZE kTabPicture{50, 20};

/// A WML page of about `size` bytes that opens with the paragraph "开头", cheap to build and to paint, sent
/// whole by a server that then holds the connection open. `isRead` is set once all of it is sent.
struct LongPageServer {
    static std::string Answer(size_t size)
    {
        std::string text = "<wml><card><p>开头</p>";
        while (text.size() < size)
            text += "<!-- 空 -->";
        return HttpAnswer(text + "</card></wml>", kWmlType);
    }

    explicit LongPageServer(size_t size) : answer(Answer(size)) {}

    const std::string answer;
    Event isRead;
    const ScriptedServer server{[this](const Peer& peer) {
        peer.Send(answer);
        peer.Hang();
        isRead.Set();
    }};
};

/// A compiled page of "开头" and then `count` texts, each `filler` but the last, "结尾".
ZQCPageElement ManyTexts(int count, std::u16string_view mark = u"", std::u16string_view filler = u"字")
{
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, std::u16string(mark) + u"开头");
    for (int i = 1; i < count; ++i)
        root.AddChild(ElementId::Txt, filler);
    root.AddChild(ElementId::Txt, std::u16string(mark) + u"结尾");
    return root;
}

/// Two tabs, the second hidden at first. Each has the package's picture with a size and without one, and one
/// by address at "/picture", between its texts: the label followed by 0 to 3.
std::string TabbedPicturesPackage(const std::string& png)
{
    ZQCPageElement root;
    ZQCPageElement& tabs = root.AddChild(ElementId::Tab);
    for (const char16_t* label : {u"甲", u"乙"}) {
        ZQCPageElement& tab = tabs.AddChild(ElementId::SubPage).NewAttr(AttrId::Label, label);
        const auto mark = [&](char16_t n) { tab.AddChild(ElementId::Txt, std::u16string(label) + n); };
        mark(u'0');
        tab.AddChild(ElementId::Img)
            .NewAttr(AttrId::Stock, u"@1")
            .NewAttr(AttrId::Width, kTabPicture.cx)
            .NewAttr(AttrId::Height, kTabPicture.cy);
        mark(u'1');
        tab.AddChild(ElementId::Img).NewAttr(AttrId::Stock, u"@1");
        mark(u'2');
        tab.AddChild(ElementId::Img).NewAttr(AttrId::Src, u"/picture");
        mark(u'3');
    }
    return std::string(AsText(Pack({PagePart(AsText(WritePage(root))), {2, ToBytes(AsBytes(png))}})));
}

/// Whether each two texts of the tab have a whole picture between them.
testing::AssertionResult ShowsTabPictures(const MemoryDisplay& display, std::u16string_view label)
{
    for (char16_t n = u'0'; n < u'3'; ++n) {
        const std::optional<ScreenText> before = display.FindText(std::u16string(label) + n);
        const std::optional<ScreenText> after = display.FindText(std::u16string(label) + char16_t(n + 1));
        if (!before || !after) return testing::AssertionFailure() << "the texts around picture " << n - u'0';
        const POINT middle{before->rect.left + 10, (before->rect.bottom + after->rect.top) / 2};
        const int gap = after->rect.top - before->rect.bottom;
        if (gap < kTabPicture.cy || display.Pixel(middle) != kBlack)
            return testing::AssertionFailure() << "picture " << n - u'0' << " in a gap of " << gap;
    }
    return testing::AssertionSuccess();
}

/// The portal's list of tabs, of one tab, 首页, at `tab`.
std::string TabListAnswer(const std::u16string& tab)
{
    ZQCPageElement list;
    list.AddChild(ElementId::TabData)
        .AddChild(ElementId::PageData)
        .NewAttr(AttrId::Label, u"首页")
        .NewAttr(AttrId::Link, tab);
    return HttpAnswer(PackageOf({list}));
}

/// Chooses the tab on the strip of the page's first tab element.
void SelectTab(ZQCFrameBase& page, int tab)
{
    for (int index = 0; index < page.GetChildCount(); ++index) {
        if (auto* strip = dynamic_cast<ZQCLableCtrl*>(page.GetChild(index))) {
            strip->SetCurSel(tab, TabChange::Notify);
            return;
        }
    }
}

/// A view that has loaded one page.
class LoadingTest : public UiTest {
protected:
    explicit LoadingTest(DeviceKind kind = DeviceKind::Touch) : UiTest(kind) {}

    void SetUp() override { ASSERT_TRUE(RunToRest()); }

    bool IsLoading() const { return !view.GetStatusBar()->IsHidden(); }
    /// As the portal's answer for the tab or the tab list at `address` is kept.
    void SaveHomePage(const std::u16string& address, const std::string& package)
    {
        device.WriteAppFile("Data/" + WideToUtf8(Md5HexW(address)), package);
    }
    MemoryDisplay& Open(const std::u16string& address)
    {
        return display.Then([this, address] { view.RequestPage(address); });
    }
    MemoryDisplay& Command(int command)
    {
        return display.Then([this, command] { view.OnCommand(command); });
    }
    bool RunToRest()
    {
        return display.RunUntil([this] { return !IsLoading(); });
    }
    /// Sets `seen` if the condition holds in any turn of the UI thread until the view is at rest. It waits
    /// behind the paint and the timers, as the slices of a page do, so that it takes turns with them.
    void LookEachTurn(const std::function<bool()>& condition, bool& seen)
    {
        ZQCWindowMgr::PostBackgroundTask(&view, [this, condition, &seen] {
            seen = seen || condition();
            if (IsLoading()) LookEachTurn(condition, seen);
        });
    }

    const ScriptedServer first{{HttpAnswer(PackageOf({TextPage(u"起点")}))}};
    CGeneralView& view = Push(std::make_unique<CGeneralView>(ViewStart{.url = first.Url("/first.gbza")}));
};

TEST_F(LoadingTest, APackageIsShownAsItArrivesAndItsRestStaysOutOfAnOlderPage)
{
    const std::string package = PackageOf({TextPage(u"上半"), TextPage(u"下半")});
    Event goOn;
    // Without a length, which leaves the size of the last part open.
    const ScriptedServer server([&](const Peer& peer) {
        peer.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + package.substr(0, package.size() - 1));
        goOn.Wait();
        peer.Send(package.substr(package.size() - 1));
    });

    Open(server.Url("/a.gbza")).WaitFor(u"上半");
    Command(ViewCommand::Back).Then([&] { goOn.Set(); });
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(view.GetCurFrame()->GetChildCount(), 1);
    EXPECT_TRUE(Command(ViewCommand::Forward).WaitFor(u"下半").Run());
}

/// Back before the page that a link, a form or 首页 leads to has opened stops it, as it would otherwise come
/// in place of the pages ahead of the one gone back to. Choosing the page that is shown from the list of
/// pages leaves nothing, and the page comes.
TEST_F(LoadingTest, BackBeforeTheNextPageOpensStopsIt)
{
    const ScriptedServer second({HttpAnswer(PackageOf({TextPage(u"第二")}))});
    ASSERT_TRUE(Open(second.Url("/second.gbza")).WaitFor(u"第二").Run());
    const std::string package = HttpAnswer(PackageOf({TextPage(u"迟到")}));
    const std::string markup = HttpAnswer("<wml><card><p>迟到</p></card></wml>", kWmlType);
    const struct {
        const char* label;
        const std::string& answer;
        std::function<void(const std::u16string&)> launch;
    } cases[] = {
        {"a package", package, [&](const std::u16string& address) { view.RequestPage(address); }},
        {"markup", markup,
         [&](const std::u16string& address) { view.StartFormThread(nullptr, address, nullptr); }},
        {"the start page", package,
         [&](const std::u16string& address) {
             g_strTabInfoUrl.Set(address);
             view.OnCommand(ViewCommand::Home);
         }},
    };
    for (const auto& [label, answer, launch] : cases) {
        SCOPED_TRACE(label);
        Event goOn;
        const ScriptedServer late([&](const Peer& peer) {
            goOn.Wait();
            peer.Send(answer);
        });

        const std::shared_ptr<void> release(nullptr, [&](void*) { goOn.Set(); });
        display.Then([&] { launch(late.Url("/late.gbza")); });
        Command(ViewCommand::Back).WaitFor(u"起点").Then([&] { goOn.Set(); });
        ASSERT_TRUE(RunToRest());
        EXPECT_EQ(view.GetCurIndex(), 0);
        EXPECT_EQ(view.GetPageCount(), 2);
        EXPECT_TRUE(Command(ViewCommand::Forward).WaitFor(u"第二").Run());
    }

    Event goOn;
    const ScriptedServer late([&](const Peer& peer) {
        goOn.Wait();
        peer.Send(package);
    });
    const std::shared_ptr<void> release(nullptr, [&](void*) { goOn.Set(); });
    Open(late.Url("/late.gbza")).Then([&] {
        ZQCWindowMgr::PostCall(&view, WM_SHOW_CACHED_PAGE, view.GetCurIndex());
    });
    display.Then([&] { goOn.Set(); });
    EXPECT_TRUE(display.WaitFor(u"迟到").Run());
    EXPECT_EQ(view.GetPageCount(), 3);
}

/// So does Back while a large saved start page is still being read, as after 首页: it would come in place of
/// the pages ahead as well.
TEST_F(LoadingTest, BackBeforeASavedStartPageOpensDropsIt)
{
    const ScriptedServer second({HttpAnswer(PackageOf({TextPage(u"第二")}))});
    ASSERT_TRUE(Open(second.Url("/second.gbza")).WaitFor(u"第二").Run());
    const ScriptedServer portal([](const Peer& peer) { peer.Hang(); });
    g_strTabInfoUrl.Set(portal.Url("/tabinfo.gbza"));
    SaveHomePage(portal.Url("/tabinfo.gbza"), PackageOf({ManyTexts(100'000, u"存")}));

    display.Then([&] {
        ASSERT_TRUE(view.ReadHomePage(CGeneralView::kStartPage));
        ASSERT_FALSE(view.GetHomeFrame()) << "still to be read";
        view.OnCommand(ViewCommand::Back);
    });
    // Each slice of the page takes a turn of the background lane; it is read in far fewer than these.
    int turns = 64;
    std::function<void()> turn = [&] {
        if (--turns > 0) ZQCWindowMgr::PostBackgroundTask(&view, turn);
    };
    display.Then([&] { ZQCWindowMgr::PostBackgroundTask(&view, turn); });
    ASSERT_TRUE(display.RunUntil([&] { return turns == 0; }));
    EXPECT_EQ(view.GetCurIndex(), 0);
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_TRUE(Command(ViewCommand::Forward).WaitFor(u"第二").Run());
}

/// A package of which no page can be read leaves the page that is shown, and says so.
TEST_F(LoadingTest, APageThatCannotBeUnpackedLeavesThePageThatIsShownAndSaysSo)
{
    const std::string page(AsText(WritePage(TextPage(u"坏页"))));
    const std::string good(AsText(WritePage(TextPage(u"好页"))));
    const auto broken = [&](std::vector<Part> parts) { return std::string(AsText(Pack(parts))); };
    const std::string kGbzType = "Content-Type: application/zq-gbz\r\n";
    struct Case {
        std::string_view name;
        std::string answer;
        bool isDirect = false;
    };
    const Case cases[] = {
        {"a page longer than any buffer", HttpAnswer(broken({PagePart(page, 0xFFFFFFFF)}))},
        {"no package at all", HttpAnswer("<html>gateway</html>", "Content-Type: text/html\r\n")},
        {"an empty answer", HttpAnswer("")},
        {"a damaged package fetched directly", HttpAnswer("garbage!garbage!", kGbzType), true},
        {"a package of no page fetched directly", HttpAnswer(broken({PagePart(page, 0xFFFFFFFF)}), kGbzType),
         true},
    };
    for (const auto& [name, answer, isDirect] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server({answer});
        display.Then([&] {
            if (isDirect)
                view.StartFormThread(nullptr, server.Url("/a.gbz"), nullptr);
            else
                view.RequestPage(server.Url("/a.gbza"));
        });
        EXPECT_TRUE(display.WaitFor(FailureText::kUnreadable).Click(u"确定").Run());
        EXPECT_FALSE(IsLoading());
        EXPECT_EQ(view.GetPageCount(), 1);
        EXPECT_TRUE(display.Shows(u"起点"));
    }

    // A page that cannot be read among others that can is left out without a word.
    const ScriptedServer server(
        {HttpAnswer(broken({PagePart(good), PagePart(page, 0xFFFFFFFF), PagePart(good)}))});
    ASSERT_TRUE(Open(server.Url("/b.gbza")).WaitFor(u"好页").Run());
    ASSERT_TRUE(RunToRest());
    EXPECT_FALSE(display.Shows(FailureText::kUnreadable));
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_EQ(view.GetCurFrame()->GetChildCount(), 2);
}

/// A local package is the only page of its view: one that shows nothing says so, unless it was a prompt.
TEST_F(LoadingTest, ALocalPackageThatShowsNothingSaysSo)
{
    std::string damaged(AsText(WritePage(TextPage(u"坏页"))));
    damaged += '\x01';
    ZQCPageElement prompt;
    prompt.AddChild(ElementId::Prompt)
        .NewAttr(AttrId::Label, u"请先登录")
        .AddChild(ElementId::PKey)
        .NewAttr(AttrId::Type, static_cast<int>(PromptKeyType::Left))
        .NewAttr(AttrId::Label, u"知道了");
    const std::pair<std::string, std::u16string_view> cases[] = {
        {std::string(AsText(Pack({PagePart(std::string(AsText(WritePage(TextPage(u"坏页")))), 0xFFFFFFFF)}))),
         FailureText::kUnreadable},
        {std::string(AsText(Pack({PagePart(damaged)}))), FailureText::kUnreadable},
        {PackageOf({prompt}), u"请先登录"}};
    for (const auto& [package, told] : cases) {
        SCOPED_TRACE(WideToUtf8(told));
        CGeneralView& local = Push(std::make_unique<CGeneralView>(LocalPackage{ToBytes(AsBytes(package))}));
        const bool isPrompt = told != FailureText::kUnreadable;
        ASSERT_TRUE(display.WaitFor(told)
                        .Then([&] { EXPECT_FALSE(isPrompt && display.Shows(FailureText::kUnreadable)); })
                        .Click(isPrompt ? u"知道了" : u"确定")
                        .Run());
        EXPECT_FALSE(display.Shows(FailureText::kUnreadable));
        Manager().RemoveView(&local);
        ASSERT_TRUE(RunToRest());
    }
}

/// However large the page, it is read whole before anything changes: one that turns out to be damaged at
/// its end leaves the page that is shown, also when it has taken many turns to read, and says that it could
/// not be read.
TEST_F(LoadingTest, ALargePageThatIsDamagedAtItsEndLeavesThePageThatIsShown)
{
    std::string page(AsText(WritePage(ManyTexts(50'000))));
    page += '\x01';
    const ScriptedServer server({HttpAnswer(std::string(AsText(Pack({PagePart(page)}))))});

    Open(server.Url("/a.gbza"));
    ASSERT_TRUE(display.WaitFor(FailureText::kUnreadable).Click(u"确定").Run());
    ASSERT_TRUE(display.RunUntil([&] { return server.Requests().size() == 1 && !IsLoading(); }));
    EXPECT_EQ(view.GetPageCount(), 1);
    EXPECT_TRUE(display.Shows(u"起点"));
}

/// A package's pages go into one frame in their order, each built in many turns while the next waits.
TEST_F(LoadingTest, ThePagesOfALargePackageJoinOneFrameInTheirOrder)
{
    constexpr int kTexts = 5'000;
    const ScriptedServer server({HttpAnswer(
        PackageOf({ManyTexts(kTexts, u"甲"), ManyTexts(kTexts, u"乙"), ManyTexts(kTexts, u"丙")}))});

    bool isSeenHalfBuilt = false;
    display.Then([&] {
        view.RequestPage(server.Url("/a.gbza"));
        LookEachTurn([&] { return display.Shows(u"甲开头") && view.GetCurFrame()->GetChildCount() < kTexts; },
                     isSeenHalfBuilt);
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(isSeenHalfBuilt);
    EXPECT_EQ(view.GetPageCount(), 2);
    const ZQCFrame& frame = *view.GetCurFrame();
    ASSERT_EQ(frame.GetChildCount(), 3 * (kTexts + 1));
    const auto textAt = [&](int index) {
        return dynamic_cast<const ZQCCtrlTextEx&>(*frame.GetChild(index)).GetText();
    };
    EXPECT_EQ(textAt(0), u"甲开头");
    EXPECT_EQ(textAt(kTexts), u"甲结尾");
    EXPECT_EQ(textAt(kTexts + 1), u"乙开头");
    EXPECT_EQ(textAt(3 * kTexts + 2), u"丙结尾");
}

/// A connection that breaks after a page of the package has come: the page is built, and the failure told.
TEST_F(LoadingTest, APackagePageThatCameBeforeTheConnectionBrokeIsBuiltAndTheFailureTold)
{
    const std::string package = PackageOf({ManyTexts(5'000), TextPage(u"第二页")});
    const std::string first = package.substr(0, package.size() - 10);
    const ScriptedServer server([&](const Peer& peer) {
        peer.Send(Format("HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n", int(package.size())) + first);
    });

    ASSERT_TRUE(Open(server.Url("/a.gbza")).WaitFor(u"对方网站无应答。").Click(u"确定").Run());
    ASSERT_TRUE(display.RunUntil(
        [&] { return view.GetPageCount() == 2 && view.GetCurFrame()->GetChildCount() == 5'001; }));
    EXPECT_TRUE(display.Shows(u"开头"));
}

/// The options of a list count as elements do: a long list is filled in many turns.
TEST_F(LoadingTest, ALongListIsFilledASliceATurn)
{
    constexpr int kOptions = 20'000;
    ZQCPageElement root;
    ZQCPageElement& list = root.AddChild(ElementId::ListBox).NewAttr(AttrId::Name, u"l");
    for (int i = 0; i < kOptions; ++i)
        list.AddChild(ElementId::ListBoxItem, std::u16string(50, u'长'));
    const ScriptedServer server({HttpAnswer(PackageOf({root}))});

    const auto options = [&] {
        const auto* box = dynamic_cast<const ZQCComboBox*>(view.GetCurFrame()->GetChild(0));
        return box ? Count(box->GetList().GetItems()) : -1;
    };
    bool isSeenHalfFilled = false;
    display.Then([&] {
        view.RequestPage(server.Url("/a.gbza"));
        LookEachTurn([&] { return options() > 0 && options() < kOptions; }, isSeenHalfFilled);
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(isSeenHalfFilled);
    EXPECT_EQ(options(), kOptions);
}

/// The node limit bounds the memory of a tree. A page beyond it is shown as far as it was read, as a page
/// beyond the builder's own bound is.
TEST_F(LoadingTest, APageBeyondTheNodeLimitShowsWhatCameBeforeIt)
{
    constexpr size_t kAttrs = 9'999;
    ZQCPageElement root;
    for (size_t nodes = 0; nodes < ZQCPageElement::kMaxNodes; nodes += 1 + kAttrs) {
        ZQCPageElement& text = root.AddChild(ElementId::Txt, u"拥挤");
        for (size_t i = 0; i < kAttrs; ++i)
            text.NewAttr(AttrId::Bold, 1);
    }
    root.AddChild(ElementId::Txt, u"过界");
    const ScriptedServer server({HttpAnswer(PackageOf({root}))});

    ASSERT_TRUE(Open(server.Url("/a.gbza")).WaitFor(u"拥挤").Run());
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_FALSE(display.Shows(u"过界"));
}

TEST_F(LoadingTest, APackagePictureWithoutASizeTakesItsOwnAndMovesWhatFollowsWhenItArrives)
{
    constexpr SIZE kPicture{50, 20};
    const std::string png(AsText(EncodePng(Bitmap(kPicture))));
    const auto package = [&](uint32_t type, std::optional<SIZE> size) {
        ZQCPageElement root;
        root.AddChild(ElementId::Title, u"图页");
        root.AddChild(ElementId::Txt, u"图前");
        ZQCPageElement& picture = root.AddChild(ElementId::Img).NewAttr(AttrId::Stock, u"@1");
        if (size) picture.NewAttr(AttrId::Width, size->cx).NewAttr(AttrId::Height, size->cy);
        root.AddChild(ElementId::Txt, u"图后");
        return HttpAnswer(
            std::string(AsText(Pack({PagePart(AsText(WritePage(root))), {type, ToBytes(AsBytes(png))}}))));
    };
    Event goOn;
    const std::string dripped = package(2, {});
    const std::string answers[] = {package(2, kPicture), package(2, {}), package(3, {}), dripped};
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.index < 3) {
            peer.Send(answers[peer.index]);
            return;
        }
        peer.Send(dripped.substr(0, dripped.size() - png.size() / 2));
        goOn.Wait();
        peer.Send(dripped.substr(dripped.size() - png.size() / 2));
    });
    const auto shown = [&] {
        const std::optional<ScreenText> before = display.FindText(u"图前");
        const std::optional<ScreenText> after = display.FindText(u"图后");
        const POINT middle{before->rect.left + 10, (before->rect.bottom + after->rect.top) / 2};
        const bool isDrawn = display.Pixel(middle) == kBlack;
        return std::tuple(after->rect.top - before->rect.bottom, isDrawn);
    };

    Open(server.Url("/0.gbza")).WaitFor(u"图后");
    ASSERT_TRUE(RunToRest());
    const auto sized = shown();
    EXPECT_TRUE(std::get<bool>(sized));
    for (int answer = 1; answer < 3; ++answer) {
        Open(server.Url(Format("/%d.gbza", answer))).WaitFor(u"图后");
        ASSERT_TRUE(RunToRest());
        EXPECT_EQ(shown(), sized) << answer;
    }
    Open(server.Url("/3.gbza")).WaitFor(u"图后").Then([&] { goOn.Set(); });
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(shown(), sized);
}

TEST_F(LoadingTest, PicturesInTabPagesShowInEveryTabServedAtOnceOrDripped)
{
    const std::string png(AsText(EncodePng(Bitmap(kTabPicture))));
    const std::string package = HttpAnswer(TabbedPicturesPackage(png));
    const size_t cut = package.size() - png.size() / 2;
    Event goOn;
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /picture ")) {
            peer.Send(HttpAnswer(png));
        } else if (peer.request.starts_with("GET /dripped")) {
            peer.Send(package.substr(0, cut));
            goOn.Wait();
            peer.Send(package.substr(cut));
        } else {
            peer.Send(package);
        }
    });

    for (const bool drips : {false, true}) {
        SCOPED_TRACE(drips);
        Open(server.Url(drips ? "/dripped.gbza" : "/whole.gbza")).WaitFor(u"甲3").Then([&] {
            if (drips) goOn.Set();
        });
        ASSERT_TRUE(RunToRest());
        EXPECT_TRUE(ShowsTabPictures(display, u"甲"));
        ASSERT_TRUE(display.Then([&] { SelectTab(*view.GetCurFrame(), 1); }).WaitFor(u"乙3").Run());
        EXPECT_TRUE(ShowsTabPictures(display, u"乙"));
    }
}

TEST_F(LoadingTest, PicturesInTabPagesOfASavedStartPageShowOnTheNextStart)
{
    const std::string png(AsText(EncodePng(Bitmap(kTabPicture))));
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /picture ")) {
            peer.Send(HttpAnswer(png));
        } else if (peer.request.starts_with("GET /tabinfo")) {
            peer.Send(TabListAnswer(server.Url("/tab.gbza")));
        } else {
            peer.Hang();
        }
    });
    SaveHomePage(server.Url("/tab.gbza"), TabbedPicturesPackage(png));
    g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));
    g_HomeTabList.ClearListBuilt();

    CGeneralView& start = Push(std::make_unique<CGeneralView>());
    ASSERT_TRUE(display.WaitFor(u"甲3").Run());
    ASSERT_TRUE(display.RunUntil([&] { return ShowsTabPictures(display, u"甲"); }));
    ZQCFrameBase& content = *start.GetHomeFrame()->GetTabFrame(0);
    ASSERT_TRUE(display.Then([&] { SelectTab(content, 1); }).WaitFor(u"乙3").Run());
    EXPECT_TRUE(display.RunUntil([&] { return ShowsTabPictures(display, u"乙"); }));
}

/// A saved tab page and a local package are read and built a slice a turn, as one from the network is: a
/// timer ticks while some of their texts are built and the rest is still to come. One that unpacks to
/// megabytes is unpacked on a thread of its own first.
TEST_F(LoadingTest, ALargePageFromTheDeviceIsBuiltASliceATurn)
{
    struct Case {
        std::string_view name;
        int texts;
        std::u16string filler;
    };
    const Case cases[] = {{"many elements", 30'000, u"字"},
                          {"megabytes to unpack, on a thread", 1'500, std::u16string(3'000, u'字')}};
    for (const Case& large : cases) {
        SCOPED_TRACE(large.name);
        const std::string package = PackageOf({ManyTexts(large.texts, u"", large.filler)});
        const ScriptedServer server(
            [&](const Peer& peer) { peer.Send(TabListAnswer(server.Url("/tab.gbza"))); });
        SaveHomePage(server.Url("/tab.gbza"), package);
        g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));

        for (const bool isLocal : {false, true}) {
            SCOPED_TRACE(isLocal ? "a local package" : "a saved tab");
            g_HomeTabList.ClearListBuilt();
            CGeneralView* opened = nullptr;
            const auto builtTexts = [&] {
                const ZQCHomeFrame* home = opened ? opened->GetHomeFrame() : nullptr;
                const ZQCFrameBase* content = home     ? home->GetTabFrame(0)
                                              : opened ? opened->GetCurFrame()
                                                       : nullptr;
                return content ? content->GetChildCount() : 0;
            };
            bool tickedHalfBuilt = false;
            page->hook = [&](UINT message, WPARAM, LPARAM) {
                if (message != WM_TIMER) return LRESULT{0};
                if (builtTexts() > 0 && builtTexts() < large.texts) tickedHalfBuilt = true;
                return LRESULT{1};
            };
            Manager().SetTimer(page, 1, Milliseconds{1});
            opened = isLocal ? &Push(std::make_unique<CGeneralView>(LocalPackage{ToBytes(AsBytes(package))}))
                             : &Push(std::make_unique<CGeneralView>());
            ASSERT_TRUE(display.RunUntil([&] { return builtTexts() > large.texts; }));
            Manager().KillTimer(page, 1);
            EXPECT_TRUE(tickedHalfBuilt);
            Manager().RemoveView(opened);
            ASSERT_TRUE(RunToRest());
        }

        // A view closed while it is built, or unpacked, takes what waits with it.
        CGeneralView& closed = Push(std::make_unique<CGeneralView>(LocalPackage{ToBytes(AsBytes(package))}));
        Manager().RemoveView(&closed);
        CGeneralView& closedLater =
            Push(std::make_unique<CGeneralView>(LocalPackage{ToBytes(AsBytes(package))}));
        page->hook = [&](UINT message, WPARAM, LPARAM) {
            if (message != WM_TIMER) return LRESULT{0};
            Manager().KillTimer(page, 1);
            Manager().RemoveView(&closedLater);
            return LRESULT{1};
        };
        Manager().SetTimer(page, 1, Milliseconds{1});
        ASSERT_TRUE(RunToRest());
        EXPECT_FALSE(display.Shows(u"开头"));
    }
}

/// A saved page whose parts claim megabytes but cannot be unpacked holds no page, as a file that is no
/// package holds none, and so does one whose page unpacks but cannot be read: the tab at the start, and the
/// tab list on going home, come from the network instead.
TEST_F(LoadingTest, ASavedPageThatClaimsMegabytesButCannotBeUnpackedIsFetchedInstead)
{
    const std::string page(AsText(WritePage(TextPage(u"坏页"))));
    const std::string unpackable(AsText(Pack({PagePart(page, 0xFFFFFFFF)})));
    const std::string unreadable(AsText(Pack({PagePart(page + '\x01')})));
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /tabinfo"))
            peer.Send(TabListAnswer(server.Url("/tab.gbza")));
        else
            peer.Send(HttpAnswer(PackageOf({TextPage(u"网上的页")})));
    });
    const auto asked = [&](std::string_view path) {
        return std::ranges::count_if(server.Requests(), [&](const std::string& request) {
            return request.find(" "s + std::string(path)) < request.find('\n');
        });
    };
    g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));
    for (const std::string& damaged : {unpackable, unreadable}) {
        SCOPED_TRACE(damaged == unpackable ? "unpackable" : "unreadable");
        g_HomeTabList.ClearListBuilt();
        SaveHomePage(server.Url("/tab.gbza"), damaged);
        const auto tabsAsked = asked("/tab.gbza");

        CGeneralView& start = Push(std::make_unique<CGeneralView>());
        ASSERT_TRUE(display.WaitFor(u"网上的页").Run());
        EXPECT_EQ(asked("/tab.gbza"), tabsAsked + 1);

        ASSERT_TRUE(RunToRest());
        SaveHomePage(server.Url("/tabinfo.gbza"), damaged);
        const auto listsAsked = asked("/tabinfo");
        display.Then([&] { start.OnCommand(ViewCommand::Home); });
        ASSERT_TRUE(display.RunUntil([&] { return asked("/tabinfo") > listsAsked; }));
        EXPECT_TRUE(display.WaitFor(u"网上的页").Run()) << display.TakeFailure();
        EXPECT_FALSE(display.Shows(u"对方网站无应答。"));
        Manager().RemoveView(&start);
        ASSERT_TRUE(RunToRest());
    }
}

/// A tab in view that shows a page keeps it when its saved copy turns out to hold none: it is asked of the
/// network only while it is empty.
TEST_F(LoadingTest, ATabThatShowsAPageKeepsItWhenItsSavedCopyHoldsNone)
{
    const std::string page(AsText(WritePage(TextPage(u"坏页"))));
    const std::string damaged(AsText(Pack({PagePart(page, 0xFFFFFFFF)})));
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /tabinfo")) {
            ZQCPageElement list;
            ZQCPageElement& tabs = list.AddChild(ElementId::TabData);
            for (const auto& [label, path] :
                 {std::pair{u"首页", "/tab.gbza"}, std::pair{u"第二", "/second.gbza"}})
                tabs.AddChild(ElementId::PageData)
                    .NewAttr(AttrId::Label, label)
                    .NewAttr(AttrId::Link, server.Url(path));
            peer.Send(HttpAnswer(PackageOf({list})));
        } else {
            peer.Send(HttpAnswer(PackageOf({TextPage(u"网上的页")})));
        }
    });
    const auto tabsAsked = [&] {
        return std::ranges::count_if(server.Requests(), [](const std::string& request) {
            return request.find(" /tab.gbza") < request.find('\n');
        });
    };
    g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));
    g_HomeTabList.ClearListBuilt();
    CGeneralView& start = Push(std::make_unique<CGeneralView>());
    ASSERT_TRUE(display.WaitFor(u"网上的页").Run());
    ASSERT_TRUE(RunToRest());

    SaveHomePage(server.Url("/tab.gbza"), damaged);
    SaveHomePage(server.Url("/second.gbza"), PackageOf({TextPage(u"第二页")}));
    const auto asked = tabsAsked();
    // The second tab is read after the first, once that has been dealt with.
    display.Then([&] {
        ASSERT_TRUE(start.ReadHomePage(0));
        ASSERT_TRUE(start.ReadHomePage(1));
    });
    ASSERT_TRUE(display.RunUntil([&] { return start.GetHomeFrame()->GetTabFrame(1)->GetChildCount() > 0; }));
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(tabsAsked(), asked);
    EXPECT_TRUE(display.Shows(u"网上的页"));
}

/// A tab's fresh page that arrives while its saved page is still read waits for it, and stays.
TEST_F(LoadingTest, ATabShowsItsPagesInTheOrderInWhichTheyWereAskedFor)
{
    std::atomic<bool> isFresh = false;
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /tabinfo"))
            peer.Send(TabListAnswer(server.Url("/tab.gbza")));
        else if (isFresh)
            peer.Send(HttpAnswer(PackageOf({TextPage(u"新页")})));
        else
            peer.Hang();
    });
    SaveHomePage(server.Url("/tab.gbza"), PackageOf({ManyTexts(40'000, u"旧")}));
    g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));
    g_HomeTabList.ClearListBuilt();

    CGeneralView& start = Push(std::make_unique<CGeneralView>());
    ASSERT_TRUE(display.WaitFor(u"旧开头").Run());
    ASSERT_TRUE(RunToRest());
    display.Then([&] {
        isFresh = true;
        ASSERT_TRUE(start.ReadHomePage(0));
        start.StartHomeThread(0);
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(display.WaitFor(u"新页").Run());
    EXPECT_FALSE(display.Shows(u"旧开头"));
}

/// A start page of one tab whose saved page takes many turns to read, with a first view that has read the
/// tab list from the server and saved it, as a first start leaves it.
class SavedLargeTabTest : public LoadingTest {
protected:
    static constexpr int kTexts = 40'000;

    void SetUp() override
    {
        LoadingTest::SetUp();
        device.WriteAppFile("Data/" + WideToUtf8(Md5HexW(server.Url("/tab.gbza"))),
                            PackageOf({ManyTexts(kTexts)}));
        g_strTabInfoUrl.Set(server.Url("/tabinfo.gbza"));
        g_HomeTabList.ClearListBuilt();
        CGeneralView& first = Push(std::make_unique<CGeneralView>());
        ASSERT_TRUE(display.RunUntil([&] { return BuiltTexts(first) > kTexts; }));
        Manager().RemoveView(&first);
        ASSERT_TRUE(RunToRest());
    }

    static int BuiltTexts(const CGeneralView& start)
    {
        const ZQCHomeFrame* home = start.GetHomeFrame();
        const ZQCFrameBase* tab = home ? home->GetTabFrame(0) : nullptr;
        return tab ? tab->GetChildCount() : 0;
    }

    /// Calls `look` at each tick of a timer until the start page's tab is built whole or `look` is done.
    CGeneralView& StartWatched(const std::function<bool(CGeneralView&)>& look)
    {
        CGeneralView* start = nullptr;
        page->hook = [&, look](UINT message, WPARAM, LPARAM) {
            if (message != WM_TIMER) return LRESULT{0};
            if (start && look(*start)) Manager().KillTimer(page, 1);
            return LRESULT{1};
        };
        Manager().SetTimer(page, 1, Milliseconds{1});
        start = &Push(std::make_unique<CGeneralView>());
        EXPECT_TRUE(display.RunUntil([&] { return BuiltTexts(*start) > kTexts; }));
        Manager().KillTimer(page, 1);
        page->hook = {};
        return *start;
    }

    const ScriptedServer server{[this](const Peer& peer) {
        ZQCPageElement info;
        info.AddChild(ElementId::TabData)
            .AddChild(ElementId::PageData)
            .NewAttr(AttrId::Label, u"首页")
            .NewAttr(AttrId::Link, server.Url("/tab.gbza"));
        if (peer.request.starts_with("GET /tabinfo"))
            peer.Send(HttpAnswer(PackageOf({info})));
        else
            peer.Hang();
    }};
};

/// The splash stays until the top of the saved tab is built: a window with nothing in it never takes its
/// place.
TEST_F(SavedLargeTabTest, TheSplashGivesWayToTheTopOfTheSavedTab)
{
    ShowSplash(ZQCWindowMgr::GetMainWindow());
    bool isBlank = false;
    StartWatched([&](CGeneralView& start) {
        isBlank = isBlank || (!Manager().m_bSplashShown && BuiltTexts(start) == 0);
        return false;
    });
    EXPECT_FALSE(Manager().m_bSplashShown);
    EXPECT_FALSE(isBlank);
}

/// Stop ends what was asked of the network. The saved tab goes on being built: one left half-built would stay
/// so, for its save time tells that it was read.
TEST_F(SavedLargeTabTest, StopLeavesTheSavedTabToBeBuiltWhole)
{
    bool isStopped = false;
    CGeneralView& start = StartWatched([&](CGeneralView& watched) {
        if (BuiltTexts(watched) == 0) return false;
        watched.OnCommand(ViewCommand::Stop);
        isStopped = true;
        return true;
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(isStopped);
    EXPECT_GT(BuiltTexts(start), kTexts);
}

/// Going home reads the saved tab while the start page stands: the placeholder fills the tab until its page
/// is built, and the page is built once, though the start page asks for its selected tab again.
TEST_F(SavedLargeTabTest, GoingHomeShowsThePlaceholderUntilTheSavedTabIsBuiltOnce)
{
    CGeneralView& start = StartWatched([](CGeneralView&) { return true; });
    ASSERT_TRUE(RunToRest());
    bool isBlank = false;
    bool hasWaited = false;
    bool isBuiltAgain = false;
    int most = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) {
        if (message != WM_TIMER) return LRESULT{0};
        const int built = BuiltTexts(start);
        isBlank = isBlank || built == 0;
        hasWaited = hasWaited || display.Shows(u"正在更新，请稍候...");
        isBuiltAgain = isBuiltAgain || (most > kTexts && built < most);
        most = std::max(most, built);
        return LRESULT{1};
    };
    Manager().SetTimer(page, 1, Milliseconds{1});
    display.Then([&] { start.OnCommand(ViewCommand::Home); });
    ASSERT_TRUE(display.RunUntil([&] { return most > kTexts; }));
    ASSERT_TRUE(display.WaitFor(u"开头").Run());
    ASSERT_TRUE(RunToRest());
    Manager().KillTimer(page, 1);
    page->hook = {};
    EXPECT_FALSE(isBlank);
    EXPECT_TRUE(hasWaited);
    EXPECT_FALSE(isBuiltAgain);
    EXPECT_FALSE(display.Shows(u"正在更新"));
}

/// On a turned screen, where a tab page is taller than the view.
class TurnedLoadingTest : public LoadingTest, public testing::WithParamInterface<DeviceKind> {
protected:
    TurnedLoadingTest() : LoadingTest(GetParam()) { RotateScreen(); }
};

TEST_P(TurnedLoadingTest, PicturesThatArriveLateInATabPageLeaveTheViewAtItsTop)
{
    ZQCPageElement root;
    ZQCPageElement& tabs = root.AddChild(ElementId::Tab);
    ZQCPageElement& shown = tabs.AddChild(ElementId::SubPage).NewAttr(AttrId::Label, u"甲");
    for (const char16_t* text : {u"甲一", u"甲二", u"甲三", u"甲四", u"甲五", u"甲六", u"甲七", u"甲八"})
        shown.AddChild(ElementId::Txt, text);
    shown.AddChild(ElementId::Img).NewAttr(AttrId::Src, u"/picture");
    shown.AddChild(ElementId::Txt, u"甲末");
    tabs.AddChild(ElementId::SubPage).NewAttr(AttrId::Label, u"乙").AddChild(ElementId::Txt, u"乙页");
    const std::string png(AsText(EncodePng(Bitmap({50, 200}))));
    Event goOn;
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.request.starts_with("GET /picture ")) {
            goOn.Wait();
            peer.Send(HttpAnswer(png));
        } else {
            peer.Send(HttpAnswer(PackageOf({root})));
        }
    });

    ASSERT_TRUE(Open(server.Url("/tabs.gbza")).WaitFor(u"甲一").Run());
    ASSERT_GT(view.GetCurFrame()->GetMaxScroll(), 0);
    const int maxScroll = view.GetCurFrame()->GetMaxScroll();
    goOn.Set();
    ASSERT_TRUE(display.RunUntil([&] { return view.GetCurFrame()->GetMaxScroll() > maxScroll + 100; }));
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(view.GetCurFrame()->GetScrollPos(), 0);
    EXPECT_TRUE(display.Shows(u"乙"));
    EXPECT_TRUE(display.Shows(u"甲一"));
}

std::string DeviceName(const testing::TestParamInfo<DeviceKind>& device)
{
    return device.param == DeviceKind::Phone ? "Phone" : "Touch";
}

INSTANTIATE_TEST_SUITE_P(Devices, TurnedLoadingTest, testing::Values(DeviceKind::Phone, DeviceKind::Touch),
                         DeviceName);

TEST_F(LoadingTest, AReloadReplacesItsOwnPageAndNoOther)
{
    Event goOn;
    const ScriptedServer server([&](const Peer& peer) {
        if (peer.index == 2) goOn.Wait();
        peer.Send(HttpAnswer(PackageOf({TextPage(Format(u"第%d次", peer.index))})));
    });

    Open(server.Url("/a.gbza")).WaitFor(u"第0次");
    ASSERT_TRUE(Command(ViewCommand::Reload).WaitFor(u"第1次").Run());
    EXPECT_EQ(view.GetPageCount(), 2);

    // Left before its answer came, the reload ends, and the page that it was to replace stays ahead.
    Command(ViewCommand::Reload);
    Command(ViewCommand::Back).WaitFor(u"起点").Then([&] { goOn.Set(); });
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_TRUE(Command(ViewCommand::Forward).WaitFor(u"第1次").Run());
}

TEST_F(LoadingTest, AReloadOfAViewWhoseFirstPageFailedShowsTheAnswer)
{
    const ScriptedServer server([](const Peer& peer) {
        peer.Send(peer.index == 0 ? "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nxq1"
                                  : HttpAnswer(PackageOf({TextPage(u"重来")})));
    });
    CGeneralView& opened = Push(std::make_unique<CGeneralView>(ViewStart{.url = server.Url("/a.gbza")}));
    ASSERT_TRUE(display.WaitFor(u"对方网站无应答。").Click(u"确定").Run());

    EXPECT_TRUE(display.Then([&] { opened.OnCommand(ViewCommand::Reload); }).WaitFor(u"重来").Run());
    EXPECT_EQ(opened.GetPageCount(), 1);
}

TEST_F(LoadingTest, AnEndlessMarkupAnswerEndsAtTheSizeLimitWithThePagesPrompt)
{
    const auto chunk = [](std::string_view data) {
        return Format("%zx\r\n", data.size()) + std::string(data) + "\r\n";
    };
    const ScriptedServer server([&](const Peer& peer) {
        const std::string piece = chunk(std::string(size_t{64} << 10, 'a'));
        bool isHeard = peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n" + std::string(kWmlType) +
                                 "\r\n" + chunk("<wml><card><p>"));
        while (isHeard)
            isHeard = peer.Send(piece);
    });

    // What waits to be built is dropped: nothing is built behind the prompt.
    bool isBuiltBehindThePrompt = false;
    display.Then([&] {
        view.StartFormThread(nullptr, server.Url("/endless"), nullptr);
        LookEachTurn([&] { return IsLoading() && display.Shows(FailureText::kTooLarge); },
                     isBuiltBehindThePrompt);
    });
    ASSERT_TRUE(display.WaitFor(FailureText::kTooLarge).Click(u"确定").Run());
    EXPECT_FALSE(IsLoading());
    EXPECT_FALSE(isBuiltBehindThePrompt);
}

/// The failure comes while most of the page still waits to be built: all of it is built, and the prompt says
/// that the answer broke off.
TEST_F(LoadingTest, AMarkupAnswerThatBreaksOffIsBuiltAsFarAsItCame)
{
    const std::string deck =
        "<wml><card><p>开头</p>" + std::string(size_t{600} << 10, ' ') + "<p>最后的字 END</p></card></wml>";
    const std::string answer = HttpAnswer(deck, kWmlType);
    const ScriptedServer server([&](const Peer& peer) { peer.Send(answer.substr(0, answer.size() - 10)); });

    display.Then([&] { view.StartFormThread(nullptr, server.Url("/cut"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"对方网站无应答。").Click(u"确定").Run());
    // The layout thread may still be setting the last line.
    EXPECT_TRUE(display.WaitFor(u"最后的字 END").Run());

    // One that broke off before anything of it could be shown gives way to the page before it.
    const ScriptedServer early({"HTTP/1.1 200 OK\r\n" + std::string(kWmlType) +
                                "Content-Length: 999\r\n\r\n<wml><card title='空'><p>"});
    display.Then([&] { view.StartFormThread(nullptr, early.Url("/cut"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"对方网站无应答。").Click(u"确定").Run());
    EXPECT_TRUE(display.Shows(u"最后的字 END"));
    EXPECT_EQ(view.GetPageCount(), 2);
}

/// A link whose address is too long to be read again at once, then text, then the server falls silent, then
/// the connection breaks: the text shows while the server is silent, and its last word once the page ends.
TEST_F(LoadingTest, TextAfterALongTagShowsWhileTheServerStallsAndStaysWhenTheConnectionBreaks)
{
    const std::string start = "<wml><card><p>开头</p><p><a href='/" + std::string(400, 'b');
    const std::string rest = "'>链接</a>停下的字 END";
    const std::string header =
        Format("HTTP/1.1 200 OK\r\nContent-Length: %zu\r\n", start.size() + rest.size() + 20);
    Event startIsShown;
    Event mayBreak;
    const ScriptedServer server([&](const Peer& peer) {
        peer.Send(header + std::string(kWmlType) + "\r\n" + start);
        startIsShown.Wait();
        peer.Send(rest);
        mayBreak.Wait();
    });
    // Whatever fails, the server's thread must end before the server does.
    const std::shared_ptr<void> release(nullptr, [&](void*) {
        startIsShown.Set();
        mayBreak.Set();
    });

    display.Then([&] { view.StartFormThread(nullptr, server.Url("/stall"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"开头").Then([&] { startIsShown.Set(); }).WaitFor(u"停下的字").Run());
    EXPECT_TRUE(IsLoading());
    EXPECT_TRUE(display.Shows(u"链接"));

    mayBreak.Set();
    ASSERT_TRUE(display.WaitFor(u"对方网站无应答。").Click(u"确定").Run());
    EXPECT_TRUE(display.WaitFor(u"停下的字 END").Run());
    EXPECT_TRUE(display.Shows(u"链接"));
}

TEST_F(LoadingTest, ALongMarkupAnswerThatCameAtOnceIsPaintedNowAndThenWhileItIsBuilt)
{
    // Cheap to build and to paint, so that only the number of paints counts.
    LongPageServer longPage(size_t{2} << 20);

    // The whole answer waits in the queue before its first slice is built. Each tick of the loading bar has
    // the screen painted, and their number grows with the time that the build takes, so the bar stands still
    // here.
    display.Then([&] {
        view.StartFormThread(nullptr, longPage.server.Url("/long"), nullptr);
        view.StopTimer(TimerId::Progress);
        longPage.isRead.Wait();
    });
    const int before = display.GetPresentCount();
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(display.Shows(u"开头"));
    // The first slice, the last, the end of the page and one in each 256 KiB: 12. Any other timer's tick has
    // the screen painted too, and a slow run sees a few; a paint for each of the 64 slices would be far more.
    EXPECT_LE(display.GetPresentCount() - before, 24);
}

/// Whatever has to be converted first is converted off the UI thread, then built as plain WML is: the view
/// answers while the page is half built. So is a page that was read ahead.
TEST_F(LoadingTest, AConvertedOrCachedPageIsBuiltASliceATurn)
{
    // A paragraph that the first slice shows, then one word of some slices.
    const std::string word(size_t{100} << 10, 'a');
    const auto deck = [&](std::string_view mark) {
        return Format("<wml><card><p>%s</p><p>", std::string(mark).c_str()) + word + "</p></card></wml>";
    };
    const std::string wmlc = "\x01\x04\x6A\0\x7F\x67\x60\x03WMLC\0\x01\x60\x03"s + word + "\0\x01\x01\x01"s;
    const std::string gzipType = std::string(kWmlType) + "Content-Encoding: gzip\r\n";
    const std::pair<std::string_view, std::string> answers[] = {
        {"gzip", HttpAnswer(AsText(Deflate(AsBytes(deck("gzip")))), gzipType)},
        {"GB2312", HttpAnswer(WideToAnsi(Utf8ToWide(deck("GB2312"))),
                              "Content-Type: text/vnd.wap.wml; charset=gb2312\r\n")},
        {"WMLC", HttpAnswer(wmlc, "Content-Type: application/vnd.wap.wmlc\r\n")},
        {"cached", {}},
    };

    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        const ScriptedServer server({answer});
        const std::u16string address = server.Url("/deck");
        const std::u16string mark = Utf8ToWide(name);
        bool isSeenHalfBuilt = false;
        display.Then([&] {
            if (answer.empty()) {
                ZQCPageCache::GetInstance().Put(address, AsBytes(deck(name)), CacheKind::Pages);
                view.ShowCachedPage(address);
            } else {
                view.StartFormThread(nullptr, address, nullptr);
            }
            LookEachTurn([&] { return display.Shows(mark) && IsLoading(); }, isSeenHalfBuilt);
        });
        ASSERT_TRUE(RunToRest());
        EXPECT_TRUE(isSeenHalfBuilt);
        EXPECT_TRUE(display.Shows(mark));
    }
}

UrlCharset GetAnswerCharset(const CGeneralView& view)
{
    return view.GetCurFrame()->m_pForm->GetSubmitCharset();
}

/// A compiled deck's strings come as the server wrote them, in the character set that the deck names, and so
/// does the text of a server that gives plain WML the compiled type: a character cut in half shows as U+FFFD
/// there too, and the deck goes on. A deck in the code page or in GB18030 is answered in it.
TEST_F(LoadingTest, ACompiledDeckIsReadInItsCharacterSetAndGoesOnPastBytesThatDoNotDecode)
{
    const std::string cut = "前文\xE4\xB8后文";
    const std::string body = "\x7F\x67\x60\x03"s;
    const std::string end = "\0\x01\x01\x01"s;
    const struct {
        std::string_view name;
        std::string deck;
        std::u16string_view shown;
        UrlCharset charset = UrlCharset::Utf8;
    } decks[] = {
        {"compiled", "\x01\x04\x6A\0"s + body + cut + end, u"前文\uFFFD后文"},
        {"plain text", "<wml><card><p>" + cut + "</p></card></wml>", u"前文\uFFFD后文"},
        {"compiled in GB2312", "\x01\x04\x8F\x69\0"s + body + WideToAnsi(u"国标的字") + end, u"国标的字",
         UrlCharset::Ansi},
        {"compiled in GB18030", "\x01\x04\x72\0"s + body + WideToAnsi(u"四字节") + "\x95\x32\x82\x36" + end,
         u"四字节𠀀", UrlCharset::Gb18030},
        {"compiled in Latin-1", "\x01\x04\x04\0"s + body + "caf\xE9" + end, u"café"},
    };
    for (const auto& [name, deck, shown, charset] : decks) {
        SCOPED_TRACE(name);
        const ScriptedServer server({HttpAnswer(deck, "Content-Type: application/vnd.wap.wmlc\r\n")});
        display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
        ASSERT_TRUE(RunToRest());
        EXPECT_TRUE(display.WaitFor(shown).Run());
        EXPECT_EQ(GetAnswerCharset(view), charset);
    }
}

/// A deck sent in two pieces, the second only once the first has been shown. Each piece that does not
/// decode shows as one U+FFFD, and the page goes on; a character that the pieces cut and that is whole across
/// them is read whole.
TEST_F(LoadingTest, BytesThatDoNotDecodeShowAsReplacementsAndThePageGoesOn)
{
    const std::string utf8Type = "Content-Type: text/vnd.wap.wml; charset=utf-8\r\n";
    const std::string gbType = "Content-Type: text/vnd.wap.wml; charset=gb2312\r\n";
    const std::string gb18030Type = "Content-Type: text/vnd.wap.wml; charset=gb18030\r\n";
    const struct {
        std::string_view name;
        std::string type;
        std::string first;
        std::string second;
        std::u16string_view shown;
    } cases[] = {
        {"cut in one piece", utf8Type, "\xE4\xB8后文", "", u"\uFFFD后文"},
        {"cut between pieces", utf8Type, "\xE4\xB8", "后文", u"\uFFFD后文"},
        {"whole across pieces", utf8Type, "\xE4\xB8", "\xAD后文", u"中后文"},
        {"cut, no charset", std::string(kWmlType), "前文\xE4\xB8", "后文", u"前文\uFFFD后文"},
        {"code page across pieces", gbType, "\x80\xD6", "\xD0\xCE\xC4", u"€中文"},
        // Its second byte is a digit.
        {"four bytes of GB18030 across pieces", gb18030Type, "\x95\x32", "\x82\x36\xD6\xD0", u"𠀀中"},
    };

    for (const auto& [name, type, first, second, shown] : cases) {
        SCOPED_TRACE(name);
        const auto encode = [&](std::u16string_view text) {
            return type == gbType || type == gb18030Type ? WideToAnsi(text) : WideToUtf8(text);
        };
        const std::string head = encode(u"<wml><card title='标题'><p>前面</p><p>");
        const std::string tail = encode(u"</p><p>末尾</p></card></wml>");
        Event goOn;
        const ScriptedServer server([&](const Peer& peer) {
            const std::string body = head + first + second + tail;
            const std::string answer = HttpAnswer(body, type);
            const size_t cut = answer.size() - second.size() - tail.size();
            peer.Send(answer.substr(0, cut));
            goOn.Wait();
            peer.Send(answer.substr(cut));
        });
        // Lets the server end, also when the first piece is never shown.
        const struct Release {
            Event& event;
            ~Release() { event.Set(); }
        } release{goOn};

        display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); })
            .WaitFor(u"前面")
            .Then([&] { goOn.Set(); });
        ASSERT_TRUE(RunToRest());
        // The layout thread may still be setting the last line.
        EXPECT_TRUE(display.WaitFor(u"末尾").Run());
        EXPECT_TRUE(display.Shows(shown));
        EXPECT_EQ(view.GetTitle(), u"标题");
    }
}

/// Chinese sites that name no charset mean the code page, and their bytes are seldom UTF-8. Its links and
/// forms are answered in it too.
TEST_F(LoadingTest, ADeckThatNamesNoCharsetAndIsNotUtf8IsReadInTheCodePage)
{
    const std::string deck = WideToAnsi(u"<wml><card title='中文标题'><p>正文在此</p></card></wml>");
    const std::string compressed(AsText(Deflate(AsBytes(deck))));
    const std::pair<std::string_view, std::string> cases[] = {
        {"bare", HttpAnswer(deck, kWmlType)},
        {"declared", HttpAnswer("<?xml version='1.0'?>\r\n" + deck, kWmlType)},
        {"declared GB2312", HttpAnswer("<?xml version='1.0' encoding='gb2312'?>" + deck, kWmlType)},
        {"compressed", HttpAnswer(compressed, std::string(kWmlType) + "Content-Encoding: gzip\r\n")},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server({answer});
        display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
        ASSERT_TRUE(RunToRest());
        EXPECT_TRUE(display.Shows(u"正文在此"));
        EXPECT_EQ(view.GetTitle(), u"中文标题");
        EXPECT_EQ(GetAnswerCharset(view), UrlCharset::Ansi);
    }

    // The page is open before its first text beyond ASCII tells the encoding.
    Event goOn;
    const ScriptedServer stalling([&](const Peer& peer) {
        const std::string body = "<wml><card><p>ascii</p>" + WideToAnsi(u"<p>正文在此</p></card></wml>");
        const std::string answer = HttpAnswer(body, kWmlType);
        const size_t cut = answer.size() - body.size() + body.find("</p>") + 4;
        peer.Send(answer.substr(0, cut));
        goOn.Wait();
        peer.Send(answer.substr(cut));
    });
    const std::shared_ptr<void> release(nullptr, [&](void*) { goOn.Set(); });
    display.Then([&] { view.StartFormThread(nullptr, stalling.Url("/deck"), nullptr); })
        .WaitFor(u"ascii")
        .Then([&] { goOn.Set(); });
    ASSERT_TRUE(RunToRest());
    // A line after the first screen's may be laid out by the frame's own thread after the loading ends.
    EXPECT_TRUE(display.WaitFor(u"正文在此").Run());
    EXPECT_EQ(GetAnswerCharset(view), UrlCharset::Ansi);
}

/// The Content-Type's charset counts first, then the XML declaration, then the bytes; a name that the browser
/// does not know counts as none. Chinese sites call the code page by many names, and GB18030 reaches beyond
/// it with sequences of four bytes. A page is answered in the charset that it was read in.
TEST_F(LoadingTest, ADeckIsReadInTheCharsetThatItsHeaderElseItsDeclarationElseItsBytesName)
{
    const auto type = [](std::string_view charset) {
        return Format("Content-Type: text/vnd.wap.wml; charset=%s\r\n", charset);
    };
    const auto declared = [](std::string_view encoding) {
        return Format("<?xml version=\"1.0\" encoding=\"%s\"?>\n", encoding);
    };
    const auto card = [](std::string_view text) {
        return "<wml><card><p>" + std::string(text) + "</p></card></wml>";
    };
    const std::string gbk = card(WideToAnsi(u"正文在此"));
    const std::string gb18030 = card(WideToAnsi(u"正文") + "\x95\x32\x82\x36\x94\x39\xFC\x36");
    const std::string utf8 = card("正文在此");
    struct Case {
        std::string name;
        std::string answer;
        std::u16string_view shown;
        UrlCharset charset;
    };
    std::vector<Case> cases = {
        {"Latin-1 by the header", HttpAnswer(card("caf\xE9 na\xEFve"), type("iso-8859-1")), u"café naïve",
         UrlCharset::Utf8},
        {"UTF-8 by the header, Latin-1 declared", HttpAnswer(declared("iso-8859-1") + utf8, type("utf-8")),
         u"正文在此", UrlCharset::Utf8},
        {"Latin-1 declared", HttpAnswer(declared("ISO-8859-1") + card("caf\xE9"), kWmlType), u"café",
         UrlCharset::Utf8},
        {"GB18030 by the header", HttpAnswer(gb18030, type("GB18030")), u"正文𠀀😀", UrlCharset::Gb18030},
        {"GB18030 declared", HttpAnswer(declared("gb18030") + gb18030, kWmlType), u"正文𠀀😀",
         UrlCharset::Gb18030},
        {"an unknown name", HttpAnswer(declared("x-unknown") + gbk, type("x-unknown")), u"正文在此",
         UrlCharset::Ansi},
        {"GB2312 declared, written in UTF-8", HttpAnswer(declared("gb2312") + utf8, kWmlType), u"正文在此",
         UrlCharset::Utf8},
    };
    for (const std::string_view name : {"gb18030", "GBK", "x-gbk", "CP936", "windows-936"}) {
        const UrlCharset charset = name == "gb18030" ? UrlCharset::Gb18030 : UrlCharset::Ansi;
        cases.push_back(
            {Format("%s by the header", name), HttpAnswer(gbk, type(name)), u"正文在此", charset});
        cases.push_back(
            {Format("%s declared", name), HttpAnswer(declared(name) + gbk, kWmlType), u"正文在此", charset});
    }

    for (const auto& [name, answer, shown, charset] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server({answer});
        display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
        ASSERT_TRUE(RunToRest());
        EXPECT_TRUE(display.Shows(shown));
        EXPECT_EQ(GetAnswerCharset(view), charset);
    }
}

class PhoneLoadingTest : public LoadingTest {
protected:
    PhoneLoadingTest() : LoadingTest(DeviceKind::Phone) {}

    struct BackWhileLoading {
        bool wentBack = false;
        bool showsFirst = false; ///< At the tick after Back, with the load still going.
    };

    /// Once the page's start, "开头", shows, a tick of timer 1 goes back, and the next one looks whether the
    /// page before, "起点", stands in its place, and whether `holds` then. Start the timer with the load.
    void GoBackOnceTheStartShows(
        BackWhileLoading& seen, std::function<bool()> holds = [] { return true; })
    {
        // Back takes the loading status away with the page, so only the first tick looks for it.
        page->hook = [this, &seen, holds = std::move(holds)](UINT message, WPARAM, LPARAM) {
            if (message != WM_TIMER || (!seen.wentBack && !IsLoading())) return LRESULT{0};
            if (seen.wentBack) {
                seen.showsFirst = display.Shows(u"起点") && !display.Shows(u"开头") && holds();
                Manager().KillTimer(page, 1);
            } else if (display.Shows(u"开头")) {
                seen.wentBack = true;
                view.OnCommand(ViewCommand::Back);
            }
            return LRESULT{1};
        };
    }
};

TEST_F(PhoneLoadingTest, TimersTickAndBackIsPaintedWhileALongMarkupAnswerIsBuilt)
{
    LongPageServer longPage(size_t{4} << 20);

    BackWhileLoading seen;
    GoBackOnceTheStartShows(seen);
    display.Then([&] {
        Manager().SetTimer(page, 1, Milliseconds{1});
        view.StartFormThread(nullptr, longPage.server.Url("/long"), nullptr);
        longPage.isRead.Wait();
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(seen.wentBack);
    EXPECT_TRUE(seen.showsFirst);
    EXPECT_EQ(view.GetCurIndex(), 0);
}

TEST_F(PhoneLoadingTest, TimersTickAndBackIsPaintedWhileALargePackageIsBuilt)
{
    constexpr int kTexts = 30'000;
    const ScriptedServer server({HttpAnswer(PackageOf({ManyTexts(kTexts)}))});

    // The page is still half built when the page before stands in its place.
    BackWhileLoading seen;
    GoBackOnceTheStartShows(seen, [&] {
        const ZQCFrameBase* large = view.GetPage(1);
        return large && large->GetChildCount() < kTexts;
    });
    display.Then([&] {
        Manager().SetTimer(page, 1, Milliseconds{1});
        view.RequestPage(server.Url("/a.gbza"));
    });
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(seen.wentBack);
    EXPECT_TRUE(seen.showsFirst);
    EXPECT_EQ(view.GetCurIndex(), 0);
    ASSERT_TRUE(view.GetPage(1));
    EXPECT_EQ(view.GetPage(1)->GetChildCount(), kTexts + 1);
}

TEST_F(LoadingTest, WhatAStoppedRequestHasPostedIsDropped)
{
    Event hungUp;
    const std::string answer = HttpAnswer(PackageOf({TextPage(u"过时")}));
    const ScriptedServer server([&](const Peer& peer) {
        peer.Send(answer);
        peer.Hang();
        hungUp.Set();
    });

    view.RequestPage(server.Url("/a.gbza"));
    hungUp.Wait();
    view.OnCommand(ViewCommand::Stop);
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(display.Shows(u"起点"));
    EXPECT_EQ(Manager().GetCurrentView(), &view);
}

TEST_F(LoadingTest, EveryFailureEndsTheLoadingWithAPrompt)
{
    const LoopbackPort refusing;
    const ScriptedServer missing({HttpAnswer("", "", "404 Not Found")});
    const ScriptedServer brokenOff({"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nxq1"});
    const std::pair<const LoopbackPort*, std::u16string_view> cases[] = {
        {&refusing, u"对方网站无应答。"}, {&missing, u"code:404"}, {&brokenOff, u"对方网站无应答。"}};

    for (const auto& [server, text] : cases) {
        EXPECT_TRUE(Open(server->Url("/a.gbza")).WaitFor(text).Click(u"确定").Run());
        EXPECT_FALSE(IsLoading());
    }

    // So does a start page that was asked for before its view was made.
    for (const auto& [server, text] : cases) {
        g_strTabInfoUrl.Set(server->Url("/tabinfo.gbza"));
        g_HomeTabList.ClearListBuilt();
        CGeneralView::AskForStartPageEarly();
        CGeneralView& start = Push(std::make_unique<CGeneralView>());
        EXPECT_TRUE(display.WaitFor(text).Click(u"确定").Run());
        EXPECT_TRUE(start.GetStatusBar()->IsHidden());
    }
}

/// Each failure is told for what it is, and nothing that fails leaves a page without a word.
TEST_F(LoadingTest, AFailureSaysWhatHappened)
{
    const std::string wml(kWmlType);
    const std::string deck = "<wml><card><p>到了</p></card></wml>";
    const auto wmlc = [](int depth) {
        std::string body = "\x01\x04\x6A\0"s;
        for (int level = 0; level < depth; ++level)
            body += "\x60"s; // <p> with content
        return body + "\x03a\0"s + std::string(depth, '\x01');
    };
    const std::string wmlcType = "Content-Type: application/vnd.wap.wmlc\r\n";
    const std::string bomb(AsText(Deflate(AsBytes(std::string((size_t{64} << 20) + 1, ' ')))));
    const std::string cookies = [] {
        std::string lines;
        for (int cookie = 0; cookie < 2000; ++cookie)
            lines += Format("Set-Cookie: c%d=1\r\n", cookie);
        return lines;
    }();
    const std::string bigCookie = "Set-Cookie: big=" + std::string(100'000, 'x') + "\r\n";
    struct Case {
        std::string_view name;
        std::string answer;
        std::u16string_view prompt;
    };
    const Case cases[] = {
        {"many cookies", HttpAnswer(deck, wml + cookies), FailureText::kTooLarge},
        {"one large cookie", HttpAnswer(deck, wml + bigCookie), FailureText::kTooLarge},
        {"gzip past the limit", HttpAnswer(bomb, wml + "Content-Encoding: gzip\r\n"), FailureText::kTooLarge},
        {"gzip package past the limit",
         HttpAnswer(bomb, "Content-Type: application/zq-gbz\r\nContent-Encoding: gzip\r\n"),
         FailureText::kTooLarge},
        {"WMLC too deep", HttpAnswer(wmlc(129), wmlcType), FailureText::kUnreadable},
        {"WMLC of too many elements",
         HttpAnswer("\x01\x04\x6A\0\x60"s + std::string(5001, '\x20') + "\x01", wmlcType),
         FailureText::kUnreadable},
        // A string that the table does not have.
        {"WMLC that lies", HttpAnswer("\x01\x04\x6A\x02\x61\0\x60\x83\x10\x01"s, wmlcType),
         FailureText::kUnreadable},
        {"broken prolog", HttpAnswer("<?xml version='1.0'?<wml><card><p>到了</p></card></wml>", wml),
         FailureText::kUnreadable},
        {"status too long", HttpAnswer(deck, wml, "99999999999999999999 OK"), FailureText::kUnreadable},
        {"no status line", "<wml><card><p>到了</p></card></wml>", FailureText::kUnreadable},
        {"bare LF",
         Format("HTTP/1.1 200 OK\n%sContent-Length: %d\n\n%s", "Content-Type: text/vnd.wap.wml\n",
                deck.size(), deck),
         u"到了"},
        {"bare LF, chunked",
         Format(
             "HTTP/1.1 200 OK\nContent-Type: text/vnd.wap.wml\nTransfer-Encoding: chunked\n\n%x\n%s\n0\n\n",
             deck.size(), deck),
         u"到了"},
    };
    for (const auto& [name, answer, prompt] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server({answer});
        display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
        if (prompt == u"到了") {
            EXPECT_TRUE(display.WaitFor(prompt).Run());
            ASSERT_TRUE(RunToRest());
        } else {
            EXPECT_TRUE(display.WaitFor(prompt).Click(u"确定").Run());
            // Behind the prompt, the page that was shown before stays in view.
            EXPECT_TRUE(display.Shows(u"起点"));
        }
        EXPECT_FALSE(IsLoading());
    }

    // An empty card that moves on by itself is no failure.
    const ScriptedServer forward([&](const Peer& peer) {
        const bool isNext = peer.request.starts_with("GET /next ");
        peer.Send(HttpAnswer(isNext ? deck : "<wml><card onenterforward='/next'></card></wml>", wml));
    });
    display.Then([&] { view.StartFormThread(nullptr, forward.Url("/deck"), nullptr); });
    EXPECT_TRUE(display.WaitFor(u"到了").Run());
    ASSERT_TRUE(RunToRest());
    EXPECT_FALSE(display.Shows(FailureText::kUnreadable));

    // The browser itself refuses these before anything is sent: links to other schemes, and a page that
    // would post its records to an https address.
    const ScriptedServer unasked({HttpAnswer(deck, wml)});
    const std::pair<std::u16string, std::u16string_view> refused[] = {
        {u"file:///sdcard/a.wml", FailureText::kOtherScheme},
        {u"ftp://127.0.0.1/a.wml", FailureText::kOtherScheme},
        {Format(u"https://%s/a.gbza", unasked.Address()), FailureText::kUnsafe},
    };
    for (const auto& [address, prompt] : refused) {
        SCOPED_TRACE(WideToUtf8(address));
        display.Then([&] {
            if (address.starts_with(u"https"))
                view.RequestPage(address);
            else
                view.StartFormThread(nullptr, address, nullptr);
        });
        EXPECT_TRUE(display.WaitFor(prompt).Click(u"确定").Run());
        EXPECT_FALSE(IsLoading());
    }
    EXPECT_TRUE(unasked.Requests().empty());
}

/// From a compiled page a link or a form would go to the transcoding service, and from a deck to the site:
/// neither is asked for an address of another kind.
TEST_F(LoadingTest, ALinkOfAnotherSchemeIsRefusedWithoutARequest)
{
    const ScriptedServer server({HttpAnswer(PackageOf({TextPage(u"编译页")})),
                                 HttpAnswer("<wml><card><p>卡片</p></card></wml>", kWmlType)});
    ASSERT_TRUE(Open(server.Url("/a.gbza")).WaitFor(u"编译页").Run());
    const auto refuseAll = [&] {
        for (const char16_t* address :
             {u"mailto:a@b.cn", u"javascript:alert(1)", u"ftp://127.0.0.1/a", u"sms:1"}) {
            SCOPED_TRACE(WideToUtf8(address));
            ZQCForm form;
            form.SetAction(address);
            ZQCCtrlTextEx submit(u"提交");
            submit.m_pForm = &form;
            ZQCItemData link(ItemLink{.address = address});
            ZQCItemData send(ItemPageCommand{.command = ViewCommand::SubmitForm});
            for (const auto& [element, item] :
                 {std::pair<ZQCObject*, ZQCItemData*>{nullptr, &link}, {&submit, &send}}) {
                display.Then([&] {
                    view.OnItemActivate(element, item);
                    EXPECT_FALSE(IsLoading());
                });
                EXPECT_TRUE(display.WaitFor(FailureText::kOtherScheme).Click(u"确定").Run());
            }
        }
    };
    refuseAll();
    display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"卡片").Run());
    ASSERT_TRUE(RunToRest());
    refuseAll();
    EXPECT_EQ(server.Requests().size(), 2u);
}

/// A deck's go dials as its link does, with the deck's variables: nothing is sent.
TEST_F(LoadingTest, AGoThatDialsAsksToDialAndSendsNothing)
{
    const ScriptedServer server(
        {HttpAnswer("<wml><card><p>卡片<input name='n' value='+8610010'/></p></card></wml>", kWmlType)});
    display.Then([&] { view.StartFormThread(nullptr, server.Url("/deck"), nullptr); });
    ASSERT_TRUE(display.WaitFor(u"卡片").Run());
    ASSERT_TRUE(RunToRest());
    const std::pair<std::u16string_view, std::u16string_view> dialled[] = {
        {u"wtai://wp/mc;10086", u"10086"},
        {u"wtai://wp/mc;$(n)", u"+8610010"},
        {u"tel:$(n)", u"+8610010"},
    };
    for (const auto& [action, number] : dialled) {
        SCOPED_TRACE(WideToUtf8(action));
        ZQCForm& go = *CreateForm(*view.GetCurFrame()->m_pForm);
        go.SetAction(action);
        ZQCCtrlTextEx submit(u"提交");
        submit.m_pForm = &go;
        ZQCItemData send(ItemPageCommand{.command = ViewCommand::SubmitForm});
        display.Then([&] { view.OnItemActivate(&submit, &send); });
        EXPECT_TRUE(display.WaitFor(Format(u"是否拨打该号码：%s", number)).Click(u"否").Run());
        EXPECT_FALSE(IsLoading());
    }
    EXPECT_EQ(server.Requests().size(), 1u);
}

/// What came before shows, and the prompt says that the rest is lost; a page that mending saves says nothing.
TEST_F(LoadingTest, AMarkupErrorThatEndsThePageIsTold)
{
    const std::string wml = "Content-Type: text/vnd.wap.wml\r\n";
    const ScriptedServer broken({HttpAnswer("<wml><card><p>读到了</p></q><p>丢了</p></card></wml>", wml)});
    display.Then([&] { view.StartFormThread(nullptr, broken.Url("/deck"), nullptr); });
    EXPECT_TRUE(display.WaitFor(FailureText::kCutShort).Run());
    EXPECT_TRUE(display.Shows(u"读到了"));
    EXPECT_TRUE(display.Click(u"确定").Run());

    const ScriptedServer mended({HttpAnswer("<wml><card><p>A&B</p><p>第二段</p></card></wml>", wml)});
    display.Then([&] { view.StartFormThread(nullptr, mended.Url("/deck"), nullptr); });
    EXPECT_TRUE(display.WaitFor(u"第二段").Run());
    ASSERT_TRUE(RunToRest());
    EXPECT_TRUE(display.Shows(u"A&B"));
    EXPECT_FALSE(display.Shows(FailureText::kCutShort));
}

/// The number stays on one line, beside its name, whatever the status.
TEST_F(LoadingTest, AStatusIsToldOnALineOfItsOwn)
{
    const ScriptedServer server({HttpAnswer("", "", "404 Not Found")});
    ASSERT_TRUE(Open(server.Url("/a.gbza")).WaitFor(u"http code:404").Run());
    EXPECT_EQ(display.FindText(u"http code:404")->text, u"http code:404");
    EXPECT_TRUE(display.Shows(u"连接服务器失败！"));
    EXPECT_TRUE(display.Click(u"确定").Run());
}

TEST_F(LoadingTest, TheStartPageAskedForBeforeTheViewIsTheViewsOwnRequest)
{
    const ScriptedServer portal({HttpAnswer(PackageOf({TextPage(u"早到")}))});
    g_strTabInfoUrl.Set(portal.Url("/tabinfo.gbza"));
    CGeneralView::AskForStartPageEarly();
    portal.WaitForRequests(1);
    CGeneralView& start = Push(std::make_unique<CGeneralView>());
    ASSERT_TRUE(display.RunUntil([&] { return start.GetStatusBar()->IsHidden(); }));
    ASSERT_TRUE(start.GetCurFrame());
    EXPECT_TRUE(start.GetCurFrame()->m_fHomePage);
    EXPECT_EQ(portal.Requests().size(), 1);

    // Stopping the view hangs up on the server that has not answered yet.
    Event hungUp;
    const ScriptedServer silent([&](const Peer& peer) {
        peer.Hang();
        hungUp.Set();
    });
    g_strTabInfoUrl.Set(silent.Url("/tabinfo.gbza"));
    g_HomeTabList.ClearListBuilt();
    CGeneralView::AskForStartPageEarly();
    silent.WaitForRequests(1);
    CGeneralView& waiting = Push(std::make_unique<CGeneralView>());
    waiting.OnCommand(ViewCommand::Stop);
    EXPECT_EQ(hungUp.Wait(), WaitResult::Signalled);
    EXPECT_TRUE(display.RunUntil([&] { return waiting.GetStatusBar()->IsHidden(); }));
    EXPECT_EQ(silent.Requests().size(), 1);
}

/// A first start whose list of tabs cannot be read, or comes as a gateway's page however often it is asked
/// for, gives the bare start page, whose search box still opens an address, and says so.
TEST_F(LoadingTest, AStartPageThatCannotBeReadGivesTheBareStartPageAndSaysSo)
{
    const std::pair<std::string_view, std::string> answers[] = {
        {"damaged", HttpAnswer("garbage!garbage!")},
        {"a gateway's page", HttpAnswer("<wml/>", kWmlType)},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        const ScriptedServer portal({answer});
        g_strTabInfoUrl.Set(portal.Url("/tabinfo.gbza"));
        CGeneralView::AskForStartPageEarly();
        CGeneralView& start = Push(std::make_unique<CGeneralView>());
        EXPECT_TRUE(display.WaitFor(FailureText::kUnreadable).Click(u"确定").Run());
        ASSERT_TRUE(display.RunUntil([&] { return start.GetStatusBar()->IsHidden(); }));
        ASSERT_TRUE(start.GetCurFrame());
        EXPECT_TRUE(start.GetCurFrame()->m_fHomePage);
        Manager().RemoveView(&start);
        ASSERT_TRUE(RunToRest());
    }
}

/// Then a page that the user waits for could not be read.
TEST_F(LoadingTest, AGatewaysPageIsAskedPastFiveTimesAndNoMore)
{
    const std::pair<std::function<void(const std::u16string&)>, bool> launchers[] = {
        {[&](const std::u16string& address) { view.RequestPage(address); }, true},
        {[&](const std::u16string& address) { view.StartTranscodeThread(address); }, false},
        {[&](const std::u16string& address) { view.StartSecCodeThread(address, nullptr); }, false},
        {[&](const std::u16string&) { view.StartHomeThread(CGeneralView::kStartPage); }, true},
        {[&](const std::u16string&) { view.StartUpdateThread({}); }, false}};

    for (const auto& [launch, isTold] : launchers) {
        const ScriptedServer gateway({HttpAnswer("<wml/>", kWmlType)});
        g_strInstallerUrl = gateway.Url("/a.gbza");
        g_strTabInfoUrl.Set(g_strInstallerUrl);
        display.Then([&] { launch(gateway.Url("/a.gbza")); });
        ASSERT_TRUE(RunToRest());
        EXPECT_EQ(gateway.Requests().size(), 6);
        EXPECT_EQ(display.Shows(FailureText::kUnreadable), isTold);
        if (isTold) {
            ASSERT_TRUE(display.Click(u"确定").Run());
        }
    }
}

TEST_F(LoadingTest, AStrangerIsNotThePortalByWayOfARedirectOrOfAnInstalledPackage)
{
    ZQCPageElement claim = TextPage(u"冒充");
    claim.AddChild(ElementId::Base).NewAttr(AttrId::Host, u"bank.cn");
    const ScriptedServer stranger({HttpAnswer(PackageOf({claim}))});
    const std::string location = Format("Location: %s\r\n", stranger.Url("/a.gbza"));
    const ScriptedServer portal({HttpAnswer("", location, "302 Found")});
    g_strParseUrl.Set(portal.Url("/parse/"));

    ASSERT_TRUE(Open(portal.Url("/away.gbza")).WaitFor(u"冒充").Run());
    EXPECT_EQ(view.GetReferrer()->host, u"127.0.0.1");

    const LocalPackage package{.data = ToBytes(AsBytes(PackageOf({TextPage(u"内置")})))};
    CGeneralView& local = Push(std::make_unique<CGeneralView>(package));
    ASSERT_TRUE(display.WaitFor(u"内置").Run());
    local.RequestPage(stranger.Url("/a.gbza"));
    ASSERT_TRUE(display.WaitFor(u"冒充").Run());
    EXPECT_EQ(local.GetReferrer()->host, u"127.0.0.1");
}

TEST_F(LoadingTest, AWapAttachmentIsFetchedInThePagesPlace)
{
    const ScriptedServer site({HttpAnswer("<wml><card title='小站'><p>到了</p></card></wml>", kWmlType)});
    ZQCPageElement root = TextPage(u"附件");
    root.AddChild(ElementId::Attachment)
        .NewAttr(AttrId::Link, site.Url("/"))
        .NewAttr(AttrId::CType, u"text/vnd.wap.wml");
    const ScriptedServer server({HttpAnswer(PackageOf({root}))});

    ASSERT_TRUE(Open(server.Url("/a.gbza")).WaitFor(u"到了").Run());
    EXPECT_EQ(view.GetPageCount(), 2);
    EXPECT_EQ(view.GetTitle(), u"小站");
}

TEST_F(LoadingTest, ACardThatMovesOnIsReplacedOnceByAConvertedPage)
{
    const ScriptedServer server(
        {HttpAnswer("<wml><card onenterforward='/next'><p>...</p></card></wml>", kWmlType),
         HttpAnswer("<?xml version='1.0' encoding='gb2312'?><wml><card><p>\xB5\xBD\xC1\xCB</p></card></wml>",
                    "Content-Type: text/vnd.wap.wml; Charset=\"GB2312\"\r\n")});

    display.Then([&] { view.StartFormThread(nullptr, server.Url("/first"), nullptr); }).WaitFor(u"到了");
    ASSERT_TRUE(RunToRest());
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(view.GetPageCount(), 2);
}

TEST_F(LoadingTest, ALinkThatWasReadAheadOpensWithoutARequestAndGetsItsPictures)
{
    ZQCOptions::GetInstance().m_bPreRead = true;
    const ScriptedServer server(
        {HttpAnswer("<wml><card><p><a href='/2'>下一页</a></p></card></wml>", kWmlType),
         HttpAnswer("<wml><card><p>第二页<img src='/picture'/></p></card></wml>", kWmlType)});

    display.Then([&] { view.StartFormThread(nullptr, server.Url("/1"), nullptr); });
    display.WaitUntil(
        [&] { return ZQCPageCache::GetInstance().Get(server.Url("/2"), CacheKind::Pages).has_value(); });
    display.Click(u"下一页").WaitFor(u"第二页");
    ASSERT_TRUE(RunToRest());
    ASSERT_EQ(server.Requests().size(), 3);
    EXPECT_TRUE(server.Requests()[2].starts_with("GET /picture "));
}

/// A deck read ahead keeps what it was written in, however that was told, and is answered in it when shown.
TEST_F(LoadingTest, ADeckReadAheadIsAnsweredInTheCharsetItWasWrittenIn)
{
    ZQCOptions::GetInstance().m_bPreRead = true;
    // Long enough for its bytes to tell: three characters in the code page may read as UTF-8 as well.
    const std::string deck = WideToAnsi(u"<wml><card><p>第二页正文在此</p></card></wml>");
    const std::string utf8Deck =
        "<?xml version='1.0' encoding='gb2312'?><wml><card><p>第二页正文在此</p></card></wml>";
    const struct {
        std::string_view name;
        std::string answer;
        UrlCharset charset;
    } cases[] = {
        {"named by the header", HttpAnswer(deck, "Content-Type: text/vnd.wap.wml; charset=gb2312\r\n"),
         UrlCharset::Ansi},
        {"told by its bytes", HttpAnswer("<?xml version='1.0'?>" + deck, kWmlType), UrlCharset::Ansi},
        {"declared", HttpAnswer("<?xml version='1.0' encoding='GBK'?>\n" + deck, kWmlType), UrlCharset::Ansi},
        {"declared, but named otherwise by the header",
         HttpAnswer(utf8Deck, "Content-Type: text/vnd.wap.wml; charset=utf-8\r\n"), UrlCharset::Utf8},
        {"declared, but written otherwise", HttpAnswer(utf8Deck, kWmlType), UrlCharset::Utf8},
        {"named by another name of the code page",
         HttpAnswer(deck, "Content-Type: text/vnd.wap.wml; charset=x-gbk\r\n"), UrlCharset::Ansi},
        {"in GB18030",
         HttpAnswer(WideToAnsi(u"<?xml version='1.0' encoding='GB18030'?><wml><card><p>第二页") +
                        "\x95\x32\x82\x36</p></card></wml>",
                    kWmlType),
         UrlCharset::Gb18030},
    };
    for (const auto& [name, answer, charset] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server(
            {HttpAnswer("<wml><card><p><a href='/2'>下一页</a></p></card></wml>", kWmlType), answer});
        display.Then([&] { view.StartFormThread(nullptr, server.Url("/1"), nullptr); });
        display.WaitUntil(
            [&] { return ZQCPageCache::GetInstance().Get(server.Url("/2"), CacheKind::Pages).has_value(); });
        ASSERT_TRUE(display.Click(u"下一页").WaitFor(u"第二页").Run());
        ASSERT_TRUE(RunToRest());
        EXPECT_EQ(server.Requests().size(), 2);
        EXPECT_FALSE(display.Shows(u"\uFFFD"));
        EXPECT_EQ(GetAnswerCharset(view), charset);
    }
}

TEST_F(LoadingTest, ABlockThatFollowsTheLoginGetsItsPicturesWhenItIsBuiltAgain)
{
    ZQCPageElement page;
    ZQCPageElement& tree = page.AddChild(ElementId::Data);
    tree.NewAttr(AttrId::CType, u"user").NewAttr(AttrId::Type, 1);
    tree.AddChild(ElementId::Img).NewAttr(AttrId::Src, u"/portrait");
    page.AddChild(ElementId::Block).NewAttr(AttrId::Load, u"user");
    page.AddChild(ElementId::Param)
        .NewAttr(AttrId::Id, static_cast<int>(ParamId::Login))
        .NewAttr(AttrId::Value, u"1");

    const ScriptedServer portal({HttpAnswer(PackageOf({page}))});
    g_strParseUrl.Set(portal.Url("/parse/"));

    Open(portal.Url("/a.gbza"));
    ASSERT_TRUE(display.RunUntil([&] { return portal.Requests().size() == 2; }));
    EXPECT_TRUE(portal.Requests()[1].starts_with("GET /portrait "));
}

TEST_F(LoadingTest, SigningOutForgetsTheSitesCookiesAndLoadsThePageAgainAsTheCommandSays)
{
    const struct {
        int command;
        bool logsOut;
        bool reloads;
    } cases[] = {{ViewCommand::ClearHostCookies, false, true},
                 {ViewCommand::Logout, true, false},
                 {ViewCommand::LogoutAndReload, true, true}};
    ZQCPageElement login(ElementId::Param);
    login.NewAttr(AttrId::Id, static_cast<int>(ParamId::Login)).NewAttr(AttrId::Value, u"1");
    ZQCInlinePageMgr& inlinePages = ZQCInlinePageMgr::GetInstance();

    for (const auto& [command, logsOut, reloads] : cases) {
        SCOPED_TRACE(command);
        ZQCCookieMgr::GetInstance().GetJar(view.GetReferrer()->host)->SetCookies(u"id=1");
        inlinePages.AddLogin(login);
        const size_t requests = first.Requests().size();

        ZQCItemData item(ItemPageCommand{.command = command});
        view.OnItemActivate(nullptr, &item);
        ASSERT_TRUE(RunToRest());
        EXPECT_EQ(GetCookieForUrl(first.Url("/first.gbza")), u"");
        EXPECT_EQ(inlinePages.IsLoggedIn(), !logsOut);
        EXPECT_EQ(first.Requests().size(), requests + (reloads ? 1 : 0));
    }
}

/// The code page is converted in pieces, each of which must end between two characters: 0x80 stands alone,
/// so a piece that took every byte from it on for a lead byte would end in half a character.
TEST(AnswerTest, MarkupInTheCodePageIsConvertedWholeWhereverItsPiecesEnd)
{
    std::u16string text = u"<wml><card><p>€";
    while (text.size() < (size_t{3} << 19))
        text += u"文中";
    text += u"</p></card></wml>";
    const std::string gbk = WideToAnsi(text);
    ASSERT_GT(gbk.size(), size_t{1} << 20);

    for (const Answer& answer : {Answer{.contentType = "text/vnd.wap.wml; charset=\"GB2312\""},
                                 Answer{.contentType = "text/vnd.wap.wml"}}) {
        SCOPED_TRACE(answer.contentType);
        Answer whole = answer;
        const auto body = std::make_shared<const Bytes>(ToBytes(AsBytes(gbk)));
        whole.body = {*body, body};
        const std::optional<WholeMarkup> markup = whole.DecodeMarkup();
        ASSERT_TRUE(markup);
        EXPECT_TRUE(AsText(markup->text) == WideToUtf8(text));
        EXPECT_EQ(markup->answerCharset, UrlCharset::Ansi);
    }
}

TEST(AttachmentOfferTest, IsNamedByTheServerOrElseByItsAddress)
{
    struct Case {
        std::u16string_view address;
        std::string disposition;
        std::u16string_view name;
    };
    const std::string gb2312 = WideToAnsi(u"中文");
    const Case cases[] = {
        {u"http://a/x.zip", "attachment; filename=\"a b.zip\"", u"a b.zip"},
        {u"http://a/x.zip", "attachment; filename=\"a;b.zip\"; size=3", u"a;b.zip"},
        {u"http://a/x.zip", "attachment", u"x.zip"},
        {u"http://a/get?id=1", "", u"noname.dat"},
        // A name in UTF-8 is read so, one in the code page stays as it is.
        {u"http://a/x.zip", "attachment; filename=\"" + WideToUtf8(u"中文u.txt") + "\"", u"中文u.txt"},
        {u"http://a/x.zip", "attachment; filename=" + gb2312 + ".txt", u"中文.txt"},
        {u"http://a/x.zip", "attachment; filename*=UTF-8''%E4%B8%AD%20%E6%96%87.txt", u"中 文.txt"},
        {u"http://a/x.zip", "attachment; filename*=gb2312'zh'%D6%D0%CE%C4.txt", u"中文.txt"},
        {u"http://a/x.zip", "attachment; filename*=GB18030''%D6%D0%95%32%82%36.txt", u"中𠀀.txt"},
        {u"http://a/x.zip", "attachment; filename*=iso-8859-1'en'%E9t%E9.txt", u"été.txt"},
        {u"http://a/x.zip", "attachment; filename*=\"UTF-8''%E4%B8%AD.txt\"", u"中.txt"},
        // The extended form wins wherever it stands.
        {u"http://a/x.zip", "attachment; filename*=UTF-8''%E4%B8%AD.txt; filename=\"z.txt\"", u"中.txt"},
        {u"http://a/x.zip", "attachment; filename=\"z.txt\"; FileName*=utf-8''%E4%B8%AD.txt", u"中.txt"},
        {u"http://a/x.zip", "attachment; myfilename=y.txt; filename=z.txt", u"z.txt"},
        {u"http://a/%E4%B8%AD%E6%96%87.txt", "", u"中文.txt"},
        {u"http://a/%D6%D0%CE%C4%20a.txt", "attachment", u"中文 a.txt"},
    };
    for (const auto& [address, disposition, name] : cases) {
        const AttachmentOffer offer{.address = std::u16string(address), .disposition = disposition};
        EXPECT_EQ(offer.GetFileName(), name) << disposition;
    }
}

} // namespace
