/*
 * Checks a row of tabs of which one is selected and cannot be loaded again. The group writes the
 * chosen tab's address into its own item data and then reports itself to the page, so a test has
 * to look at both the report and the data.
 */
#include "controls/LinkGroup.h"

#include "controls/ControlTest.h"
#include "ui/ItemData.h"

#include <utility>

namespace {

class LinkGroupTest : public ControlTest {
protected:
    LinkGroupTest()
    {
        group.SetItemData(MakeItemData(ItemLink{}));
        group.AddLink(u"新闻", u"news");
        group.AddLink(u"体育", u"sport");
        group.AddLink(u"财经", u"money");
        group.SetSelected(1);
        Place(group, 0, 40);
    }

    /// The address that was reported since the last call.
    std::u16string TakeAddress()
    {
        // Taking the list empties it but leaves the address in the item data. Without the check
        // for a report, an old address would pass for a new one.
        const bool reported = !std::exchange(page->activated, {}).empty();
        return reported ? ItemAs<ItemLink>(group.GetItemData())->address : u"";
    }

    ZQCLinkGroup& group = Add<ZQCLinkGroup>();
};

TEST_F(LinkGroupTest, TapLoadsAnyTabButTheSelectedOneAndNothingBesideThem)
{
    ASSERT_TRUE(display.Click(u"体育").Run());
    EXPECT_EQ(TakeAddress(), u"");
    ASSERT_TRUE(display.Click(u"财经").Run());
    EXPECT_EQ(TakeAddress(), u"money");
    ASSERT_TRUE(display.Tap({230, 50}).Run());
    EXPECT_EQ(TakeAddress(), u"");
}

TEST_F(LinkGroupTest, KeysPassOverTheSelectedTabAndLeaveAtEitherEnd)
{
    const struct {
        int key;
        bool stays;
        std::u16string_view address;
    } steps[] = {{VK_DOWN, true, u"news"}, {VK_DOWN, true, u"money"}, {VK_DOWN, false, u""},
                 {VK_UP, true, u"money"},  {VK_UP, true, u"news"},    {VK_UP, false, u""}};
    for (const auto& [key, stays, address] : steps) {
        EXPECT_EQ(group.OnKeyDown(key), stays);
        group.OnKeyUp(VK_RETURN);
        EXPECT_EQ(TakeAddress(), address);
    }
}

} // namespace
