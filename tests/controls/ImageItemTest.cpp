/*
 * Checks the layout of an item made of a picture, a title and a detail text, and how a caption
 * replaces that row. Height depends on content and focus, so the tests place the item again after
 * they change its content.
 */
#include "controls/ImageItem.h"

#include "controls/ControlTest.h"
#include "ui/ItemData.h"

namespace {

class ImageItemTest : public ControlTest {
protected:
    ZQCImageItem& item = Add<ZQCImageItem>();
    const int rowHeight = lineHeight + 4;
};

TEST_F(ImageItemTest, HeightFollowsThePictureTheTextsAndTheFocus)
{
    Place(item, 0, 0);
    EXPECT_TRUE(item.GetItemRect().IsEmpty());

    item.SetPicture(MakePicture(16, 16));
    Place(item, 0, 0);
    EXPECT_EQ(item.GetItemRect().Size(), (SIZE{240, 26}));

    // The texts have what the picture and 11 pixels leave of the 240. The title fills three lines,
    // and the detail fills two and puts its last character on a third.
    const int perLine = (240 - 16 - 11) / charWidth;
    item.SetTitle(std::u16string(3 * perLine, u'题'));
    item.SetDetail(std::u16string(2 * perLine, u'文') + u"完");
    Place(item, 0, 0);
    Repaint();
    EXPECT_EQ(item.GetItemRect().Height(), 8 + 2 * rowHeight);
    EXPECT_FALSE(display.Shows(u"完"));

    item.SetFocus();
    DeviceContext dc;
    // Unfocused, both texts are cut to one row. Focus opens the detail from one row to three,
    // hence a growth of two, while the title stays cut.
    EXPECT_EQ(item.AdjustPos(&dc), 2 * rowHeight);
    Repaint();
    EXPECT_TRUE(display.Shows(u"完"));
}

TEST_F(ImageItemTest, CaptionTakesTheRowsPlaceForPenAndEnter)
{
    item.SetTitle(u"照片");
    item.SetDetail(u"1.50KB");
    Place(item, 0, 50);
    ASSERT_TRUE(display.Click(u"照片").Run());
    EXPECT_EQ(page->activated, std::vector<ZQCObject*>{&item});

    page->activated.clear();
    item.SetCaption(u"删除", MakeItemData(ItemPickerCommand{}));
    Place(item, 0, 50);
    ASSERT_TRUE(display.Click(u"删除").Key(VK_RETURN).Run());
    // The row itself no longer takes the pen; both reports come from a control that carries the
    // caption's command.
    EXPECT_FALSE(item.HitTest(20, 60));
    ASSERT_EQ(page->activated.size(), 2u);
    for (const ZQCObject* control : page->activated)
        EXPECT_TRUE(ItemAs<ItemPickerCommand>(control->GetItemData()));
}

} // namespace
