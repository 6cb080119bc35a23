// Downloads, uploads, the picture viewer and the page preview, against the stand-in portal.

#include "foundation/Md5.h"
#include "platform/gdi/Picture.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

namespace {

class PicturesTest : public BrowserTest {
protected:
    // Each test begins on the list of samples. The wait matters, as the tests click its entries
    // straight away.
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(drive->Click("示例"));
        ASSERT_TRUE(drive->Wait("文字与排版"));
    }

    // Looks at the disk and not at the screen, so a message of success without a file does not
    // pass.
    bool IsDownloaded(std::string_view name) const
    {
        return exists(root.Path() / kAppFolder / "Download" / name);
    }
};

TEST_F(PicturesTest, AnAttachmentGoesFromItsOfferToTheSavedPictures)
{
    ASSERT_TRUE(drive->Click("下载"));
    ASSERT_TRUE(drive->Wait("文件：山景.png"));

    // The offer is the page's own, whatever is built after it.
    ASSERT_TRUE(drive->Command(ViewCommand::Search));
    ASSERT_TRUE(drive->Type("form"));
    ASSERT_TRUE(drive->Key("enter"));
    ASSERT_TRUE(drive->Wait("搜索“form”"));
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    ASSERT_TRUE(drive->Wait("文件：山景.png"));

    ASSERT_TRUE(drive->Key("soft1"));
    ASSERT_TRUE(drive->Wait("下载成功"));
    ASSERT_TRUE(drive->Click("确定"));
    ASSERT_TRUE(drive->Click("图片"));
    EXPECT_TRUE(drive->Wait("山景.png"));
    EXPECT_TRUE(IsDownloaded("山景.png"));
}

TEST_F(PicturesTest, HomeFromTheDownloadScreenLeavesAStartPageAlsoWhenThatWasTheOnlyWindow)
{
    ASSERT_TRUE(drive->Command(ViewCommand::Downloads));
    ASSERT_TRUE(drive->Key("3 back"));
    ASSERT_TRUE(drive->Wait("正在下载"));
    ASSERT_TRUE(drive->Key("0"));
    ASSERT_TRUE(drive->Wait("示例"));
    ASSERT_TRUE(drive->Key("back"));
    // Back asks about leaving the program, so no other window lies behind the start page.
    EXPECT_TRUE(drive->Wait("是否退出？"));
}

TEST_F(PicturesTest, APictureOfAMegabyteIsRefusedAndOneByteLessArrivesWhole)
{
    std::string file(AsText(EncodePng(Bitmap({40, 30}))));
    // Padded behind the picture's own data to 1048575 bytes; the x added for large.png makes it
    // 1048576, the first size that is refused.
    file.resize(1024 * 1024 - 1, 'x');
    Write("photo.png", file);
    Write("large.png", file + 'x');

    ASSERT_TRUE(drive->Click("上传"));
    for (const char* text : {"用照片上传页", "本地上传", "浏览", "large.png"})
        ASSERT_TRUE(drive->Click(text));
    ASSERT_TRUE(drive->Wait("图片大于1M"));
    for (const char* text : {"确定", "浏览", "photo.png"})
        ASSERT_TRUE(drive->Click(text));
    ASSERT_TRUE(drive->Key("soft1"));
    EXPECT_TRUE(drive->Wait("1048575 字节"));
    EXPECT_TRUE(drive->Shows("title=标题输入区"));
    // The length alone would not reveal altered bytes, so the start of the checksum is compared
    // too.
    EXPECT_TRUE(drive->Shows("MD5 " + Md5HexA(file).substr(0, 8)));
}

TEST_F(PicturesTest, ALargePictureIsViewedAndSavedTwice)
{
    ASSERT_TRUE(drive->Click("图片"));
    ASSERT_TRUE(drive->Wait("点开看大图"));
    // The picture has no text to find and is hit 50 pixels below its caption.
    ASSERT_TRUE(drive->Tap({50, drive->Find("点开看大图")->rect.bottom + 50}));
    // The second round saves the same picture again, which must get a number and not replace the
    // first file.
    for (const char* name : {"image.jpg", "image(1).jpg"}) {
        ASSERT_TRUE(drive->Click("保存"));
        ASSERT_TRUE(drive->Click("确定"));
        EXPECT_TRUE(IsDownloaded(name));
    }
}

TEST_F(PicturesTest, ThePreviewLeadsBackToAVisitedPage)
{
    ASSERT_TRUE(drive->Click("文字与排版"));
    ASSERT_TRUE(drive->Wait("靠右"));
    ASSERT_TRUE(drive->Command(ViewCommand::Preview));
    // Left moves to the page visited before, but Back leaves the preview without opening it, so
    // the page it was called from returns. With Enter, below, the chosen page opens.
    ASSERT_TRUE(drive->Key("left back"));
    ASSERT_TRUE(drive->Wait("靠右"));

    ASSERT_TRUE(drive->Command(ViewCommand::Preview));
    ASSERT_TRUE(drive->Key("left enter"));
    EXPECT_TRUE(drive->Wait("区块与标签"));
}

} // namespace
