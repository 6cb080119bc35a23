#include "screens/ClipboardView.h"

#include "screens/ScreenTest.h"
#include "screens/stores/Clipboard.h"
#include "ui/skin/Skin.h"

using testing::ElementsAre;

namespace {

class ClipboardViewTest : public ScreenTest {
protected:
    using Item = ZQCClipItem;

    static ZQCClipboard& Store() { return ZQCClipboard::GetInstance(); }

    const std::vector<Item>& Items()
    {
        Run();
        return Store().GetItems();
    }
};

TEST_F(ClipboardViewTest, CommandsActOnTheFocusedOneOfEqualTexts)
{
    Store().Add(u"p", true);
    Store().Add(u"a");
    Store().Add(u"a");
    Open<ZQCClipboardView>();
    EXPECT_THAT(Content(), ElementsAre(u"a", u"a", u"p"));

    display.Key(VK_DOWN);
    Menu(u"标记为常用短语");
    EXPECT_THAT(Items(), ElementsAre(Item{u"p", true}, Item{u"a", false}, Item{u"a", true}));

    display.Key(VK_RETURN).WaitFor(u"文本输入").Type(u"b").Click(u"确定");
    EXPECT_THAT(Items(), ElementsAre(Item{u"p", true}, Item{u"a", false}, Item{u"ab", true}));

    Menu(u"删除").WaitFor(u"确认删除该条记录？").Click(u"取消");
    Menu(u"清空当前复制条目").Click(u"确定");
    EXPECT_THAT(Items(), ElementsAre(Item{u"p", true}, Item{u"ab", true}));

    Menu(u"删除").Click(u"确定");
    Menu(u"取消标记常用短语");
    EXPECT_THAT(Items(), ElementsAre(Item{u"p", false}));
    EXPECT_THAT(Content(), ElementsAre(u"p"));
}

TEST_F(ClipboardViewTest, ANewPhraseIsSavedUnlessEmptyOrCancelled)
{
    Open<ZQCClipboardView>();
    Menu(u"新建常用短语").Click(u"确定");
    Menu(u"新建常用短语").Type(u"x").Click(u"取消");
    Menu(u"新建常用短语").Type(u"你好").Key(VK_F1).Key(VK_F2);
    Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_FALSE(device.ReadAppFile("Data/Clipboard.dat").empty());
    EXPECT_THAT(Items(), ElementsAre(Item{u"你好", true}));
}

TEST_F(ClipboardViewTest, TheEditorFollowsTheSkin)
{
    LoadSkin(u"夜间皮肤");
    Open<ZQCClipboardView>();
    COLORREF background = kNoColor;
    Menu(u"新建常用短语")
        .WaitFor(u"文本输入")
        .Then([&] {
            background = display.Pixel({120, 100});
        })
        .Click(u"取消");
    Run();
    EXPECT_EQ(background, g_clrPage);
}

TEST_F(ClipboardViewTest, ALongTextIsCopiedAndPickedWhole)
{
    const std::u16string text(500, u'长');
    Store().Add(text);
    Open<ZQCClipboardView>(page);
    Menu(u"拷贝到系统剪贴板").Click(u"长");
    Run();
    EXPECT_EQ(display.GetClipboardText(), text);
    EXPECT_THAT(received, ElementsAre(text));
    EXPECT_TRUE(IsClosed());
}

} // namespace
