/*
 * Hands a browser view received data, commands and activated links, and checks what comes of them
 * in files, downloads, stores and on the screen. Where a command opens a message box, the steps
 * that answer it are queued on the display beforehand, because the call returns only after the box
 * is closed. The stores and the download manager are single instances shared by all views, so
 * tests that start downloads remove them again.
 */
#include "browser/GeneralView.h"

#include "browser/commands/PhoneCommands.h"
#include "browser/loading/AttachmentPage.h"
#include "controls/CtrlAnchor.h"
#include "controls/CtrlButton.h"
#include "controls/text/CtrlTextEx.h"
#include "layout/Frame.h"
#include "net/Http.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/DeviceConfigKeys.h"
#include "platform/system/Screen.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/stores/History.h"
#include "screens/stores/UserInfo.h"
#include "support/UiTest.h"
#include "support/UnreadableFile.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"
#include "ui/ViewCommand.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

// The second test vector of RFC 8032: the content is "r".
constexpr std::string_view kDeviceIni =
    "[programs]\ninstaller = /bin/true\n"
    "[update]\nkey = 3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";
// An Ed25519 signature of 64 bytes, written as 128 hex digits. It fits the content "r" under the
// key above and no other content used here.
constexpr std::string_view kSignature = "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                                        "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00";

class GeneralViewTest : public UiTest {
protected:
    // Both flags are globals that keep their values from one test to the next, so each test sets
    // them afresh.
    GeneralViewTest() : UiTest(DeviceKind::Touch, kDeviceIni)
    {
        // A run offers one update at most.
        g_bUpdateOffered = false;
        g_bUpdateAllowed = true;
    }

    /// A view that loads nothing.
    static std::unique_ptr<CGeneralView> MakeView() { return std::make_unique<CGeneralView>(LocalPackage{}); }

    // Plays a download in two parts: the content first, then its signature. The state starts at
    // part 1 of 2, and storing the content is what makes the next call take its bytes as the
    // signature. The end of the address gives the name of the stored file.
    void ReceiveInTwoParts(std::u16string_view address, std::string_view content)
    {
        view.m_update = {.m_strCabUrl = std::u16string(address), .m_nCabParts = 2, .m_nCabPart = 1};
        view.ReceiveUpdate(AsBytes(content));
        view.ReceiveUpdate(ParseConfigBytes(kSignature).value());
    }

    CGeneralView& view = Push(MakeView());
};

// The forged content comes second on purpose: the genuine file of the same name is already there,
// and it must not remain as if it were the result.
TEST_F(GeneralViewTest, OnlyAGenuineUpdateIsLeftForTheInstaller)
{
    ReceiveInTwoParts(u"http://portal/new.CAB", "r");
    EXPECT_EQ(device.ReadAppFile("Software/new.CAB"), "r");

    ReceiveInTwoParts(u"http://portal/new.CAB", "forged");
    EXPECT_FALSE(exists(device.AppPath("Software/new.CAB")));
}

TEST_F(GeneralViewTest, APartThatCannotBeStoredEndsTheUpdate)
{
    // A file of that name keeps the folder from being made, so nothing can be stored beneath it.
    device.WriteAppFile("Software", "a file in the folder's place");
    for (const char16_t* address : {u"http://portal/new.CAB", u"http://portal/nameless"}) {
        ReceiveInTwoParts(address, "r");
        // Still 1 after both calls: a part that was not stored must not move the update on to the
        // signature.
        EXPECT_EQ(view.m_update.m_nCabPart, 1);
    }
}

// The earlier tests use the extension in capitals, this one in small letters. Both ways to fail, a
// wrong signature and an address without an installer's name, must be told to the user.
TEST_F(GeneralViewTest, AnInstallerInPartsMayBeNamedInAnyCaseAndAFailedUpdateIsTold)
{
    ReceiveInTwoParts(u"http://portal/setup.cab", "forged");
    EXPECT_TRUE(display.WaitFor(u"升级失败").Click(u"确定").Run());
    // This one fails at the content already, so no signature is sent after it.
    view.m_update = {.m_strCabUrl = u"http://portal/nameless", .m_nCabParts = 2, .m_nCabPart = 1};
    view.ReceiveUpdate(AsBytes("r"));
    EXPECT_TRUE(display.WaitFor(u"升级失败").Click(u"确定").Run());

    // The installer has it, and the program ends.
    ReceiveInTwoParts(u"http://portal/setup.cab", "r");
    EXPECT_EQ(device.ReadAppFile("Software/setup.cab"), "r");
}

// Version 46 brings no offer and 47 does, so 46 does not count as newer than the running program.
// Declining uses up the one offer of a run, which is why 48 stays silent.
TEST_F(GeneralViewTest, AnUpdateIsOfferedOnceAndOnlyForANewerVersion)
{
    const auto announce = [&](int version) {
        view.m_update = {.m_nNewVersion = version, .m_bUpdateReady = true, .m_nCabParts = 1};
        ZQCWindowMgr::PostCall(&view, WM_OFFER_UPDATE);
    };
    const auto expectNoOffer = [&] { EXPECT_FALSE(display.Shows(u"发现新版本")); };

    display.Then([&] { announce(46); }).Then(expectNoOffer);
    display.Then([&] { announce(47); }).WaitFor(u"发现新版本").Click(u"否");
    EXPECT_TRUE(display.Then([&] { announce(48); }).Then(expectNoOffer).Run());
}

TEST_F(GeneralViewTest, LetsGoOfWhatItsClientHasReceivedWhenAsked)
{
    view.m_pHttp->m_Body.Append(AsBytes("received"));
    // Sent, not posted, so it has been handled by the next line without the display being run.
    ZQCWindowMgr::SendCall(&view, WM_CLEAR_HTTPBUF);
    EXPECT_TRUE(view.m_pHttp->m_Body.Snapshot().bytes.empty());
}

// Both kinds of slash separate folders, and only the last piece is kept. A last piece of ".." is
// no file name and gives noname.dat, while an empty offer gives noname.zip.
TEST_F(GeneralViewTest, AnAttachmentIsSavedUnderItsBareName)
{
    const std::pair<std::u16string, std::u16string_view> cases[] = {
        {u"..\\..\\Data/Setting.ini", u"Setting.ini"},
        {u"folder/..", u"noname.dat"},
        {u"", u"noname.zip"},
    };
    // A page to stay behind: the command takes the offering page away, and the count of 1 below is
    // this frame.
    view.AddNewFrame();
    for (const auto& [offered, saved] : cases) {
        view.AddNewFrame().m_offeredFile = {u"http://127.0.0.1:1/" + std::u16string(saved), offered};
        view.OnCommand(ViewCommand::DownloadAttachment);
        EXPECT_EQ(ZQCDownloadMgr::GetInstance().GetFileName(0), saved);
        EXPECT_EQ(view.GetPageCount(), 1);
        // Empties the list so that the next case's task is at index 0 again.
        ZQCDownloadMgr::GetInstance().RemoveAllTasks();
    }
    Manager().CloseWindow(Manager().FindFavoriteWindow());
    ZQCDownloadMgr::DestroyInstance();
}

TEST_F(GeneralViewTest, TheAttachmentPageNamesTheFileThatIsSaved)
{
    // The offered name has 90 characters before the extension and 82 of them are kept. The
    // shortening takes from the stem, so ".txt" survives.
    const std::u16string longName = std::u16string(82, u'长') + u".txt";
    const std::pair<std::string, std::u16string> cases[] = {
        {"attachment; filename=\"../../x\"", u"x"},
        {"attachment; filename=\"a:b.zip\"", u"a_b.zip"},
        {"attachment; filename=..", u"noname.dat"},
        {"", u"noname.zip"},
        {"attachment; filename*=UTF-8''%E4%B8%AD%E6%96%87.txt", u"中文.txt"},
        {"attachment; filename=" + WideToUtf8(std::u16string(90, u'长') + u".txt"), longName},
    };
    // Goes through the header as a server sends it: folders are dropped, a colon becomes an
    // underscore, and the filename* form is decoded from percent-encoded UTF-8. The page must name
    // the same file that the download then uses.
    view.AddNewFrame();
    for (const auto& [disposition, saved] : cases) {
        ShowAttachmentPage(view, {.address = u"http://127.0.0.1:1/", .disposition = disposition});
        ZQCWindowMgr::Redraw();
        display.Run();
        // A long name breaks across lines.
        std::u16string shown;
        for (const ScreenText& line : display.Texts())
            shown += line.text;
        // The label of the next row is part of the text searched for, so a name that goes on
        // beyond the saved one does not match.
        EXPECT_NE(shown.find(u"文件名: " + saved + u"类型"), shown.npos) << disposition;
        view.OnCommand(ViewCommand::DownloadAttachment);
        EXPECT_EQ(ZQCDownloadMgr::GetInstance().GetFileName(0), saved);
        ZQCDownloadMgr::GetInstance().RemoveAllTasks();
        // Closed within the loop, since the next case reads the view's page off the screen again.
        Manager().CloseWindow(Manager().FindFavoriteWindow());
    }
    ZQCDownloadMgr::DestroyInstance();
}

TEST_F(GeneralViewTest, PagesFollowATurnedScreenAndLeaveRoomForTheWindowTabs)
{
    const ZQCFrame& frame = view.AddNewFrame();
    // Checks the full screen width and, at the bottom, the height of the soft keys plus what the
    // caller expects besides.
    const auto expectToFill = [&](int roomBelow) {
        const RECT screen = GetScreenRect();
        EXPECT_EQ(frame.GetAbsRect().Width(), screen.Width());
        EXPECT_EQ(screen.bottom - frame.GetAbsRect().bottom, SoftKeyBarHeight() + roomBelow);
    };

    ASSERT_TRUE(display.Then(RotateScreen).Run());
    expectToFill(0);
    // Opens a second window in the background. With two windows there is a row of tabs, and the
    // page must end above it.
    Manager().OpenWindow(u"后台", MakeView(), true);
    ASSERT_TRUE(display.Then(RotateScreen).Run());
    expectToFill(TabBarHeight());
}

TEST_F(GeneralViewTest, ALinkToAnAnchorBringsItToTheTopUnlessItIsInSight)
{
    constexpr int kLines = 60;
    ZQCFrame& frame = view.AddNewFrame();
    const auto addAnchor = [&](std::u16string_view name) {
        ZQCCtrlAnchor* anchor = frame.Append(std::make_unique<ZQCCtrlAnchor>());
        anchor->SetName(name);
        return anchor;
    };
    const auto addLines = [&] {
        for (int line = 0; line < kLines; ++line)
            frame.Append(std::make_unique<ZQCCtrlTextEx>(u"一行"));
    };
    const ZQCCtrlAnchor* top = addAnchor(u"top");
    addLines();
    const ZQCCtrlAnchor* middle = addAnchor(u"middle");
    addLines();
    // Gives the position of the first anchor after following the link. It moves with the content,
    // so an unchanged value means that the page did not scroll.
    const auto follow = [&](std::u16string_view address) {
        ZQCItemData link(ItemLink{.address = std::u16string(address)});
        view.OnItemActivate(nullptr, &link);
        return top->GetAbsRect().top;
    };

    // Until the layout is done the anchors have no positions to compare.
    frame.FinishCalc();
    const int start = top->GetAbsRect().top;
    // The first anchor is in sight, so the page stays where it is. After the jump to the middle
    // the same link has to scroll, and then puts the anchor at the frame's top.
    EXPECT_EQ(follow(u"@top"), start);
    follow(u"@middle");
    EXPECT_EQ(middle->GetAbsRect().top, frame.GetAbsRect().top);
    const int scrolled = top->GetAbsRect().top;
    // An unknown name leaves the scroll position alone.
    EXPECT_EQ(follow(u"@nowhere"), scrolled);
    EXPECT_EQ(follow(u"@top"), frame.GetAbsRect().top);
    // Following an anchor stays within the page and does not bring up the status bar.
    EXPECT_TRUE(view.GetStatusBar()->IsHidden());
}

// Both views start a timer with the same id. If the second start replaced the first, one of the
// two values would never run down to empty.
TEST_F(GeneralViewTest, EveryViewHasItsOwnCardTimer)
{
    CGeneralView& other = Push(MakeView());
    for (CGeneralView* each : {&view, &other}) {
        each->m_card.m_strTimerValue = u"1";
        each->StartTimer(TimerId::Card, Milliseconds(1));
    }
    EXPECT_TRUE(display.RunUntil(
        [&] { return view.m_card.m_strTimerValue.empty() && other.m_card.m_strTimerValue.empty(); }));
}

TEST_F(GeneralViewTest, AClickCommandFollowsAChainOfElementsButNotACircle)
{
    ZQCFrame& frame = view.AddNewFrame();
    const auto addButton = [&](std::u16string_view name, ItemPageCommand command) {
        ZQCCtrlButton* button = frame.Append(std::make_unique<ZQCCtrlButton>());
        button->m_strName = name;
        button->SetItemData(MakeItemData(std::move(command)));
        return button;
    };
    // Names itself as its target. The test gets past this line only if the view stops the circle.
    addButton(u"self", {.command = ViewCommand::ClickElement, .parameter = u"self"})->ReportActivation();

    addButton(u"last", {.command = ViewCommand::ShowTraffic});
    addButton(u"middle", {.command = ViewCommand::ClickElement, .parameter = u"last"});
    // Reports its activation at once, so the buttons that it leads to have to be on the page
    // already. The chain runs from first over middle to last, whose command shows the traffic.
    addButton(u"first", {.command = ViewCommand::ClickElement, .parameter = u"middle"})->ReportActivation();
    EXPECT_TRUE(display.WaitFor(u"当天").Run());
}

/// A telephone link dials, whether it is a text or a picture.
TEST_F(GeneralViewTest, ATelLinkDialsFromAPictureToo)
{
    view.AddNewFrame();
    // Both data objects are locals that the queued steps refer to; they live until the Run at the
    // end has carried the steps out.
    ZQCItemData text(ItemLink{.address = u"tel:10086"});
    ZQCItemData picture(ItemPictureLink{.address = u"tel:10010"});
    display.Then([&] { view.OnItemActivate(nullptr, &text); }).WaitFor(u"是否拨打该号码：10086").Click(u"否");
    display.Then([&] { view.OnItemActivate(nullptr, &picture); })
        .WaitFor(u"是否拨打该号码：10010")
        .Click(u"否");
    EXPECT_TRUE(display.Run());
}

// The scheme is matched in any case, percent codes are decoded and everything from the semicolon
// on is dropped: "%2B86%2010;ext=5" gives "+86 10". Sharing the first letters, as telnet does, is
// not enough.
TEST(PhoneCommandsTest, ATelAddressGivesItsNumberWithoutItsParameters)
{
    const std::pair<std::u16string_view, std::optional<std::u16string>> cases[] = {
        {u"tel:+7-495-123-45-67", u"+7-495-123-45-67"},
        {u"TEL:%2B86%2010;ext=5", u"+86 10"},
        {u"telnet://h", std::nullopt},
        {u"wtai://wp/mc;10086", std::nullopt},
    };
    for (const auto& [address, number] : cases)
        EXPECT_EQ(ReadTelephoneLink(address), number) << WideToUtf8(address);
}

TEST_F(GeneralViewTest, ClearingWhatTheDiskWillNotLetGoOfSaysSoAndKeepsIt)
{
    // Gives every store something to lose, so that a failed clearing can be seen to have kept it.
    ZQCHistory::GetInstance().Add(u"a", u"http://a");
    ASSERT_TRUE(ZQCHistory::GetInstance().Save());
    ZQCUserInfo::GetInstance().SetLogin(u"a", u"user", u"password");
    ASSERT_TRUE(ZQCUserInfo::GetInstance().Save());
    ZQCCookieMgr::GetInstance().GetJar(u"a")->SetCookies(u"x=1");
    device.WriteAppFile("Data/Site.dat", "x");

    {
        // The folder refuses changes only within this block; the clearing after it must succeed.
        const ReadOnlyFolder readOnly(device.AppPath("Data"));
        for (const int command :
             {ViewCommand::ClearHistory, ViewCommand::ClearSearches, ViewCommand::ClearLogins,
              ViewCommand::ClearCookies, ViewCommand::ClearAll}) {
            // Queued before the command, which opens the boxes and runs these steps while it waits
            // for an answer.
            display.WaitFor(u"清除").Then([&] { EXPECT_TRUE(display.Shows(u"清除失败。")); }).Click(u"确定");
            view.OnCommand(command);
        }
    }
    // What is held in memory has to stay as well as the files; otherwise the stores would look
    // cleared until the next start brought the old entries back.
    EXPECT_EQ(ZQCHistory::GetInstance().GetCount(), 1);
    EXPECT_TRUE(ZQCUserInfo::GetInstance().GetLogin(u"a"));
    EXPECT_EQ(GetCookieForUrl(u"a"), u"x=1");
    EXPECT_EQ(device.ReadAppFile("Data/Site.dat"), "x");

    display.WaitFor(u"清除").Then([&] { EXPECT_TRUE(display.Shows(u"清除成功！")); }).Click(u"确定");
    view.OnCommand(ViewCommand::ClearAll);
    EXPECT_EQ(ZQCHistory::GetInstance().GetCount(), 0);
    EXPECT_EQ(GetCookieForUrl(u"a"), u"");
}

TEST_F(GeneralViewTest, ClearingACacheThatTheDiskKeepsSaysSo)
{
    for (const int command : {ViewCommand::ClearCache, ViewCommand::ClearAll}) {
        // Written in each round, because the successful clearing at the end of the round before
        // has deleted it.
        device.WriteAppFile("Cache/cache.dat", "x");
        {
            const ReadOnlyFolder readOnly(device.AppPath("Cache"));
            display.WaitFor(u"清除").Then([&] { EXPECT_TRUE(display.Shows(u"清除失败。")); }).Click(u"确定");
            view.OnCommand(command);
        }
        EXPECT_EQ(device.ReadAppFile("Cache/cache.dat"), "x");

        // The same command again, now that the folder accepts changes: the failure before must not
        // keep it from working.
        display.WaitFor(u"清除").Then([&] { EXPECT_TRUE(display.Shows(u"清除成功！")); }).Click(u"确定");
        view.OnCommand(command);
        EXPECT_FALSE(exists(device.AppPath("Cache/cache.dat")));
    }
}

} // namespace
