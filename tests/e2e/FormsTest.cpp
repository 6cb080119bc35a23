// Filling in and sending the forms of compiled pages: by keys on the keypad phone, by pen on the touch
// screen.

#include "foundation/Md5.h"
#include "platform/gdi/Picture.h"
#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

using testing::AssertionResult;

namespace {

class FormsTest : public BrowserTestOnDevices {
protected:
    void SetUp() override
    {
        Write("photo.png", photo);
        Configure("[camera]\npicture = photo.png");
        ASSERT_TRUE(Start());
    }

    /// Of the lowest text that begins with the label.
    RECT RectOf(std::string_view label)
    {
        RECT rect;
        for (const Drive::Text& shown : drive->Texts()) {
            if (shown.text.starts_with(label)) rect = shown.rect;
        }
        return rect;
    }

    void TapBelow(std::string_view label)
    {
        const RECT rect = RectOf(label);
        drive->Tap({rect.left + 20, rect.bottom + 20});
    }

    void TapBefore(std::string_view label)
    {
        const RECT rect = RectOf(label);
        drive->Tap({rect.left - 10, rect.Centre().y});
    }

    /// On the keypad the field must be the next thing to take the focus.
    void TypeBelow(std::string_view label, std::string_view text)
    {
        if (HasKeypad())
            drive->Key("down enter");
        else
            TapBelow(label);
        drive->Type(text);
        drive->Key("enter");
    }

    /// A city, a radio button, the check box and today's date. The rest of the form comes into view.
    void MakeChoices()
    {
        if (HasKeypad()) {
            drive->Key("down enter down enter");
            // The list that Enter closed leaves the screen too.
            EXPECT_FALSE(drive->Shows("北京"));
            drive->Key("down down enter  down enter  down");
            drive->Wait("清空");
            drive->Key("enter enter");
        } else {
            Click({"杭州", "成都"});
            TapBefore("骑车");
            TapBefore("订阅新闻");
            drive->Command(ViewCommand::ScrollToBottom);
            TapBelow("生日");
            drive->Key("enter");
        }
    }

    /// From the form's password field on the keypad.
    AssertionResult SendLogin()
    {
        return HasKeypad() ? drive->Key("down down down enter") : drive->Click("确认登录");
    }

    const std::string photo{AsText(EncodePng(Bitmap({400, 300})))};
};

INSTANTIATE_TEST_SUITE_P(, FormsTest, testing::Values(DeviceKind::Phone, DeviceKind::Touch));

TEST_P(FormsTest, EveryControlSubmitsWhatTheScreenShows)
{
    ASSERT_TRUE(OpenSample("form", "昵称"));
    TypeBelow("昵称", "&呀");
    TypeBelow("年龄", "4x2");
    ASSERT_TRUE(Shows({"小塔&呀", "42"}));
    MakeChoices();
    const std::string date = drive->Find("-").value().text;
    ASSERT_TRUE(HasKeypad() ? drive->Key("down enter") : drive->Click("你好"));
    ASSERT_TRUE(drive->Type("啊"));
    ASSERT_TRUE(HasKeypad() ? drive->Key("down enter") : drive->Click("提交"));

    ASSERT_TRUE(drive->Wait("门户收到了"));
    EXPECT_TRUE(Shows({"nick=小塔&呀", "age=42", "city=cd", "way=ride", "news=1", "birthday=" + date,
                       "message=你好啊", "source=sample"}));
}

TEST_P(FormsTest, ALoginIsOfferedForSavingSwitchesTheStartPageAndIsFilledInNextTime)
{
    ASSERT_TRUE(OpenSample("login", "验证码"));
    TypeBelow("用户名", "amy");
    TypeBelow("密码", "secret");
    ASSERT_TRUE(SendLogin());
    ASSERT_TRUE(drive->Wait("是否保存用户名密码?"));
    ASSERT_TRUE(drive->Key("soft1"));
    ASSERT_TRUE(drive->Wait("amy，首页上"));
    ASSERT_TRUE(drive->Key("7 7"));
    EXPECT_TRUE(drive->Wait("你好，amy"));

    ASSERT_TRUE(Start());
    EXPECT_TRUE(Shows({"你好，amy"}));
    ASSERT_TRUE(drive->Click("退出登录"));
    ASSERT_TRUE(drive->Wait("欢迎使用"));

    // The login that is already saved is sent without a question.
    ASSERT_TRUE(OpenSample("login", "验证码"));
    EXPECT_TRUE(Shows({"amy", "******"}));
    ASSERT_TRUE(drive->Click("确认登录"));
    EXPECT_TRUE(drive->Wait("amy，首页上"));
}

TEST_P(FormsTest, AChosenFileOrAPhotographIsSentUnlessItIsTooLargeOrDeleted)
{
    const auto send = [this] {
        drive->Tap(RectOf("上传").Centre());
        return drive->Wait("门户收到了");
    };
    Write("large.bin", std::string(1024 * 1024, 'x'));
    Write("note.txt", "not a picture");
    ASSERT_TRUE(OpenSample("upload", "选一个"));

    ASSERT_TRUE(Click({"浏览", "note.txt", "浏览", "large.bin"}));
    ASSERT_TRUE(drive->Wait("您选择的图片大于1M"));
    ASSERT_TRUE(drive->Click("确定"));
    EXPECT_TRUE(Shows({"note.txt", "0.01KB"}));
    ASSERT_TRUE(send());
    EXPECT_TRUE(Shows({"MD5 " + Md5HexA("not a picture").substr(0, 8)}));

    ASSERT_TRUE(drive->Key("7"));
    ASSERT_TRUE(drive->Click("拍照"));
    ASSERT_TRUE(send());
    EXPECT_TRUE(Shows({"MD5 " + Md5HexA(photo).substr(0, 8)}));

    ASSERT_TRUE(drive->Key("7"));
    ASSERT_TRUE(drive->Click("删除"));
    ASSERT_TRUE(send());
    EXPECT_FALSE(drive->Shows("IMG"));
}

} // namespace
