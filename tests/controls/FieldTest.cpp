#include "ControlTest.h"
#include "controls/CtrlImage.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/FieldEx.h"
#include "controls/fields/InputEdit.h"
#include "layout/Frame.h"
#include "platform/controls/EditControl.h"
#include "platform/window/Clipboard.h"
#include "ui/ItemData.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"

namespace {

class FieldTest : public ControlTest {
protected:
    FieldTest()
    {
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_EDIT_MODE) editMode = wParam != 0;
            if (message == WM_CHAR && wParam == 0) ++notices;
            if (message == WM_KEYDOWN) pageKeys.push_back(static_cast<int>(wParam));
            if (message == WM_KEYUP) pageKeyUps.push_back(static_cast<int>(wParam));
            return takesKeys && (message == WM_EDIT_KEYQUERY || message == WM_EDIT_KEY);
        };
        field.SetItemData(MakeItemData(ItemFormInput{}));
        area.m_nRows = 4;
        Place(field, 10, 20);
        Place(area, 10, 100);
    }

    ItemFormInput& Input() const { return *ItemAs<ItemFormInput>(field.GetItemData()); }

    ZQCCtrlField& field = Add<ZQCCtrlField>();
    ZQCFieldEx& area = Add<ZQCFieldEx>();
    bool editMode = false;
    bool takesKeys = false;
    int notices = 0;
    std::vector<int> pageKeys;
    std::vector<int> pageKeyUps;

    void TearDown() override { page->hook = nullptr; }
};

TEST_F(FieldTest, IsAsWideAsItsSizeOrElseTwoThirdsOfTheScreen)
{
    for (const auto& [size, width] :
         {std::pair{-1, 160}, {10, 7 + 10 * font->GetWidth(u"x")}, {1 << 30, 160}}) {
        field.SetSize(size);
        field.ClearReCalc();
        Place(field, 10, 20);
        EXPECT_EQ(field.GetItemRect().Size(), (SIZE{width, lineHeight + 7}));
    }
}

TEST_F(FieldTest, EnterOpensAndClosesAPasswordThatShowsOnlyStars)
{
    field.SetPassword(true);
    field.m_nMaxLength = 3;
    field.SetText(u"a");
    page->SetFocusObj(&field);
    ASSERT_TRUE(display.Key(VK_RETURN).Type(u"bcd").Run());
    EXPECT_TRUE(editMode);
    EXPECT_EQ(page->activated, std::vector<ZQCObject*>{&field});
    EXPECT_EQ(field.GetText(), u"abc");

    ASSERT_TRUE(display.Key(VK_RETURN).Run());
    EXPECT_FALSE(editMode);
    EXPECT_EQ(GetFocus(), ZQCWindowMgr::GetMainWindow());
    EXPECT_EQ(Input().value, u"abc");
    EXPECT_TRUE(display.Shows(u"***"));
    EXPECT_FALSE(display.Shows(u"abc"));
}

TEST_F(FieldTest, APastedTextReplacesTheRememberedSelectionAndIsSubmitted)
{
    for (ZQCEditField* target : std::initializer_list<ZQCEditField*>{&field, &area}) {
        target->SetText(u"hello");
        Tap(*target);
        GetInputEditControl()->Select({2, 4});
        RememberPasteTarget();
        page->Deactivate();
        SetFieldControlText(g_pPasteField, u"XY");
        EXPECT_EQ(target->GetText(), u"heXYo");
    }
    EXPECT_EQ(Input().value, u"heXYo");

    field.SetText(u"a");
    SetFieldControlText(&field, u"XY");
    EXPECT_EQ(field.GetText(), u"aXY");
}

TEST_F(FieldTest, APastedTextIsCutToTheLimitThatThePageSet)
{
    const std::u16string address(1000, u'a');
    field.PasteText(address);
    EXPECT_EQ(field.GetText(), address);

    field.m_nMaxLength = 6;
    field.SetText(u"hello");
    field.PasteText(u"UVWXYZ", 2, 4);
    EXPECT_EQ(Input().value, u"heUVWo");
}

TEST_F(FieldTest, WhatWasTypedSurvivesHoweverTheEditingEnds)
{
    const std::function<void()> endings[] = {
        [&] { display.Key(VK_DOWN); },
        [&] { field.Move(11, 20, 160, 24); },
        [&] { page->Deactivate(); },
        [&] {
            area.SetFocus();
            area.Activate(true);
        },
    };
    for (const auto& end : endings) {
        field.SetText({});
        Tap(field);
        ASSERT_TRUE(display.Type(u"塔诺").Then(end).Run());
        EXPECT_NE(GetInputEditOwner(), &field);
        EXPECT_EQ(Input().value, u"塔诺");
    }
}

TEST_F(FieldTest, ARemovedFieldTakesItsWindowAlong)
{
    Tap(field);
    RememberPasteTarget();
    page->RemoveChild(&field);
    EXPECT_EQ(GetInputEdit(), nullptr);
    EXPECT_EQ(g_pPasteField, nullptr);
    EXPECT_FALSE(editMode);
}

TEST_F(FieldTest, CommandsAndUnfetchedSecurityCodesOnlyReport)
{
    ZQCCtrlImage picture;
    Input().codePicture = &picture;
    Tap(field);
    EXPECT_EQ(GetInputEdit(), nullptr);
    picture.SetPicture(MakePicture(4, 4));
    Tap(field);
    EXPECT_NE(GetInputEdit(), nullptr);

    field.Deactivate();
    field.SetItemData(MakeItemData(ItemPageCommand{}));
    Tap(field);
    EXPECT_EQ(GetInputEdit(), nullptr);
    EXPECT_FALSE(editMode);
    EXPECT_EQ(page->activated.size(), 3U);
}

TEST_F(FieldTest, TapAndHoldShowsTheEditMenu)
{
    field.SetText(u"abc");
    Tap(field);
    const POINT point = field.GetAbsRect().Centre();
    ASSERT_TRUE(display.Hold(point).Click(u"全选").Hold(point).Click(u"剪切").Run());
    EXPECT_EQ(field.GetText(), u"");
    EXPECT_EQ(GetClipboardText(), u"abc");
    ASSERT_TRUE(display.Hold(point).Click(u"撤销").Key(VK_END).Hold(point).Click(u"粘贴").Run());
    EXPECT_EQ(field.GetText(), u"abcabc");
    EXPECT_EQ(notices, 3);
}

TEST_F(FieldTest, APageThatTakesTheKeysMovesItsFocusWhileTheWindowStays)
{
    takesKeys = true;
    field.m_fKeepEdit = true;
    Tap(field);
    ASSERT_TRUE(display.Type(u"ac").Key(VK_LEFT).Key(VK_DOWN).Type(u"b").Run());
    EXPECT_EQ(pageKeys, std::vector{VK_DOWN});
    EXPECT_TRUE(area.HasFocus());
    EXPECT_EQ(GetInputEditText(), u"abc");
}

TEST_F(FieldTest, ReleasingBackDeletesACharacterUnlessTheInputMethodTookThePress)
{
    constexpr WPARAM kInputMethodKey = 0xE5;
    const struct {
        WPARAM down;
        std::u16string_view left;
        int pageSees;
    } cases[] = {
        {'A', u"ab", VK_BACK},
        {kInputMethodKey, u"abc", VK_TBACK},
    };
    for (const auto& [down, left, pageSees] : cases) {
        SCOPED_TRACE(down);
        field.SetText(u"abc");
        Tap(field);
        pageKeyUps.clear();
        SendMessage(GetInputEdit(), WM_KEYDOWN, down);
        SendMessage(GetInputEdit(), WM_KEYUP, VK_TBACK);
        ASSERT_TRUE(display.Run());
        EXPECT_EQ(field.GetText(), left);
        EXPECT_EQ(pageKeyUps, std::vector{pageSees});
    }
}

TEST_F(FieldTest, TheWindowIsCutToTheView)
{
    page->Move(0, 0, 240, 110);
    page->SetFocusObj(&area);
    area.Activate(true);
    ASSERT_TRUE(display.Run());
    EXPECT_EQ(display.Pixel({50, 107}), kWhite);
    EXPECT_NE(display.Pixel({50, 130}), kWhite);
}

TEST_F(FieldTest, InAFrameTheWindowFollowsItsFieldAndDownGoesOnToTheNext)
{
    ZQCFrame& frame = *page->AddChild(std::make_unique<ZQCFrame>(), ChildOrder::First);
    ZQCCtrlField& first = *frame.Append(std::make_unique<ZQCCtrlField>());
    ZQCFieldEx& second = *frame.Append(std::make_unique<ZQCFieldEx>());
    second.m_nRows = 40;
    frame.Move(0, 0, 240, 300);
    Repaint();

    Tap(first);
    const RECT before = GetWindowRect(GetInputEdit());
    ASSERT_TRUE(display.Type(u"ac")
                    .Key(VK_LEFT)
                    .Type(u"b")
                    .Then([&] {
                        const LayoutLock lock;
                        ASSERT_EQ(frame.Scroll(-5), -5);
                        ZQCWindowMgr::Redraw();
                    })
                    .Run());
    EXPECT_EQ(GetWindowRect(GetInputEdit()), before.Offset(0, -5));

    ASSERT_TRUE(display.Key(VK_DOWN).Key(VK_RETURN).Type(u"一").Key(VK_RETURN).Type(u"二").Run());
    EXPECT_EQ(first.GetText(), u"abc");
    EXPECT_EQ(second.GetText(), u"一\n二");
}

TEST_F(FieldTest, AMultiLineTextMayComeBeforeTheSizeAndShowsTheLinesThatFit)
{
    ZQCFieldEx& early = Add<ZQCFieldEx>();
    early.SetText(u"a\r\nb\rc\nd");
    early.m_nRows = 4;
    Place(early, 10, 200);
    Repaint();
    EXPECT_EQ(early.GetTextBuffer(), u"a\nb\nc\nd\n");
    EXPECT_EQ(early.GetItemRect(), RECT::At(10, 200, 210, 4 * lineHeight));
    EXPECT_TRUE(display.Shows(u"c"));
    EXPECT_FALSE(display.Shows(u"d"));

    early.SetText(std::u16string(40000, u'x'));
    EXPECT_EQ(Count(early.GetText()), ZQCFieldEx::kCapacity);
}

TEST_F(FieldTest, UpLeavesAMultiLineFieldOnlyFromItsFirstLine)
{
    Tap(area);
    ASSERT_TRUE(display.Type(u"一").Key(VK_RETURN).Type(u"二").Key(VK_UP).Type(u"!").Run());
    EXPECT_EQ(GetInputEditOwner(), &area);
    ASSERT_TRUE(display.Key(VK_UP).Run());
    EXPECT_EQ(GetInputEdit(), nullptr);
    EXPECT_TRUE(field.HasFocus());
    EXPECT_EQ(area.GetText(), u"一!\n二");
}

} // namespace
