/*
 * Checks how the picture screen places, moves and saves a picture, and how it is left. Positions
 * are read back from the display: a picture of one colour is found by its bounds, and a large one
 * carries its coordinates in its colours, so a single pixel tells how far it has been moved.
 * Saving is checked in the store and on the disk.
 */
#include "screens/pictures/ImageView.h"

#include "foundation/Files.h"
#include "foundation/Options.h"
#include "platform/window/Window.h"
#include "screens/MediaTest.h"
#include "support/Sketch.h"

namespace {

/// The pane is 240 by 272, below a title bar of 22.
class ImageViewTest : public MediaTest {
protected:
    /// Each pixel's red and green are half of its x and y.
    static Bytes MakeMap()
    {
        // The size keeps both halves within a colour byte: at most 239 for x and 249 for y.
        Bitmap map({480, 500});
        for (int y = 0; y < map.Height(); ++y) {
            for (int x = 0; x < map.Width(); ++x)
                map.Row(y)[x] = ToPixel(RGB(x / 2, y / 2, 0));
        }
        return EncodePng(map);
    }

    std::pair<int, int> GetOffset()
    {
        // The pane's top left pixel holds half of the picture's coordinates there, so red 60 and
        // green 57 mean (120, 114). An odd offset would read as the even number below it.
        display.Run();
        const COLORREF corner = display.Pixel({0, 22});
        return {2 * GetRValue(corner), 2 * GetGValue(corner)};
    }
};

TEST_F(ImageViewTest, CentresASmallPictureWhichCannotBeMoved)
{
    Push(std::make_unique<ZQCImageView>(MakePng({100, 80}, kRed)));
    display.Key(VK_LEFT).PenDown({100, 150}).PenMove({150, 200}).PenUp({150, 200}).Run();
    // Centred in the pane: (240 - 100) / 2 = 70 and (272 - 80) / 2 = 96. After the turn the pane
    // is 320 by 192, which gives 110 and 56.
    EXPECT_EQ(FindColor(kRed), RECT::At(70, 22 + 96, 100, 80));

    display.Then(RotateScreen).Run();
    EXPECT_EQ(FindColor(kRed), RECT::At(110, 22 + 56, 100, 80));
    display.Key(VK_TBACK).Run();
    EXPECT_TRUE(IsClosed());
}

TEST_F(ImageViewTest, ALargePictureFollowsPenAndKeysUpToItsEdgesAndStaysThroughAPrompt)
{
    Push(std::make_unique<ZQCImageView>(MakeMap()));
    // A large picture starts at its middle: (480 - 240) / 2 = 120 and (500 - 272) / 2 = 114.
    // Dragging right by 30 and up by 10 makes that 90 and 124, and a key moves it by 20.
    EXPECT_EQ(GetOffset(), std::pair(120, 114));
    display.PenDown({100, 150}).PenMove({130, 140}).PenUp({130, 140});
    EXPECT_EQ(GetOffset(), std::pair(90, 124));
    display.Key(VK_RIGHT).Key('2');
    EXPECT_EQ(GetOffset(), std::pair(110, 104));
    // Even in select mode the pen moves the picture. This drag would lead to (-110, 354), which is
    // held at 0 and at 500 - 272 = 228.
    ZQCOptions::GetInstance().m_bSelectMode = true;
    display.PenDown({10, 280}).PenMove({230, 30}).PenUp({230, 30});
    EXPECT_EQ(GetOffset(), std::pair(0, 228));
    display.Key(VK_F1).Click(u"确定");
    EXPECT_EQ(GetOffset(), std::pair(0, 228));

    display.Key('0').Run();
    EXPECT_TRUE(IsClosed());
}

TEST_F(ImageViewTest, SavesTheFileAsItCameUnderANewNameEachTime)
{
    const Bytes file = MakePng({8, 8}, kRed);
    Push(std::make_unique<ZQCImageView>(file));
    for (const std::u16string name : {u"image.jpg", u"image(1).jpg"}) {
        ASSERT_TRUE(display.Click(u"保存").WaitFor(u"已保存至下载图片列表中").Key(VK_F2).Run());
        // The newest record is at index 0. The bytes stay those of the PNG although the name ends
        // in jpg.
        const auto& saved = *ZQCFavoriteStore::GetInstance().GetAt(0)->As<ItemSavedDownload>();
        EXPECT_TRUE(saved.isPicture);
        EXPECT_EQ(saved.fileName, name);
        EXPECT_EQ(GetFileData(GetDownloadFolder() + name), file);
    }
}

TEST_F(ImageViewTest, WhatIsNoPictureCannotBeSaved)
{
    for (const std::string_view file : {"", "no picture"}) {
        Push(std::make_unique<ZQCImageView>(AsBytes(file)));
        EXPECT_TRUE(display.Key(VK_F1).WaitFor(u"保存失败。").Key(VK_F2).Click(u"返回").Run());
    }
    EXPECT_EQ(ZQCFavoriteStore::GetInstance().GetCount(), 0);
}

TEST_F(ImageViewTest, AsTheOnlyViewItAsksBeforeEndingTheProgram)
{
    const ZQCPage* screen = &Push(std::make_unique<ZQCImageView>(MakePng({8, 8}, kRed)));
    // The test page leaves the stack, so closing is judged by the main window instead of IsClosed,
    // which compares with that page.
    Manager().RemoveView(page);
    display.Key(VK_F2).WaitFor(u"是否退出？").Click(u"否").Run();
    EXPECT_EQ(Manager().GetCurrentView(), screen);
    EXPECT_TRUE(IsWindow(ZQCWindowMgr::GetMainWindow()));

    display.Key(VK_F2).Click(u"是").Run();
    EXPECT_FALSE(IsWindow(ZQCWindowMgr::GetMainWindow()));
}

} // namespace
