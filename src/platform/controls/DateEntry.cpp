/*
 * Turns keys into a date and paints it as three parts with dashes between. The base class keeps
 * the date; m_part, m_typedValue and m_typedDigits hold only what is being typed. TypeDigit hands
 * that to SetDate, which may adjust or ignore it, and Paint reads the result back with GetDate.
 */
#include "platform/controls/DateEntry.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Look.h"
#include "platform/window/WindowDC.h"

#include <array>

namespace {

constexpr int kIndentUnits = 4;

struct Part {
    int digits;
    int most;
};

// Year, month and day, in the order of ToParts, since both are indexed by the same part.
constexpr std::array<Part, 3> kParts{{{4, 9999}, {2, 12}, {2, 31}}};
using PartValues = std::array<int, kParts.size()>;

PartValues ToParts(Date date)
{
    return {int{date.year()}, static_cast<int>(unsigned{date.month()}),
            static_cast<int>(unsigned{date.day()})};
}

} // namespace

LRESULT DateEntry::WndProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_PAINT) Paint();
    if (message == WM_SETFOCUS) GoToPart(0);
    if (message == WM_KEYDOWN && wParam == VK_LEFT) GoToPart(m_part - 1);
    if (message == WM_KEYDOWN && wParam == VK_RIGHT) GoToPart(m_part + 1);
    if (message == WM_CHAR && wParam >= u'0' && wParam <= u'9') TypeDigit(static_cast<int>(wParam - u'0'));
    return 0;
}

void DateEntry::GoToPart(int part)
{
    // Finishing the day asks for part 3 and so stays on the day; the cleared digits make the next
    // one start it afresh.
    m_part = std::clamp(part, 0, Count(kParts) - 1);
    m_typedValue = 0;
    m_typedDigits = 0;
    InvalidateRect(Handle());
}

void DateEntry::TypeDigit(int digit)
{
    const Part& part = kParts[m_part];
    m_typedValue = std::min(m_typedValue * 10 + digit, part.most);
    // Also complete when a further digit could not fit: 4 as a month is, as 40 exceeds 12, while 1
    // waits for a second digit.
    const bool isComplete = ++m_typedDigits == part.digits || m_typedValue * 10 > part.most;

    // "1" is a month or a day already, but "19" is not meant as a year.
    if (isComplete || m_part > 0) {
        // SetDate ignores a month or day of 0, so the 0 of 05 changes nothing until the 5 arrives.
        PartValues values = ToParts(GetDate());
        values[m_part] = m_typedValue;
        SetDate(std::chrono::year{values[0]} / values[1] / values[2]);
    }
    if (isComplete) GoToPart(m_part + 1);
    InvalidateRect(Handle());
}

void DateEntry::Paint() const
{
    const WindowDC hdc(Handle());
    const RECT client = GetClientRect(Handle());
    Rectangle(hdc, client, {SystemLook::kMenuFrame, Units(1)}, SystemLook::kMenuBack);

    RECT cell = client.Inflated(0, -Units(2));
    cell.right = cell.left + Units(kIndentUnits);
    const auto append = [&](std::u16string_view text, bool isCurrent) {
        cell.left = cell.right;
        cell.right += GetTextExtentPoint(hdc, text).cx + Units(2);
        if (isCurrent) FillRect(hdc, cell, SystemLook::kHighlight);
        SetTextColor(hdc, isCurrent ? SystemLook::kHighlightText : SystemLook::kMenuText);
        DrawText(hdc, text, cell, DT_CENTER | DT_VCENTER);
    };

    const PartValues values = ToParts(GetDate());
    for (int part = 0; part < Count(kParts); ++part) {
        const bool isBeingTyped = part == m_part && m_typedDigits > 0;
        if (part > 0) append(u"-", false);
        append(isBeingTyped ? ToText(m_typedValue, m_typedDigits) : ToText(values[part], kParts[part].digits),
               part == m_part);
    }
}
