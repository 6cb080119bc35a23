#include "screens/stores/BookmarkStore.h"

#include "foundation/Format.h"
#include "screens/StoreFiles.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

std::string Record(const std::string& title, const std::string& address, const std::string& path)
{
    const std::string body = title + "\r\n" + address + "\r\n" + path + "\r\n\0\0"s;
    return U32(1) + U32(body.size()) + body;
}

/// "folder[name=address ] ".
std::string Describe(const ZQCBookmarkStore::Nodes& nodes)
{
    std::string text;
    for (const auto& item : nodes) {
        const ItemBookmarkNode& node = BookmarkOf(*item);
        text += node.isFolder ? Format("%s[%s] ", node.name, Describe(node.children))
                              : Format("%s=%s ", node.name, node.address);
    }
    return text;
}

class BookmarkStoreTest : public testing::Test {
protected:
    ZQCItemData* Folder(std::u16string_view name, ZQCItemData* parent = nullptr)
    {
        return store.Append(ZQCBookmarkStore::MakeFolder(name, parent));
    }

    ZQCItemData* Bookmark(std::u16string_view name, std::u16string_view address,
                          ZQCItemData* parent = nullptr)
    {
        return store.Append(ZQCBookmarkStore::MakeBookmark(name, address, parent));
    }

    std::string Load()
    {
        store.Load();
        return Describe(store.GetItems(nullptr));
    }

    TestDevice device;
    ZQCBookmarkStore store;
};

TEST_F(BookmarkStoreTest, TheFirstRunsLeaveOnlyTheRecentFolder)
{
    for (int run = 0; run < 2; ++run) {
        ZQCBookmarkStore::GetInstance().Load();
        ZQCBookmarkStore::GetInstance().CreateRecentFolder();
        EXPECT_TRUE(ZQCBookmarkStore::GetInstance().GetFolders().empty());
        ZQCBookmarkStore::DestroyInstance();
        EXPECT_EQ(device.ReadAppFile("Data/BookMark.dat"), "\1\0\0\0\x18\0\0\0最近的书签\r\n\r\n/\r\n\0\0"s);
    }
}

TEST_F(BookmarkStoreTest, NestedFoldersKeepTheirOrder)
{
    Bookmark(u"z", u"1");
    ZQCItemData* outer = Folder(u"A");
    Bookmark(u"y", u"2", Folder(u"B", outer));
    Folder(u"empty", outer);
    Bookmark(u"x", u"3", outer);
    store.Save();

    EXPECT_EQ(device.ReadAppFile("Data/BookMark.dat"), Record("z", "1", "/") + Record("y", "2", "/A/B") +
                                                           Record("empty", "", "/A") +
                                                           Record("x", "3", "/A"));
    EXPECT_EQ(Load(), "z=1 A[B[y=2 ] empty[] x=3 ] ");
    EXPECT_EQ(store.GetFolders().size(), 3);
}

TEST_F(BookmarkStoreTest, SeparatorsInTextsShiftNothing)
{
    Bookmark(u"one\r\ntwo/three", u"u\r", Folder(u"a/b\r"));
    store.Save();
    EXPECT_EQ(Load(), "a/b[onetwo/three=u ] ");
}

TEST_F(BookmarkStoreTest, LoadingPassesOverWhatMakesNoSense)
{
    device.WriteAppFile("Data/BookMark.dat", U32(7) + Record("a", "1", "//A/") + Record("a", "2", "/A") +
                                                 Record("pathless", "3", "") + U32(1) + U32(3) + "x\r\n" +
                                                 Record("", "4", "/a"));
    EXPECT_EQ(Load(), "A[a=1 ] a[] ");

    std::string abyss;
    for (int depth = 0; depth < 200'000; ++depth)
        abyss += "/d";
    device.WriteAppFile("Data/BookMark.dat", Record("deep", "1", abyss));
    EXPECT_NE(Load().find("deep=1"), std::string::npos);
}

TEST_F(BookmarkStoreTest, RemovingAFolderForgetsTheFoldersInIt)
{
    ZQCItemData* outer = Folder(u"Outer");
    Folder(u"inner", outer);
    ZQCItemData* other = Folder(u"other");
    const auto namesake = ZQCBookmarkStore::MakeFolder(u"OUTER", nullptr);
    EXPECT_EQ(store.FindSibling(*namesake), outer);
    EXPECT_EQ(store.FindSibling(*ZQCBookmarkStore::MakeBookmark(u"Outer", u"1", nullptr)), nullptr);

    EXPECT_FALSE(store.RemoveItem(namesake.get()));
    EXPECT_TRUE(store.RemoveItem(outer));
    EXPECT_EQ(store.GetFolders(), std::vector{other});
}

TEST_F(BookmarkStoreTest, TheRecentFolderKeepsTheTwentyLastUsed)
{
    EXPECT_EQ(store.TouchRecent(*Bookmark(u"early", u"u")), nullptr);
    store.CreateRecentFolder();
    for (int i = 0; i < 21; ++i)
        store.TouchRecent(*Bookmark(Format(u"%d", i), u"u"));

    const ZQCBookmarkStore::Nodes& recent = store.GetItems(store.GetRecentFolder());
    const ZQCItemData* reopened = store.TouchRecent(*recent.front());
    ASSERT_EQ(recent.size(), 20);
    EXPECT_EQ(reopened, recent.back().get());
    EXPECT_EQ(BookmarkOf(*reopened).name, u"1");
    EXPECT_EQ(BookmarkOf(*recent.front()).name, u"2");
}

} // namespace
