#include "controls/PlainLook.h"

#include "foundation/Scale.h"
#include "platform/system/Screen.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/skin/Skin.h"

namespace {

constexpr COLORREF kIdleFill = WebColor(0xFFFFC1);

// In units.
constexpr int kInputLinePadding = 6;
constexpr int kInputTextInset = 4;
constexpr int kInputEndCell = 21; ///< The arrow or icon at the right end of an input box.

} // namespace

ZQCTextState SkinOrPlainText(const std::optional<ZQCSkinState>& look, COLORREF plain)
{
    if (look) return ZQCTextState(look);

    ZQCTextState state;
    state.crText = plain;
    return state;
}

void DrawOpenFrame(HDC hdc, const RECT& rect, COLORREF color, int thickness)
{
    const RECT inner = rect.Inflated(-Scale(1), -Scale(1));
    FillRect(hdc, {inner.left, rect.top, inner.right, rect.top + thickness}, color);
    FillRect(hdc, {rect.left, inner.top, rect.left + thickness, inner.bottom}, color);
    FillRect(hdc, {rect.right - thickness, inner.top, rect.right, inner.bottom}, color);
    FillRect(hdc, {inner.left, rect.bottom - thickness, inner.right, rect.bottom}, color);
}

void DrawInputBox(HDC hdc, const RECT& rect, bool focused)
{
    if (ZQCSkin::GetInstance().DrawImage(hdc, focused ? u"017" : u"016", rect)) return;

    const int u = GetUnit();
    if (focused)
        DrawOpenFrame(hdc, rect, PlainColor::kFocusFrame, 2 * u);
    else
        DrawOpenFrame(hdc, rect.Inflated(-u, -u), PlainColor::kFrame, u);

    // Shade along the top and the left, light along the other two edges.
    const RECT well = rect.Inflated(-2 * u, -2 * u);
    FillRect(hdc, well, focused ? PlainColor::kAccent : PlainColor::kShadow);
    FillRect(hdc, {well.right - u, well.top, well.right, well.bottom}, kWhite);
    FillRect(hdc, {well.left + u, well.bottom - u, well.right, well.bottom}, kWhite);
    FillRect(hdc, well.Inflated(-u, -u), focused ? PlainColor::kFocusFill : kIdleFill);
}

int GetUsualInputWidth()
{
    return GetScreenWidth() * 2 / 3;
}

int GetUsualInputHeight(int fontCode)
{
    return ZQCFontMgr::GetInstance().GetFont(fontCode)->GetMetrics().LineHeight() + Scale(kInputLinePadding);
}

RECT GetInputTextRect(const RECT& box)
{
    const int right = box.right - Scale(kInputEndCell);
    return {std::min(box.left + Scale(kInputTextInset), right), box.top, right, box.bottom};
}

void DrawPlainRow(HDC hdc, const RECT& rect, bool pressed)
{
    constexpr COLORREF kFaceBottom = WebColor(0xCAD8ED);
    constexpr COLORREF kRowShadow = WebColor(0xBDBDBD);

    const int u = GetUnit();
    const RECT frame = rect.Inflated(2 * u, 2 * u);
    FillRect(hdc, frame.Offset(u, u), kRowShadow);
    Rectangle(hdc, frame, {PlainColor::kFocusFrame, 2 * u});
    GradientFillRect(hdc, rect, pressed ? kFaceBottom : PlainColor::kFocusFaceTop,
                     pressed ? PlainColor::kFocusFaceTop : kFaceBottom, GradientDirection::Vertical);
}

void DrawRowSeparator(HDC hdc, const RECT& row)
{
    constexpr COLORREF kOnDark = WebColor(0x475D85);

    FillRect(hdc, {row.left + Scale(3), row.bottom - Scale(1), row.right - Scale(4), row.bottom},
             ZQCSkin::GetInstance().m_fIgnoreFontColor ? kOnDark : PlainColor::kShadow);
}
