#include "screens/BookmarkView.h"

#include "screens/ScreenTest.h"
#include "screens/stores/BookmarkStore.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr std::u16string_view kRecent = ZQCBookmarkStore::kRecentFolderName;

class BookmarkViewTest : public ScreenTest {
protected:
    BookmarkViewTest() : ScreenTest(DeviceKind::Phone) {}

    static ZQCBookmarkStore& Store() { return ZQCBookmarkStore::GetInstance(); }

    static ZQCItemData* AddFolder(std::u16string_view name, ZQCItemData* parent = nullptr)
    {
        return Store().Append(ZQCBookmarkStore::MakeFolder(name, parent));
    }

    static ZQCItemData* AddBookmark(const std::u16string& name, ZQCItemData* parent = nullptr)
    {
        return Store().Append(ZQCBookmarkStore::MakeBookmark(name, u"http://" + name, parent));
    }

    static Texts Names(ZQCItemData* folder)
    {
        Texts names;
        for (const auto& node : Store().GetItems(folder))
            names.push_back(BookmarkOf(*node).name);
        return names;
    }

    MemoryDisplay& Down(int rows)
    {
        for (int row = 0; row < rows; ++row)
            display.Key(VK_DOWN);
        return display;
    }

    /// Appends to the focused field.
    MemoryDisplay& Enter(std::u16string_view text)
    {
        return display.Key(VK_RETURN).Type(text).Key(VK_RETURN);
    }
    MemoryDisplay& Manage(std::u16string_view item) { return Menu(u"管理").Click(item); }

    Texts Rows()
    {
        Run();
        return Content();
    }
};

TEST_F(BookmarkViewTest, ABookmarkIsAddedMovedOpenedAndDeleted)
{
    auto form = std::make_unique<ZQCBookmarkEditView>();
    form->SetName(u"塔诺");
    form->SetUrl(u"http://t/");
    Push(std::move(form));
    display.Key(VK_F1);
    Run();
    EXPECT_THAT(Names(Store().GetRecentFolder()), ElementsAre(u"塔诺"));

    Open<ZQCBookmarkView>(page);
    Manage(u"新增目录");
    Enter(u"新闻").Key(VK_F1);
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"新闻", u"塔诺"));

    Down(2);
    Menu(u"移至").Key(VK_RETURN).Key(VK_DOWN).Key(VK_RETURN).Key(VK_F1);
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"新闻"));

    display.Click(u"新闻").Click(u"塔诺").Click(u"塔诺");
    Run();
    EXPECT_THAT(opened, ElementsAre(u"http://t/"));
    EXPECT_TRUE(IsClosed());

    Open<ZQCBookmarkView>(page);
    // The first tap on a bookmark only selects it.
    display.Click(u"新闻").Click(u"塔诺");
    Menu(u"删除").WaitFor(u"确认删除书签\"塔诺\"？").Click(u"否");
    EXPECT_THAT(Rows(), ElementsAre(u"...", u"塔诺"));
    Menu(u"删除").Click(u"是");
    EXPECT_THAT(Rows(), ElementsAre(u"..."));

    display.Key(VK_F2);
    Run();
    EXPECT_THAT(device.ReadAppFile("Data/BookMark.dat"), testing::HasSubstr("新闻"));
}

TEST_F(BookmarkViewTest, ItemsAreRearrangedWithFoldersFirst)
{
    AddBookmark(u"a");
    AddBookmark(u"b");
    AddFolder(u"f");
    Open<ZQCBookmarkView>(page);
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"f", u"a", u"b"));

    Down(3);
    Menu(u"上移");
    Menu(u"上移");
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"f", u"b", u"a"));

    Manage(u"反排序");
    Menu(u"下移");
    EXPECT_THAT(Rows(), ElementsAre(u"a", u"b", u"f", kRecent));
    Manage(u"正排序");
    Menu(u"下移");
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"f", u"a", u"b"));

    Menu(u"全部删除").Click(u"是");
    EXPECT_THAT(Rows(), ElementsAre(kRecent));
}

TEST_F(BookmarkViewTest, TheRecentFolderCannotBeChanged)
{
    Store().AddRecent(*AddBookmark(u"a"));
    Store().AddRecent(*AddBookmark(u"b"));
    Open<ZQCBookmarkView>(page);
    Menu(u"删除").WaitFor(u"不能删除最近的书签文件夹").Key(VK_F2);
    Menu(u"编辑").WaitFor(u"不能编辑最近的书签文件夹").Key(VK_F2);
    Manage(u"新增目录");
    Enter(kRecent).Key(VK_F1).WaitFor(u"不能命名为最近的书签").Key(VK_F2);
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"a", u"b"));

    display.Key(VK_RETURN);
    Down(2);
    Menu(u"删除").Key(VK_F2);
    EXPECT_THAT(Rows(), ElementsAre(u"...", u"b", u"a"));

    // Opening an entry replaces it.
    display.Key(VK_RETURN);
    Run();
    EXPECT_THAT(opened, ElementsAre(u"http://a"));
    EXPECT_THAT(Names(Store().GetRecentFolder()), ElementsAre(u"b", u"a"));
}

TEST_F(BookmarkViewTest, AnIncompleteFormStaysOpen)
{
    Open<ZQCBookmarkView>(page);
    Manage(u"新增书签").Key(VK_F1).WaitFor(u"请输入书签名称").Key(VK_F2);
    Enter(u"a").Key(VK_F1).WaitFor(u"请输入书签网址").Key(VK_F2).Key(VK_DOWN);
    Enter(u"www.a.com").Key(VK_F1);
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"a"));
}

TEST_F(BookmarkViewTest, EditingAsksBeforeItOverwrites)
{
    AddFolder(u"f");
    AddBookmark(u"a");
    AddBookmark(u"AB");
    Open<ZQCBookmarkView>(page);
    Down(1);
    Menu(u"编辑");
    Enter(u"g").Key(VK_F1);
    Down(1);
    Menu(u"编辑");
    Enter(u"b").Key(VK_F1).WaitFor(u"有相同书签，是否覆盖？").Click(u"否");
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"fg", u"a", u"AB"));

    Menu(u"编辑");
    Enter(u"b").Key(VK_F1).Click(u"是");
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"fg", u"ab"));
    EXPECT_EQ(BookmarkOf(*Store().GetItems(nullptr).back()).address, u"http://a");
}

TEST_F(BookmarkViewTest, OverwritingAFolderAboveTheOneOnShowLeadsToTheRoot)
{
    AddBookmark(u"a", AddFolder(u"inner", AddFolder(u"outer")));
    Open<ZQCBookmarkView>(page);
    display.Click(u"outer").Click(u"inner");
    Manage(u"新增目录");
    Enter(u"outer").Click(u"inner").Click(u"/").Key(VK_F1).Click(u"是");
    EXPECT_THAT(Rows(), ElementsAre(kRecent, u"outer"));
    display.Click(u"outer");
    EXPECT_THAT(Rows(), ElementsAre(u"..."));
}

TEST_F(BookmarkViewTest, OfTwoFoldersWithOneNameTheChosenOneCounts)
{
    ZQCItemData* first = AddFolder(u"f");
    ZQCItemData* second = AddFolder(u"f", first);
    AddBookmark(u"a");
    Open<ZQCBookmarkView>(page);
    Down(2);
    Menu(u"移至").Key(VK_RETURN);
    Down(2).Key(VK_RETURN).Key(VK_F1);
    Run();
    EXPECT_THAT(Names(first), ElementsAre(u"f"));
    EXPECT_THAT(Names(second), ElementsAre(u"a"));
}

TEST_F(BookmarkViewTest, NothingOpensOnceTheOwnerIsGone)
{
    AddBookmark(u"a");
    Open<ZQCBookmarkView>(page);
    ZQCWindowMgr::UnregisterObject(page);
    display.Click(u"a").Click(u"a");
    Run();
    EXPECT_FALSE(IsClosed());
    EXPECT_THAT(Names(Store().GetRecentFolder()), IsEmpty());
}

} // namespace
