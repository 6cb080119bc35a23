#include "controls/ComboBox.h"

#include "controls/ControlTest.h"
#include "ui/Messages.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class ComboBoxTest : public ControlTest {
protected:
    ComboBoxTest()
    {
        combo.SetUserData(page);
        page->hook = [this](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_LIST_PICK) picks.push_back(FromParam<ZQCListItem>(lParam)->m_nIndex);
            return 0;
        };
    }

    ~ComboBoxTest() override { page->hook = nullptr; }

    /// The options are "0", "1" and so on.
    void Fill(int count, int y = 20)
    {
        for (int index = 0; index < count; ++index)
            combo.AddItem(std::u16string(1, static_cast<char16_t>(u'0' + index)));
        Place(combo, 0, y);
    }

    std::u16string ShownRows() const
    {
        std::u16string rows;
        for (const ScreenText& text : display.Texts())
            rows += text.text;
        return rows;
    }

    ZQCComboBox& combo = Add<ZQCComboBox>();
    ZQCListBox& list = combo.GetList();
    std::vector<int> picks;
};

TEST_F(ComboBoxTest, OpensOverItselfTowardsTheLargerRoom)
{
    Fill(2);
    Tap(combo);
    EXPECT_EQ(list.GetItemRect(), RECT::At(1, 20, 158, 2 * list.m_nItemHeight + 5));
    ASSERT_TRUE(display.Key(VK_LEFT).Run());
    EXPECT_TRUE(list.IsHidden());

    Place(combo, 0, 280);
    Tap(combo);
    EXPECT_EQ(list.GetItemRect().bottom, combo.GetItemRect().bottom);
    EXPECT_EQ(ShownRows(), u"01");
}

TEST_F(ComboBoxTest, ReportsAPickOnlyWhenTheChoiceChanged)
{
    Fill(3);
    EXPECT_EQ(combo.SelectByText(u"9"), nullptr);
    combo.SelectByText(u"1");
    ASSERT_TRUE(display.Click(u"1").Click(u"1").Run());
    EXPECT_TRUE(picks.empty());

    ASSERT_TRUE(display.Click(u"1").Click(u"2").Run());
    EXPECT_THAT(picks, ElementsAre(2));
    EXPECT_EQ(ShownRows(), u"2");
    EXPECT_THAT(page->GetChildren(), ElementsAre(&combo));
}

TEST_F(ComboBoxTest, KeysKeepTheSelectionInView)
{
    Fill(8);
    combo.SelectIndex(6);
    ASSERT_TRUE(display.Key(VK_DOWN).Key(VK_RETURN).Key(VK_DOWN).Key(VK_DOWN).Run());
    EXPECT_EQ(ShownRows(), u"34567");

    for (int press = 0; press < 6; ++press)
        display.Key(VK_UP);
    ASSERT_TRUE(display.Run());
    EXPECT_EQ(ShownRows(), u"12345");
    ASSERT_TRUE(display.Key(VK_RETURN).Run());
    EXPECT_THAT(picks, ElementsAre(1));
}

TEST_F(ComboBoxTest, DraggingTheBarScrollsWithoutChoosingOrClosing)
{
    Fill(8);
    Tap(combo);
    const int x = list.GetItemRect().right - 15;
    ASSERT_TRUE(display.PenDown({x, 30}).PenMove({x, 300}).PenUp({x, 300}).Run());
    EXPECT_EQ(ShownRows(), u"34567");
    EXPECT_EQ(combo.GetSelectedItem(), nullptr);
}

TEST_F(ComboBoxTest, EmptyListTakesAnyInput)
{
    Fill(0);
    Tap(combo);
    const RECT rect = list.GetItemRect();
    ASSERT_TRUE(display.Key(VK_UP).Key(VK_DOWN).Tap({rect.right - 5, rect.top + 2}).Run());
    EXPECT_TRUE(list.IsHidden());
}

TEST_F(ComboBoxTest, RemovedWhileOpenItTakesItsListAlongAndReportsNothing)
{
    Fill(3);
    Tap(combo);
    ASSERT_TRUE(display.Key(VK_DOWN).Run());

    page->RemoveChild(&combo);
    EXPECT_TRUE(page->GetChildren().empty());
    ASSERT_TRUE(display.Key(VK_RETURN).Tap({10, 30}).Run());
    EXPECT_TRUE(picks.empty());
}

} // namespace
