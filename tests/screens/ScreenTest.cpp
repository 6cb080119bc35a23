/*
 * Implements the fixture for the list and text screens, and tests the address, help, history and
 * clipboard screens along with how failed saves are reported. The test page receives what a screen
 * sends to its opener and stores copies in the fixture's fields. Tests fill the singleton stores,
 * open a screen over the page, queue input and run it, then compare the visible texts and the
 * noted messages. Leaving a screen is also what writes its store to disk.
 */
#include "screens/ScreenTest.h"

#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "layout/Container.h"
#include "platform/system/Screen.h"
#include "screens/BookmarkView.h"
#include "screens/ClipboardView.h"
#include "screens/HelpView.h"
#include "screens/HistoryView.h"
#include "screens/SearchView.h"
#include "screens/UrlView.h"
#include "screens/stores/BookmarkStore.h"
#include "screens/stores/Clipboard.h"
#include "screens/stores/History.h"
#include "support/FileSizeLimit.h"
#include "ui/Messages.h"
#include "ui/Metrics.h"

using testing::ElementsAre;
using testing::IsEmpty;

ScreenTest::ScreenTest(DeviceKind kind, std::string_view deviceIni) : UiTest(kind, deviceIni)
{
    LoadSkin();
    ZQCBookmarkStore::GetInstance().CreateRecentFolder();
    // The texts arrive as pointers in the message parameters and are copied at once. WM_FIND_TEXT
    // carries its text in lParam, unlike the other two, and for WM_OPEN_URL a nonzero lParam marks
    // a typed address.
    page->hook = [this](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_OPEN_URL) {
            opened.push_back(*FromParam<const std::u16string>(wParam));
            wasTyped = lParam != 0;
        }
        if (message == WM_PASTE_TEXT) received.push_back(*FromParam<const std::u16string>(wParam));
        if (message == WM_FIND_TEXT) received.push_back(*FromParam<const std::u16string>(lParam));
        return 0;
    };
}

ScreenTest::~ScreenTest()
{
    // Screens that are still open go first, while the stores they show exist. The stores are then
    // dropped so that the next test starts with new ones.
    Manager().PopToFirstView();
    ZQCBookmarkStore::DestroyInstance();
    ZQCClipboard::DestroyInstance();
    ZQCHistory::DestroyInstance();
}

void ScreenTest::Run()
{
    // The failure's text is fetched only when the run fails, and the test goes on after it.
    EXPECT_TRUE(display.Run()) << display.TakeFailure();
}

MemoryDisplay& ScreenTest::KeyAndScroll(int key)
{
    // The focused object is looked up at each check, because a key can change it. Where it is no
    // list there is nothing to wait for.
    return display.Key(key).WaitUntil([] {
        const ZQCContainer* list = AsContainer(Manager().GetCurrentView()->GetFocusObj());
        return !list || list->GetPendingScroll() == 0;
    });
}

ScreenTest::Texts ScreenTest::Content() const
{
    Texts texts;
    for (const ScreenText& shown : display.Texts()) {
        const int y = shown.rect.Centre().y;
        // The centre of a text decides, so one that reaches slightly into a bar still counts.
        // Titles and soft key labels have their centres within the bars and drop out.
        if (y > GetTitleBarHeight() && y < GetPageSize().cy - SoftKeyBarHeight()) texts.push_back(shown.text);
    }
    return texts;
}

TEST_F(ScreenTest, ClosesOnEitherSoftKeyAndOnBack)
{
    for (const int key : {VK_F1, VK_F2, VK_TBACK}) {
        // The missing picture address leaves its heading without a line below it.
        Open<ZQCUrlView>(u"http://a/", u"", u"http://c/");
        EXPECT_THAT(Content(), ElementsAre(u"页面URL", u"http://a/", u"图片URL", u"链接URL", u"http://c/"));
        display.Key(key);
        Run();
        EXPECT_TRUE(IsClosed()) << key;
    }
}

TEST_F(ScreenTest, HelpListsTheGesturesAndOpensTheForum)
{
    Open<ZQCHelpView>(page);
    EXPECT_TRUE(display.Shows(u"内部版本号:V1.0.9.26"));
    EXPECT_TRUE(display.Shows(u"向左滑屏: 后退"));
    // A touch device is told about gestures, not about the number keys.
    EXPECT_FALSE(display.Shows(u"0键"));

    display.Click(u"进入官方岚坡");
    Run();
    EXPECT_THAT(opened, ElementsAre(g_strForumListUrl));
    EXPECT_FALSE(wasTyped);
    EXPECT_TRUE(IsClosed());
}

TEST_F(ScreenTest, HistoryListsTheNewestFirstAndOpensIt)
{
    // The second A moves the old entry to the front instead of adding a third, so the list is A, B
    // and one step down reaches B.
    for (const std::u16string name : {u"A", u"B", u"A"})
        ZQCHistory::GetInstance().Add(name, u"http://" + name);
    Open<ZQCHistoryView>(page);
    EXPECT_THAT(Content(), ElementsAre(u"A", u"B"));

    display.Key(VK_DOWN).Key(VK_RETURN);
    Run();
    EXPECT_THAT(opened, ElementsAre(u"http://B"));
    EXPECT_TRUE(IsClosed());
    EXPECT_FALSE(device.ReadAppFile("Data/History.dat").empty());
}

// Their lists move the focus at pen-down, so an unfocused row opens at once, unlike a bookmark.
TEST_F(ScreenTest, HistoryAndClipboardRowsOpenAtTheFirstTap)
{
    for (const std::u16string name : {u"A", u"B"})
        ZQCHistory::GetInstance().Add(name, u"http://" + name);
    Open<ZQCHistoryView>(page);
    // B was added last and has the focus as the first row, so A is the unfocused one.
    display.Click(u"A");
    Run();
    EXPECT_THAT(opened, ElementsAre(u"http://A"));
    EXPECT_TRUE(IsClosed());

    for (const std::u16string_view text : {u"甲", u"乙"})
        ZQCClipboard::GetInstance().Add(text);
    Open<ZQCClipboardView>();
    // The tap opens an input box with the old text in it. What is typed is added at its end, and
    // the entry keeps its place in the list.
    display.Click(u"乙").WaitFor(u"文本输入").Type(u"丙").Click(u"确定");
    Run();
    EXPECT_THAT(Content(), ElementsAre(u"甲", u"乙丙"));
}

TEST_F(ScreenTest, HistoryIsClearedOnlyWhenConfirmed)
{
    ZQCHistory::GetInstance().Add(u"A", u"http://a");
    Open<ZQCHistoryView>(page);
    display.Key(VK_F1).WaitFor(u"确定清除全部浏览历史？").Key(VK_F2);
    Run();
    EXPECT_THAT(Content(), ElementsAre(u"A"));

    // With nothing left, the key asks nothing.
    display.Key(VK_F1).Click(u"确定").Key(VK_F1);
    Run();
    // The text of a prompt drawn between the bars would count as content, so an empty result also
    // shows that the last key asked nothing.
    EXPECT_THAT(Content(), IsEmpty());
    EXPECT_EQ(ZQCHistory::GetInstance().GetCount(), 0);
}

TEST_F(ScreenTest, TheFocusedRowStaysInViewWhenTheScreenIsTurned)
{
    // Counting down makes page 1 the newest and thus the first row, so 19 steps down end at page
    // 20.
    for (int number = 40; number > 0; --number)
        ZQCHistory::GetInstance().Add(Format(u"page %d.", number), Format(u"%d", number));
    Open<ZQCHistoryView>(page);
    for (int step = 1; step < 20; ++step)
        KeyAndScroll(VK_DOWN);

    display.Then(RotateScreen);
    Run();
    EXPECT_TRUE(display.Shows(u"page 20."));
    display.Key(VK_RETURN);
    Run();
    EXPECT_THAT(opened, ElementsAre(u"20"));
}

TEST_F(ScreenTest, AScreenThatCannotSaveWhatTheUserChangedSaysSo)
{
    // Each case names the file, the change that makes saving necessary, how the screen is opened
    // and the key that leaves it. The search screen needs no change beforehand, since the typed
    // text is what it has to save.
    const struct {
        std::string file;
        std::function<void()> change;
        std::function<void()> open;
        int leavingKey;
    } screens[] = {
        {"BookMark.dat",
         [] {
             ZQCBookmarkStore::GetInstance().Append(
                 ZQCBookmarkStore::MakeBookmark(u"塔诺", u"http://a", nullptr));
         },
         [&] { Open<ZQCBookmarkView>(page); }, VK_F2},
        {"History.dat", [] { ZQCHistory::GetInstance().Add(u"A", u"http://a"); },
         [&] { Open<ZQCHistoryView>(page); }, VK_F2},
        {"Clipboard.dat", [] { ZQCClipboard::GetInstance().Add(u"甲"); }, [&] { Open<ZQCClipboardView>(); },
         VK_F2},
        {"Site.dat", [] {},
         [&] {
             Open<ZQCSearchView>(0, page);
             display.Type(u"a.cn");
         },
         VK_RETURN},
    };

    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.file);
        const std::string path = "Data/" + screen.file;
        device.WriteAppFile(path, "old");
        screen.change();
        screen.open();
        {
            // The limit starts after the screen has opened, so that the save on leaving is what
            // fails, and it ends before the file is read back. The screen must close all the same,
            // and the earlier contents must survive the failed write.
            const FileSizeLimit fullDisk(0);
            display.Key(screen.leavingKey).WaitFor(u"保存失败。").Click(u"确定");
            Run();
        }
        EXPECT_TRUE(IsClosed());
        EXPECT_EQ(device.ReadAppFile(path), "old");
    }
}
