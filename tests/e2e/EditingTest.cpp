#include "support/BrowserTest.h"
#include "ui/ViewCommand.h"

using testing::AssertionResult;

namespace {

class EditingTest : public BrowserTest {
protected:
    explicit EditingTest(DeviceKind kind = DeviceKind::Touch) : BrowserTest(kind) {}

    void SetUp() override { ASSERT_TRUE(Start()); }

    AssertionResult TapFieldBelow(std::string_view label)
    {
        const RECT rect = drive->Find(label).value().rect;
        return drive->Tap({rect.left + 20, rect.bottom + 20});
    }
};

class KeypadEditingTest : public EditingTest {
protected:
    KeypadEditingTest() : EditingTest(DeviceKind::Phone) {}
};

TEST_F(KeypadEditingTest, BackAndTheDigitsEditAFieldWithoutActingAsShortcuts)
{
    ASSERT_TRUE(OpenSample("form", "昵称"));
    ASSERT_TRUE(drive->Key("down enter 1 2 back left 5 down enter 4 * # 2 enter"));
    EXPECT_TRUE(drive->Shows("小塔51"));
    EXPECT_TRUE(drive->Shows("42"));
}

TEST_F(EditingTest, ACopiedTextIsPastedFromTheStoreAsFarAsTheFieldAcceptsIt)
{
    ASSERT_TRUE(OpenSample("form", "昵称"));
    ASSERT_TRUE(TapFieldBelow("昵称"));
    ASSERT_TRUE(drive->Command(EditCommand::LongText));
    ASSERT_TRUE(drive->Key("enter 7 enter soft1"));
    ASSERT_TRUE(drive->Hold(drive->Find("小塔 7").value().rect.Centre()));
    ASSERT_TRUE(drive->Click("全选"));
    ASSERT_TRUE(drive->Command(EditCommand::Copy));

    ASSERT_TRUE(TapFieldBelow("年龄"));
    ASSERT_TRUE(drive->Key("1 2 left"));
    ASSERT_TRUE(drive->Command(EditCommand::Paste));
    ASSERT_TRUE(drive->Click("小塔 7"));
    EXPECT_TRUE(drive->Wait("172"));
}

TEST_F(EditingTest, TheLongTextDialogDoesNotRevealAPassword)
{
    ASSERT_TRUE(OpenSample("login", "用户名"));
    ASSERT_TRUE(drive->Key("down down enter"));
    ASSERT_TRUE(drive->Type("secret"));
    ASSERT_TRUE(drive->Command(EditCommand::LongText));
    ASSERT_TRUE(drive->Wait("文本输入"));
    EXPECT_FALSE(drive->Shows("secret"));
    ASSERT_TRUE(drive->Key("soft1"));
    EXPECT_TRUE(drive->Shows("******"));
}

TEST_F(EditingTest, EnterOrATapOnThePageEndsTheTypingInTheFindBarAndFollowsNoLink)
{
    constexpr POINT kFindField{100, 280};
    ASSERT_TRUE(OpenSample("text", "夹着链接"));
    ASSERT_TRUE(drive->Key("down"));
    ASSERT_TRUE(drive->Command(ViewCommand::Find));
    ASSERT_TRUE(drive->Tap(kFindField));
    ASSERT_TRUE(drive->Key("1 left 2"));
    EXPECT_TRUE(drive->Shows("确认"));

    ASSERT_TRUE(drive->Key("enter"));
    EXPECT_FALSE(drive->Shows("确认"));
    EXPECT_TRUE(drive->Shows("21"));
    EXPECT_TRUE(drive->Shows("夹着链接"));

    ASSERT_TRUE(drive->Tap(kFindField));
    ASSERT_TRUE(drive->Click("居中"));
    EXPECT_FALSE(drive->Shows("确认"));
}

} // namespace
