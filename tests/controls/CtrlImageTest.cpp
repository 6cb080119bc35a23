#include "controls/CtrlImage.h"

#include "controls/ControlTest.h"
#include "ui/ImageTable.h"

namespace {

constexpr COLORREF kGreen = WebColor(0x00FF00);

using CtrlImageTest = ControlTest;

TEST_F(CtrlImageTest, ShowsItsTextUntilThePictureArrivesAndKeepsItsSizeUntilTold)
{
    const auto table = std::make_shared<ZQCImageTable>();
    auto& image = Add<ZQCCtrlImage>();
    image.SetPictureTable(table);
    image.SetPictureIndex(table->Add(nullptr));
    image.m_strAlt = u"图片";
    Place(image, 0, 0);
    Repaint();
    EXPECT_TRUE(display.Shows(u"图片"));

    table->SetAt(0, MakePicture(100, 60, kGreen));
    Place(image, 0, 0);
    EXPECT_EQ(image.GetItemRect().Size(), (SIZE{2 * charWidth + 8, lineHeight + 8}));

    image.SetWidth(100);
    image.SetHeight(60);
    Place(image, 0, 0);
    Repaint();
    EXPECT_EQ(image.GetItemRect().Size(), (SIZE{104, 64}));
    EXPECT_EQ(display.Pixel({101, 61}), kGreen);
    EXPECT_FALSE(display.Shows(u"图片"));
    page->RemoveAll();
}

TEST_F(CtrlImageTest, FocusShowsOnAPictureThatHasNotArrived)
{
    auto& image = Add<ZQCCtrlImage>();
    image.m_strAlt = u"图片";
    Place(image, 0, 0);
    Repaint();
    const COLORREF outline = display.Pixel({0, 5});

    ASSERT_TRUE(display.Key(VK_DOWN).Key(VK_RETURN).Run());
    EXPECT_NE(display.Pixel({0, 5}), outline);
    EXPECT_EQ(page->activated.size(), 1u);
}

class HighResolutionImageTest : public ControlTest {
protected:
    HighResolutionImageTest() : ControlTest(DeviceKind::TouchVga) {}
};

TEST_F(HighResolutionImageTest, PagePicturesAreStretchedButBuiltinOnesAreNot)
{
    auto& image = Add<ZQCCtrlImage>();
    image.SetWidth(20);
    image.SetHeight(20);
    image.SetPicture(MakePicture(10, 10, kGreen));
    Place(image, 0, 0);
    Repaint();
    EXPECT_EQ(display.Pixel({23, 23}), kGreen);

    image.SetBuiltinPicture(image.GetPicture());
    Repaint();
    EXPECT_EQ(display.Pixel({13, 13}), kGreen);
    EXPECT_NE(display.Pixel({14, 14}), kGreen);
}

TEST_F(HighResolutionImageTest, APictureWithoutASizeIsShownInUnitsAsOneThatIsFittedToIt)
{
    const auto table = std::make_shared<ZQCImageTable>();
    const std::shared_ptr<ZQCImage> picture = MakePicture(10, 10, kGreen);
    table->Add(picture);
    auto& measured = Add<ZQCCtrlImage>();
    measured.SetPictureTable(table);
    measured.SetPictureIndex(0);
    auto& fitted = Add<ZQCCtrlImage>();
    fitted.SetPictureTable(table);
    fitted.SetPictureIndex(0);
    fitted.FitPicture(*picture);
    Place(measured, 0, 0);
    Place(fitted, 0, 40);

    EXPECT_EQ(measured.GetItemRect().Size(), fitted.GetItemRect().Size());
    EXPECT_FALSE(measured.AwaitsSizeFrom(*table));
    page->RemoveAll();
}

} // namespace
