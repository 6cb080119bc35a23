/*
 * Checks how buttons, check boxes and radio buttons answer the pen and the Enter key. What a
 * control reports to the page is collected in `page->activated`, and the value it would submit is
 * read from its item data. The two are compared separately because a control may change the one
 * without the other.
 */
#include "controls/ControlTest.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlCheckBox.h"
#include "controls/CtrlRadio.h"
#include "ui/ItemData.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class FormControlsTest : public ControlTest {
protected:
    template <typename T>
    T& AddChoice(std::u16string value, int y)
    {
        T& choice = Add<T>();
        choice.SetItemData(MakeItemData(ItemFormInput{.value = std::move(value)}));
        Place(choice, 10, y);
        return choice;
    }

    static std::u16string ValueOf(const ZQCObject& control)
    {
        return ItemAs<ItemFormInput>(control.GetItemData())->value;
    }
};

TEST_F(FormControlsTest, ButtonActsOnAReleaseOverItAndOnEnter)
{
    auto& button = Add<ZQCCtrlButton>();
    button.SetText(u"提交");
    Place(button, 10, 10);

    ASSERT_TRUE(display.PenDown({20, 20}).PenUp({200, 200}).Run());
    EXPECT_FALSE(button.IsPenDown());
    EXPECT_TRUE(page->activated.empty());
    // The click leaves the focus on the button, so Enter reaches it and makes the second report.
    ASSERT_TRUE(display.Click(u"提交").Key(VK_RETURN).Run());
    EXPECT_THAT(page->activated, ElementsAre(&button, &button));

    button.Enable(false);
    Tap(button);
    // A disabled button still takes the key, but the count stays at the two reports from before.
    EXPECT_TRUE(button.OnKeyUp(VK_RETURN));
    EXPECT_EQ(page->activated.size(), 2u);
}

TEST_F(FormControlsTest, ButtonIsAsWideAsRequestedOrAsItsCaptionWithinTheRoom)
{
    const struct {
        int requested;
        int characters;
        int width;
    } cases[] = {{0, 2, 2 * charWidth + 10}, {-1, 100, 241}, {50, 100, 51}, {500, 1, 241}};
    for (const auto& [requested, characters, width] : cases) {
        auto& button = Add<ZQCCtrlButton>();
        button.m_nMaxWidth = requested;
        button.SetText(std::u16string(characters, u'汉'));
        Place(button, 0, 0);
        EXPECT_EQ(button.GetItemRect().Size(), (SIZE{width, lineHeight + 7}));
    }
}

TEST_F(FormControlsTest, CheckBoxMirrorsItsStateIntoItsValueAndTellsNobody)
{
    auto& box = AddChoice<ZQCCtrlCheckBox>(u"yes", 10);
    Tap(box);
    // The value "yes" had the box start out checked, so the first tap clears it. From then on the
    // value is "0" or "1" and the original text is gone.
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(ValueOf(box), u"0");

    ASSERT_TRUE(display.Key(VK_RETURN).Run());
    EXPECT_EQ(ValueOf(box), u"1");
    EXPECT_TRUE(page->activated.empty());
}

TEST_F(FormControlsTest, RadiosUncheckEachOtherAndKeepThePagesValues)
{
    auto& red = AddChoice<ZQCCtrlRadio>(u"red", 10);
    auto& blue = AddChoice<ZQCCtrlRadio>(u"blue", 50);
    // Joining with null yields a group, which the second radio then shares.
    blue.JoinGroup(red.JoinGroup(nullptr));
    red.SetChecked(true);

    Tap(blue);
    // A second tap does not uncheck the radio, yet it is reported again.
    Tap(blue);
    EXPECT_FALSE(red.IsChecked());
    EXPECT_TRUE(blue.IsChecked());
    EXPECT_THAT(page->activated, ElementsAre(&blue, &blue));
    EXPECT_EQ(ValueOf(red), u"red");
    EXPECT_EQ(ValueOf(blue), u"blue");
}

} // namespace
