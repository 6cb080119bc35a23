/*
 * Draws a search bar, keeps an edit field between its buttons, and turns pen, key and window
 * messages into calls on the shared text finder. A pen press is remembered when it goes down and
 * acted on when it comes up, if both fall on the same part. Text is searched while it is typed and
 * once more when an edited field is left. Button and field positions follow from the bar's current
 * rectangle and count from its corner, so pen points are shifted by that corner before they are
 * tested.
 */
#include "controls/text/FindBar.h"

#include "controls/fields/InputEdit.h"
#include "controls/text/TextFinder.h"
#include "foundation/Options.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/Drawing.h"
#include "ui/Metrics.h"
#include "ui/Page.h"
#include "ui/ViewCommand.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"

#include <utility>

namespace {

constexpr COLORREF kBarTop = WebColor(0x4B72AB);
constexpr COLORREF kBarBottom = WebColor(0x486EA5);
/// Around the buttons and between the parts.
constexpr int kGapUnits = 2;

} // namespace

namespace {

std::unique_ptr<ZQCFindBar> g_pFindBar;

} // namespace

ZQCFindBar& GetFindBar()
{
    if (!g_pFindBar) g_pFindBar = std::make_unique<ZQCFindBar>();
    return *g_pFindBar;
}

void DestroyFindBar()
{
    g_pFindBar.reset();
}

ZQCFindBar::ZQCFindBar()
{
    m_field.SetParent(this);
    m_nFixedHeight = FindBarHeight();
    // While the bar is hidden, Paint and OpenFieldWith do nothing and ReCalc moves nothing.
    m_fHidden = true;
}

// Searching

int ZQCFindBar::Find(ZQCPage* view, std::u16string_view text)
{
    // With the field empty too, the finder gets an empty text, which clears the matches. The view
    // matters only on a keypad phone; elsewhere the finder uses the current view, so the bar's own
    // searches can pass null.
    return GetTextFinder().MarkMatches(view, text.empty() ? m_field.GetText() : std::u16string(text));
}

void ZQCFindBar::FindNext()
{
    GetTextFinder().Next();
}

LRESULT ZQCFindBar::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs before the base class sees the message, so it searches for what the field holds at that
    // moment.
    if (message == WM_CHAR && m_field.m_fActive) Find(nullptr);
    return ZQCObject::WndProc(message, wParam, lParam);
}

bool ZQCFindBar::OpenFieldWith(char16_t character)
{
    // Control characters such as Enter (0x0D) and the delete character are left to the caller, as
    // is everything typed while the field is already open.
    if (IsHidden() || m_field.m_fActive || character < u' ' || character == u'\x7F') return false;
    m_field.SetFocus();
    m_field.Activate(true);
    // The edit window is asked for only after the field is active. The character that opened the
    // field is sent on to it, as it would otherwise be lost.
    if (HWND edit = GetInputEdit()) SendMessage(edit, WM_CHAR, character);
    return true;
}

bool ZQCFindBar::TakesKey(int key) const
{
    return m_field.m_fActive && key != VK_UP && key != VK_DOWN;
}

bool ZQCFindBar::OnKeyUp(int key)
{
    if (!TakesKey(key)) return false;
    if (key == VK_RETURN) LeaveField();
    return true;
}

void ZQCFindBar::Deactivate()
{
    // Unlike LeaveField, this starts no search.
    m_field.KillFocus();
    ZQCObject::Deactivate();
}

void ZQCFindBar::OnUserNotify(int code, LPARAM data)
{
    if (code == ViewCommand::ConfirmFind && data) Find(FromParam<ZQCPage>(data));
}

// Layout and painting

void ZQCFindBar::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    // The exchange sets the flag even when the bar is hidden; the bar is moved again only after
    // something has cleared it.
    if (!std::exchange(m_fReCalc, true) && !IsHidden())
        Move(m_rcItem.left, m_rcItem.top, GetMaxWidth(false), m_nFixedHeight);
}

void ZQCFindBar::Move(int x, int y, int width, int height)
{
    // Must come first, as PlaceField works from the bar's new rectangle.
    ZQCObject::Move(x, y, width, height);
    PlaceField();
}

/// In the bar's own coordinates.
RECT ZQCFindBar::GetButtonRect(Part button) const
{
    // With a scale of 1, a bar 240 wide and 24 high has a gap of 2 and a side of 20: Close starts
    // at 2, Previous at 240 - 2 * 22 = 196 and Next at 240 - 22 = 218.
    const int gap = Scale(kGapUnits);
    const int side = m_rcItem.Height() - 2 * gap;
    const int fromRight = button == Part::Next ? 1 : 2;
    return RECT::At(button == Part::Close ? gap : m_rcItem.Width() - fromRight * (side + gap), gap, side,
                    side);
}

void ZQCFindBar::PlaceField()
{
    // The field takes what the buttons leave. In a bar of 240 by 24 at a scale of 1 it runs from
    // 24 to 194.
    const int left = GetButtonRect(Part::Close).right + Scale(kGapUnits);
    const int right = GetButtonRect(Part::Previous).left - Scale(kGapUnits);
    m_field.Move(left, Scale(1), right - left, m_rcItem.Height() - Scale(2));
}

void ZQCFindBar::Paint(HDC hdc)
{
    if (IsHidden()) return;

    // Lays the bar out first if that is still due, so that the rectangles used below are current.
    ReCalc(hdc, false);
    GradientFillRect(hdc, GetAbsRect(), kBarTop, kBarBottom, GradientDirection::Vertical);
    m_field.Paint(hdc);
    PaintButton(hdc, Part::Close, g_pIconFindClose.get());
    PaintButton(hdc, Part::Previous, g_pIconFindPrev.get());
    PaintButton(hdc, Part::Next, g_pIconFindNext.get());
}

void ZQCFindBar::PaintButton(HDC hdc, Part button, const ZQCImage* icon) const
{
    if (!icon || !icon->IsValid()) return;

    // From the bar's coordinates to those that the bar itself is placed in.
    const RECT rect = GetButtonRect(button).Offset(m_rcItem.left, m_rcItem.top);
    const RECT frame = rect.Inflated(Scale(1), Scale(1));
    // The order is back to front: pressed frame, icon, focus rectangle.
    if (m_nPressed == button) ZQCSkin::GetInstance().DrawImage(hdc, u"button004", frame);
    icon->DrawRect(hdc, rect);
    if (m_nLastButton == button) DrawFocusRect(hdc, frame);
}

// Pen

ZQCFindBar::Part ZQCFindBar::PartAt(POINT point) const
{
    if (m_field.HitTest(point.x, point.y)) return Part::Field;
    for (const Part button : {Part::Close, Part::Previous, Part::Next}) {
        if (GetButtonRect(button).Contains(point.x, point.y)) return button;
    }
    return Part::None;
}

void ZQCFindBar::OnLButtonDown(int x, int y)
{
    m_fPenDown = true;
    if (!IsEnabled()) return;

    const POINT point{x - m_rcItem.left, y - m_rcItem.top};
    m_nLastButton = Part::None;
    m_nPressed = PartAt(point);
    // A press beside the field ends the typing at once, so an edited text is searched before
    // Previous or Next steps through its matches on pen-up.
    if (m_nPressed != Part::Field) return LeaveField();

    m_field.OnLButtonDown(point.x, point.y);
    m_field.SetFocus();
    m_field.Activate(true);
}

void ZQCFindBar::LeaveField()
{
    // Read before the focus goes, so that the search depends on the field's state on entry.
    const bool wasEdited = m_field.m_fActive;
    m_field.KillFocus();
    m_field.CancelPen();
    if (wasEdited) Find(nullptr);
}

void ZQCFindBar::OnLButtonUp(int x, int y)
{
    // Stepping to a match taps the page, whose pen-up may come back here: the press is over by then.
    const Part pressed = std::exchange(m_nPressed, Part::None);
    m_fPenDown = false;

    const POINT point{x - m_rcItem.left, y - m_rcItem.top};
    // A pen that slides off its part before it comes up does nothing. None is ruled out apart, as
    // a press and a release that both miss every part would compare equal.
    if (IsEnabled() && pressed != Part::None && PartAt(point) == pressed) Act(pressed, point);
}

void ZQCFindBar::Act(Part part, POINT point)
{
    m_nLastButton = part;
    switch (part) {
    case Part::Close: Close(); break;
    case Part::Previous: GetTextFinder().Prev(); break;
    case Part::Next: GetTextFinder().Next(); break;
    case Part::Field: m_field.OnLButtonUp(point.x, point.y); break;
    case Part::None: break;
    }
}

void ZQCFindBar::Close()
{
    ZQCOptions::GetInstance().m_bFindBarShown = false;
    Hide();
    // The bar is already hidden here, so the windows are laid out without it.
    ZQCWindowMgr::GetInstance().Relayout();
    ZQCWindowMgr::Redraw();
}

void ZQCFindBar::CancelPen()
{
    // With no part pressed, a pen-up that still follows acts on nothing.
    m_nPressed = Part::None;
    m_fPenDown = false;
}
