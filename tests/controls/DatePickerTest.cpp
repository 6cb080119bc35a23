#include "controls/DatePicker.h"

#include "ControlTest.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/system/Screen.h"

namespace {

class DatePickerTest : public ControlTest {
protected:
    explicit DatePickerTest(DeviceKind kind = DeviceKind::Touch) : ControlTest(kind)
    {
        picker.m_strValue = u"2008-01-31";
        Place(picker, 10, 20);
    }

    static HWND Calendar() { return FindWindow(kMonthCalendarClass); }

    ZQCDatePicker& picker = Add<ZQCDatePicker>();
};

class KeypadDatePickerTest : public DatePickerTest {
protected:
    KeypadDatePickerTest() : DatePickerTest(DeviceKind::Phone) {}
};

TEST_F(DatePickerTest, ADayTappedInTheCalendarBecomesTheValue)
{
    Tap(picker);
    ASSERT_TRUE(display.Click(u">").Click(u">>").Click(u">").Click(u"2009年3月").Click(u"7").Run());
    EXPECT_EQ(picker.m_strValue, u"2009-03-07");
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_TRUE(display.Shows(u"2009-03-07"));
}

TEST_F(DatePickerTest, KeysWalkTheCalendar)
{
    page->SetFocusObj(&picker);
    ASSERT_TRUE(display.Key(VK_RETURN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_RETURN).Run());
    EXPECT_EQ(picker.m_strValue, u"2008-02-08");
    EXPECT_EQ(Calendar(), nullptr);
}

TEST_F(DatePickerTest, LeavingTheCalendarKeepsTheValue)
{
    const std::function<void()> ways[] = {[&] {
                                              display.Tap({230, 280});
                                          },
                                          [&] { display.Key(VK_TBACK); }, RotateScreen};
    for (const auto& leave : ways) {
        Tap(picker);
        ASSERT_TRUE(display.Click(u">").WaitFor(u"2008年2月").Then(leave).Run());
        EXPECT_EQ(Calendar(), nullptr);
        EXPECT_EQ(picker.m_strValue, u"2008-01-31");
    }
}

TEST_F(DatePickerTest, UpOrDownAfterTheCalendarWasLeftEndsTheField)
{
    for (const int key : {VK_DOWN, VK_UP}) {
        SCOPED_TRACE(key);
        page->SetFocusObj(&picker);
        ASSERT_TRUE(display.Key(VK_RETURN).WaitFor(u"2008年1月").Key(VK_TBACK).Run());
        ASSERT_EQ(Calendar(), nullptr);
        ASSERT_TRUE(picker.m_fActive);
        ASSERT_TRUE(display.Key(key).Run());
        EXPECT_FALSE(picker.m_fActive);
        EXPECT_EQ(picker.m_strValue, u"2008-01-31");
    }
}

TEST_F(DatePickerTest, TheCalendarOfALowFieldOpensAboveItAndOnTheScreen)
{
    Place(picker, 78, 250);
    Tap(picker);
    EXPECT_EQ(GetWindowRect(Calendar()).bottom, 250);
    EXPECT_EQ(GetWindowRect(Calendar()).right, 240);
}

TEST_F(KeypadDatePickerTest, DigitsOverwriteTheDate)
{
    page->SetFocusObj(&picker);
    for (const auto& [typed, value] :
         {std::pair{u"200937", u"2009-03-07"}, {u"20080231", u"2008-02-29"}, {u"19", u"2008-02-29"}}) {
        ASSERT_TRUE(display.Key(VK_RETURN).Type(typed).Key(VK_DOWN).Run());
        EXPECT_EQ(picker.m_strValue, value);
    }
}

} // namespace
