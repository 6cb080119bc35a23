#include "controls/DatePicker.h"

#include "controls/PlainLook.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Scale.h"
#include "foundation/Text.h"
#include "platform/controls/DateEntry.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/gdi/Text.h"
#include "platform/system/Screen.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/FontMgr.h"
#include "ui/LayoutLock.h"
#include "ui/PageLoans.h"
#include "ui/image/Image.h"

#include <utility>

namespace {

constexpr int kIconMarginUnits = 5;

std::optional<Date> ParseDate(std::u16string_view text)
{
    if (text.size() < std::u16string_view(u"2009-03-07").size()) return std::nullopt;
    const Date date = std::chrono::year{ParseInt(text.substr(0, 4))} / ParseInt(text.substr(5, 2)) /
                      ParseInt(text.substr(8, 2));
    return date.ok() ? std::optional(date) : std::nullopt;
}

/// Whether FormatDate gives the date in its ten characters.
bool IsFourDigitDate(Date date)
{
    return date.ok() && date.year() >= std::chrono::year{1} && date.year() <= std::chrono::year{9999};
}

std::u16string FormatDate(Date date)
{
    return Format(u"%04d-%02d-%02d", int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
}

/// On a keypad phone Up and Down leave the window too; a calendar moves by them.
bool Confirms(WPARAM key)
{
    return key == VK_RETURN || (IsSmartPhone() && (key == VK_UP || key == VK_DOWN));
}

} // namespace

ZQCDatePicker::ZQCDatePicker() : ZQCObject(ObjectType::DatePicker, ControlKind::DatePicker) {}

ZQCDatePicker::~ZQCDatePicker()
{
    ClosePicker();
}

void ZQCDatePicker::OnRemoved()
{
    ClosePicker();
    ZQCObject::OnRemoved();
}

// Layout and painting

void ZQCDatePicker::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_fReCalc = true;
    if (IsHidden() || (m_nMaxWidth != kAutomatic && m_nFixedHeight != kAutomatic)) return;

    const int height = GetUsualInputHeight(m_nFontCode);
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, GetUsualInputWidth(), height);
    if (!g_pIconCalendar) return;

    m_pIcon = ScaleImageToHeight(*g_pIconCalendar, height - 2 * Scale(kIconMarginUnits));
    if (!m_pIcon) m_pIcon = g_pIconCalendar;
}

void ZQCDatePicker::Paint(HDC hdc)
{
    const RECT box = GetAbsRect();
    DrawInputBox(hdc, box, m_fFocus);
    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode));
    DrawText(hdc, m_strValue, GetInputTextRect(box), DT_VCENTER);
    PaintIcon(hdc, box);
}

void ZQCDatePicker::PaintIcon(HDC hdc, const RECT& box) const
{
    if (!m_pIcon) return;

    RECT icon = box.Inflated(-Scale(4), -Scale(kIconMarginUnits));
    icon.left = icon.right - m_pIcon->GetWidth();
    m_pIcon->Draw(hdc, icon.left, icon.top);
    DrawOpenFrame(hdc, icon.Inflated(Scale(1), Scale(1)),
                  m_fFocus ? PlainColor::kFocusFrame : PlainColor::kFrame, Scale(1));
}

// Input

void ZQCDatePicker::Activate(bool byPen)
{
    ZQCObject::Activate(byPen);
    ZQCWindowMgr::Redraw();
}

void ZQCDatePicker::Deactivate()
{
    Commit();
    ZQCObject::Deactivate();
    ZQCWindowMgr::Redraw();
}

LRESULT ZQCDatePicker::WndProc(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_KEYUP && wParam == VK_RETURN && m_fActive && m_fFocus) Open();
    return 0;
}

bool ZQCDatePicker::OnKeyDown(int key)
{
    if (!IsEnabled()) return true;
    if (!m_fFocus) return false;

    const bool isVertical = key == VK_UP || key == VK_DOWN;
    if (IsOpen()) {
        if (key == VK_LEFT || key == VK_RIGHT) Commit();
        return isVertical;
    }
    // The window was left without a date: the field is done with, and the focus moves on.
    if (isVertical && m_fActive) Deactivate();
    return false;
}

bool ZQCDatePicker::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (!m_fFocus || key != VK_RETURN) return false;

    if (!m_fActive) Activate(false);
    Open();
    return true;
}

void ZQCDatePicker::OnLButtonUp(int /*x*/, int /*y*/)
{
    if (!std::exchange(m_fPenDown, false) || !IsEnabled()) return;
    if (IsOpen())
        Commit();
    else
        Open();
}

// The system's window

bool ZQCDatePicker::IsOpen() const
{
    return IsWindowVisible(m_hwndPicker);
}

bool ZQCDatePicker::Open()
{
    if (!m_hwndPicker) CreatePicker();
    const auto picker = GetWindowObject<DateWindow>(m_hwndPicker);
    if (!picker) return false;

    if (const std::optional<Date> date = ParseDate(m_strValue)) picker->SetDate(*date);
    MoveWindow(m_hwndPicker, GetPickerRect());
    ShowWindow(m_hwndPicker, SW_SHOW);
    ::SetFocus(m_hwndPicker);
    return true;
}

void ZQCDatePicker::Commit()
{
    if (!IsOpen()) return;
    // A date that the window does not hold as a valid one leaves the value as it was.
    if (const Date date = GetWindowObject<DateWindow>(m_hwndPicker)->GetDate(); IsFourDigitDate(date))
        m_strValue = FormatDate(date);
    ClosePicker();
    ZQCWindowMgr::Redraw();
}

void ZQCDatePicker::CreatePicker()
{
    // The window's text keeps the page's title in the task bar.
    const HWND mainWindow = ZQCWindowMgr::GetMainWindow();
    const std::u16string title = GetWindowText(mainWindow);
    m_hwndPicker = CreateWindowEx({.className = IsSmartPhone() ? kDateEntryClass : kMonthCalendarClass,
                                   .text = title,
                                   .style = WS_EX_TOPMOST,
                                   .parent = mainWindow});
    if (m_hwndPicker) PageLoans::Lend(*this, PageLoans::Kind::PickerWindow, [this] { ClosePicker(); });
    RegisterHotKey(m_hwndPicker, VK_TBACK);
    SubclassWindow(m_hwndPicker, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const LRESULT result = GetWindowObject(window)->WndProc(message, wParam, lParam);
        if (window == m_hwndPicker) OnPickerMessage(message, wParam, lParam);
        return result;
    });
}

void ZQCDatePicker::ClosePicker()
{
    if (!m_hwndPicker) return;
    PageLoans::Forget(*this, PageLoans::Kind::PickerWindow);
    DestroyWindow(std::exchange(m_hwndPicker, nullptr));
}

/// On the screen: over the field, or for a calendar on the side of it that has more room.
RECT ZQCDatePicker::GetPickerRect() const
{
    const POINT origin = ClientToScreen(ZQCWindowMgr::GetMainWindow(), {});
    const RECT field = GetAbsRect().Offset(origin.x, origin.y);
    if (IsSmartPhone()) return field;

    const RECT screen = GetScreenRect();
    const SIZE size = MonthCalendar::GetMinSize();
    const int y = field.top - origin.y >= screen.bottom - field.bottom ? field.top - size.cy : field.bottom;
    return RECT::At(std::clamp(field.left, 0, screen.right - size.cx),
                    std::clamp(y, origin.y, screen.bottom - size.cy), size.cx, size.cy);
}

/// The window has had the message already. Back, a tap outside and a turn of the screen leave the date as it
/// was.
void ZQCDatePicker::OnPickerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LayoutLock lock;
    switch (message) {
    case WM_KILLFOCUS: ClosePicker(); break;
    case WM_HOTKEY:
        if (lParam & MOD_KEYUP) ClosePicker();
        break;
    case WM_SETTINGCHANGE:
        if (wParam == SETTINGCHANGE_RESET) ClosePicker();
        break;
    case WM_KEYUP:
        if (Confirms(wParam)) Commit();
        break;
    case WM_LBUTTONUP:
        if (!IsSmartPhone() && MonthCalendar::IsDayAt(PenPoint(lParam))) Commit();
        break;
    default: break;
    }
}
