#include "browser/PageList.h"

#include "layout/Frame.h"
#include "support/UiTest.h"

namespace {

class PageListTest : public UiTest {
protected:
    /// Visits a page for each letter. "H" is the start page.
    void Visit(std::string_view names)
    {
        for (const char name : names) {
            auto frame = std::make_unique<ZQCFrame>();
            frame->SetUserData(name);
            frame->m_fHomePage = name == 'H';
            list.InsertAfterCurrent(std::move(frame));
        }
    }

    /// The letters, with the current one in brackets.
    std::string Pages() const
    {
        std::string pages;
        for (int index = 0; index < list.GetCount(); ++index) {
            const std::string name(1, static_cast<char>(list.GetAt(index)->GetUserData()));
            pages += index == list.GetCurIndex() ? "[" + name + "]" : name;
        }
        return pages;
    }

    ZQCPageList list;
};

TEST_F(PageListTest, KeepsSevenPagesAndSparesTheStartPageOnlyWhenItIsTheOldest)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"abcdefg", "abcdef[g]"},
        {"abcdefgh", "bcdefg[h]"},
        {"Habcdefgh", "Hcdefg[h]"},
        {"aHbcdefg", "Hbcdef[g]"},
    };
    for (const auto& [visited, kept] : cases) {
        list.RemoveAt(0, true);
        Visit(visited);
        EXPECT_EQ(Pages(), kept);
    }
}

TEST_F(PageListTest, ANewPageTakesThePlaceOfThoseAheadWhichLeaveTheRegistryAtOnce)
{
    Visit("abcdefg");
    const ZQCFrame* ahead = list.GetCur();
    EXPECT_FALSE(list.Next());
    EXPECT_TRUE(list.Prev() && list.Prev());

    Visit("x");
    EXPECT_EQ(Pages(), "abcde[x]");
    EXPECT_FALSE(ZQCWindowMgr::IsObjectAlive(ahead));
}

TEST_F(PageListTest, RemovingKeepsTheCurrentPageOrFallsBackToTheOneBefore)
{
    Visit("Habcde");
    list.RemoveHomeFrame();
    EXPECT_EQ(Pages(), "abcd[e]");
    list.RemoveHomeFrame();
    list.RemoveCurrent();
    EXPECT_EQ(Pages(), "abc[d]");
    list.RemoveAt(2, true);
    EXPECT_EQ(Pages(), "a[b]");
    list.Prev();
    list.RemoveCurrent();
    EXPECT_EQ(Pages(), "[b]");
    list.RemoveCurrent();
    EXPECT_EQ(list.GetCur(), nullptr);
    EXPECT_EQ(list.GetCurIndex(), 0);
}

} // namespace
