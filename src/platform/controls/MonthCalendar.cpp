/*
 * Shows six weeks around the chosen month and turns keys and pen positions into dates. The base
 * class's date is the only state used: the title, the first shown day and the highlight are worked
 * out from it at each painting. Painting and hit testing share the same cell functions, which
 * keeps them in agreement. Changes go through SetDate, which asks for the repaint.
 */
#include "platform/controls/MonthCalendar.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Look.h"
#include "platform/window/WindowDC.h"

#include <array>

namespace {

using namespace std::chrono;

// The window is a grid inside a frame: a row for the title, one for the weekdays, then six weeks.
constexpr int kColumns = 7;
constexpr int kTitleRow = 0;
constexpr int kWeekdayRow = 1;
constexpr int kFirstWeekRow = 2;
constexpr int kRows = 8;
// These 42 days hold any month: 31 days that begin on a Saturday need 6 + 31 = 37 cells.
constexpr int kShownDays = (kRows - kFirstWeekRow) * kColumns;

// In units.
constexpr int kFrame = 1;
constexpr SIZE kCell{24, 18};

constexpr std::u16string_view kWeekdays = u"日一二三四五六";

struct Arrow {
    int column;
    months step;
    std::u16string_view label;
};

// Years convert to months exactly, so years{-1} is stored as -12 months.
constexpr std::array<Arrow, 4> kArrows{
    {{0, years{-1}, u"<<"}, {1, months{-1}, u"<"}, {5, months{1}, u">"}, {6, years{1}, u">>"}}};

RECT GetCell(int column, int row)
{
    return RECT::At(Units(kFrame + column * kCell.cx), Units(kFrame + row * kCell.cy), Units(kCell.cx),
                    Units(kCell.cy));
}

RECT GetDayCell(int index)
{
    // Index 9 is column 2 of the second week, which is row 3.
    return GetCell(index % kColumns, kFirstWeekRow + index / kColumns);
}

RECT GetRow(int row)
{
    return GetCell(0, row).Union(GetCell(kColumns - 1, row));
}

std::optional<int> DayIndexAt(POINT point)
{
    for (int index = 0; index < kShownDays; ++index) {
        if (GetDayCell(index).Contains(point.x, point.y)) return index;
    }
    return std::nullopt;
}

void DrawLabel(HDC hdc, std::u16string_view text, const RECT& rect, COLORREF color)
{
    SetTextColor(hdc, color);
    DrawText(hdc, text, rect, DT_CENTER | DT_VCENTER);
}

void PaintWeekdays(HDC hdc)
{
    // Sunday comes first, as in GetFirstShownDay, and each name is a single UTF-16 unit.
    for (int column = 0; column < kColumns; ++column)
        DrawLabel(hdc, kWeekdays.substr(column, 1), GetCell(column, kWeekdayRow), SystemLook::kMenuFrame);

    const RECT row = GetRow(kWeekdayRow);
    FillRect(hdc, {row.left, row.bottom - Units(1), row.right, row.bottom}, SystemLook::kSeparator);
}

} // namespace

SIZE MonthCalendar::GetMinSize()
{
    // 170 by 146 units: 7 cells of 24 and 8 of 18, with the frame on both sides.
    return {Units(kColumns * kCell.cx + 2 * kFrame), Units(kRows * kCell.cy + 2 * kFrame)};
}

bool MonthCalendar::IsDayAt(POINT point)
{
    return DayIndexAt(point).has_value();
}

LRESULT MonthCalendar::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); break;
    case WM_KEYDOWN: OnKeyDown(wParam); break;
    case WM_LBUTTONDOWN: OnPenDown(PenPoint(lParam)); break;
    case WM_LBUTTONUP: OnPenUp(PenPoint(lParam)); break;
    default: break;
    }
    return 0;
}

sys_days MonthCalendar::GetFirstShownDay() const
{
    const sys_days first = GetDate().year() / GetDate().month() / 1;
    // The difference of two weekdays is always 0 to 6 days: a month that begins on a Wednesday
    // starts the grid 3 days earlier, one that begins on a Sunday starts it on its 1st.
    return first - (weekday{first} - Sunday);
}

void MonthCalendar::OnKeyDown(WPARAM key)
{
    // Counting in days carries over the ends of months and years, so the day after 31 January is 1
    // February.
    const sys_days chosen = GetDate();
    switch (key) {
    case VK_LEFT: SetDate(chosen - days{1}); break;
    case VK_RIGHT: SetDate(chosen + days{1}); break;
    case VK_UP: SetDate(chosen - days{kColumns}); break;
    case VK_DOWN: SetDate(chosen + days{kColumns}); break;
    default: break;
    }
}

void MonthCalendar::OnPenDown(POINT point)
{
    for (const Arrow& arrow : kArrows) {
        // Adding months keeps the day even where it does not exist: 31 January and one month is 31
        // February, which SetDate turns into the last of February.
        if (GetCell(arrow.column, kTitleRow).Contains(point.x, point.y)) SetDate(GetDate() + arrow.step);
    }
}

void MonthCalendar::OnPenUp(POINT point)
{
    // A gray day of a neighbouring month can be chosen too, and the grid then moves to that month.
    if (const std::optional<int> index = DayIndexAt(point)) SetDate(GetFirstShownDay() + days{*index});
}

void MonthCalendar::Paint() const
{
    const WindowDC hdc(Handle());
    Rectangle(hdc, GetClientRect(Handle()), {SystemLook::kMenuFrame, Units(kFrame)}, SystemLook::kMenuBack);
    PaintTitle(hdc);
    PaintWeekdays(hdc);
    PaintDays(hdc);
}

void MonthCalendar::PaintTitle(HDC hdc) const
{
    const Date date = GetDate();
    const auto monthNumber = static_cast<int>(unsigned{date.month()});
    DrawBarBackground(hdc, GetRow(kTitleRow));
    DrawLabel(hdc, ToText(int{date.year()}) + u"年" + ToText(monthNumber) + u"月", GetRow(kTitleRow),
              SystemLook::kBarText);
    for (const Arrow& arrow : kArrows)
        DrawLabel(hdc, arrow.label, GetCell(arrow.column, kTitleRow), SystemLook::kBarText);
}

void MonthCalendar::PaintDays(HDC hdc) const
{
    const sys_days first = GetFirstShownDay();
    for (int index = 0; index < kShownDays; ++index) {
        const Date date = first + days{index};
        // Comparing the month alone is enough, since 42 days never reach the same month of another
        // year.
        COLORREF color = date.month() == GetDate().month() ? SystemLook::kMenuText : kGrayTextColor;
        if (date == GetDate()) {
            // Filled first, as the label is drawn over it.
            FillRect(hdc, GetDayCell(index), SystemLook::kHighlight);
            color = SystemLook::kHighlightText;
        }
        DrawLabel(hdc, ToText(static_cast<int>(unsigned{date.day()})), GetDayCell(index), color);
    }
}
