/*
 * Follows a picture from choosing it to posting it, on a touch device and on one with keys. The
 * page's hook catches the posted form, so the tests can read the address and body that would be
 * sent. The caption of the left key tells whether the current tab holds a picture.
 */
#include "screens/pictures/UploadImgView.h"

#include "browser/GeneralView.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "net/cookies/CookieMgr.h"
#include "screens/MediaTest.h"
#include "support/Sketch.h"
#include "ui/Messages.h"
#include "ui/softkeys/ToolsBar.h"

namespace {

constexpr size_t kMebibyte = 1024 * 1024;

class UploadImgViewTest : public MediaTest {
protected:
    explicit UploadImgViewTest(DeviceKind kind = DeviceKind::Touch)
        : MediaTest(kind, "[camera]\npicture=lens.png\n")
    {
        g_strUploadImgUrl.Set(u"http://pictures.example.cn/up");
        screen = &Push(std::make_unique<ZQCUploadImgView>(page));
        // Copies the address and body while the message is handled, as later checks run after the
        // screen has closed. Returning 0 lets other messages go their usual way.
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message != WM_POST_FORM) return 0;
            address = *FromParam<const std::u16string>(wParam);
            body = AsText(g_PostBody);
            return 1;
        };
    }

    // Plays the waiting input first, so the caption belongs to the state after it.
    std::u16string GetLeftKey()
    {
        display.Run();
        return screen->GetToolsBar()->GetLeftKey().GetCaption();
    }

    // Not owned: Push took the view over, so this must not be used once the screen has closed.
    ZQCUploadImgView* screen;
    std::u16string address;
    std::string body;
};

class KeypadUploadTest : public UploadImgViewTest {
protected:
    KeypadUploadTest() : UploadImgViewTest(DeviceKind::Phone) {}
};

TEST_F(UploadImgViewTest, TakesOnlyAPictureUnderOneMebibyteAndSendsItWhole)
{
    Bytes file = MakePng({100, 50}, kRed);
    // A real picture padded to exactly one mebibyte, which is already too large. One byte less is
    // accepted, so the limit itself is excluded.
    file.resize(kMebibyte, std::byte{'x'});
    SaveBuffer(u"\\large.png", file);
    file.pop_back();
    SaveBuffer(u"\\fits.png", file);
    SaveBuffer(u"\\note.txt", AsBytes("no picture"));
    ReplaceFile(u"\\empty.png", {});
    GetCookieJarForUrl(g_strUploadImgUrl.Get())->SetCookies(u"user=ann");

    display.Click(u"本地上传");
    // An empty file is refused with the same message as a large one.
    for (const std::u16string_view refused : {u"large.png", u"empty.png"})
        display.Click(u"浏览").Click(refused).WaitFor(u"您选择的图片大于1M").Click(u"确定");
    display.Key(VK_F1).Click(u"note.txt").Key(VK_F1).Click(u"取消");
    EXPECT_EQ(GetLeftKey(), u"浏览");

    display.Click(u"浏览").Click(u"fits.png").Click(u"标题输入区").Type(u"：海边").Click(u"确认").Run();
    EXPECT_EQ(FindColor(kRed).Size(), (SIZE{100, 50}));
    EXPECT_EQ(GetLeftKey(), u"上传");

    display.Key(VK_F1).Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(address, u"http://pictures.example.cn/up");
    // Searches for every byte, padding included, so the picture must be sent as it is on disk and
    // not encoded again.
    EXPECT_NE(body.find(AsText(file)), body.npos);
    for (const std::string_view part : {"user=ann", "海边", "fits.png"})
        EXPECT_NE(body.find(part), body.npos) << part;
}

TEST_F(KeypadUploadTest, EachTabKeepsItsPictureUntilCancelDropsIt)
{
    // lens.png does not exist yet, so the camera returns without a picture and the tab stays
    // empty.
    display.Key(VK_F1);
    EXPECT_EQ(GetLeftKey(), u"拍照") << "the camera has nothing to give";

    SaveBuffer(u"\\lens.png", MakePng({800, 600}, kRed));
    display.Key(VK_F1).Key(VK_RIGHT);
    // The other tab is still empty, although the first one now has its picture.
    EXPECT_EQ(GetLeftKey(), u"浏览");
    display.Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN).WaitFor(u"选择附件").Key(VK_F2).Key('4');
    EXPECT_EQ(GetLeftKey(), u"上传");
    // 800 by 600 shrinks by 0.27 to 216 by 162, which keeps the ratio of 4 to 3.
    EXPECT_EQ(FindColor(kRed).Size(), (SIZE{216, 162}));

    display.Then(RotateScreen).Run();
    // On the turned screen the picture has to end at 204 or higher up, so it is scaled anew.
    EXPECT_LE(FindColor(kRed).bottom, 240 - 26 - 10);
    EXPECT_NEAR(FindColor(kRed).Width(), FindColor(kRed).Height() * 4 / 3, 1);

    display.Key(VK_DOWN).Key(VK_RETURN).Type(u"日落").Key(VK_DOWN).WaitFor(u"日落").Key(VK_TBACK);
    // Back drops the picture and the title, and the left key offers the camera again.
    EXPECT_EQ(GetLeftKey(), u"拍照");
    EXPECT_FALSE(display.Shows(u"日落"));
    EXPECT_TRUE(FindColor(kRed).IsEmpty());
    display.Key(VK_F2).Run();
    EXPECT_TRUE(IsClosed());
    // Leaving without uploading must not post anything.
    EXPECT_EQ(address, u"");
}

} // namespace
