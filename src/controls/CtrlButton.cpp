#include "controls/CtrlButton.h"

#include "controls/PlainLook.h"
#include "foundation/Scale.h"
#include "platform/window/Keys.h"
#include "shell/WindowMgr.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

namespace {

constexpr int kCaptionPaddingUnits = 10;
constexpr COLORREF kIdleFaceBottom = WebColor(0xFFD62F);
constexpr COLORREF kCaptionShadow = WebColor(0x808080);

void DrawPlainButton(HDC hdc, const RECT& rect, bool focused)
{
    const int u = GetUnit();
    const RECT frame = focused ? rect.Inflated(-u, -u) : rect.Inflated(-2 * u, -2 * u);
    const int thickness = focused ? 2 * u : u;

    // The frame and the face cover all of the shadow but its right and bottom edges.
    DrawOpenFrame(hdc, frame.Offset(u, u), PlainColor::kShadow, 2 * u);
    DrawOpenFrame(hdc, frame, focused ? PlainColor::kFocusFrame : PlainColor::kFrame, thickness);
    GradientFillRect(hdc, frame.Inflated(-thickness, -thickness),
                     focused ? PlainColor::kFocusFaceTop : PlainColor::kIdleFaceTop,
                     focused ? PlainColor::kFocusFaceBottom : kIdleFaceBottom, GradientDirection::Vertical);
}

} // namespace

ZQCCtrlButton::ZQCCtrlButton(ControlKind kind) : ZQCObject(ObjectType::CtrlButton, kind) {}

void ZQCCtrlButton::ReCalc(HDC /*hdc*/, bool /*force*/)
{
    m_fReCalc = true;
    if (IsHidden()) return;

    // A requested width, and the room that there is, do not count the gap of one unit on the right.
    if (m_nMaxWidth < 1) m_nMaxWidth = kAutomatic;
    const HFONT font = ZQCFontMgr::GetInstance().GetFont(m_nFontCode);
    const int available = GetMaxWidth(false);
    const int natural = font->GetWidth(m_strCaption) + Scale(kCaptionPaddingUnits);
    const int width = m_nMaxWidth == kAutomatic && natural <= available ? natural : available + Scale(1);

    const RECT margins = ZQCWindowMgr::GetMargins();
    const int height = m_nFixedHeight == kAutomatic
                           ? font->GetMetrics().LineHeight() + margins.top + margins.bottom
                           : m_nFixedHeight;
    m_rcItem = RECT::At(m_rcItem.left, m_rcItem.top, width, height);
}

WidgetState ZQCCtrlButton::GetState() const
{
    if (!IsEnabled()) return WidgetState::Disable;
    if (m_fPenDown) return WidgetState::Push;
    return m_fActive || m_fFocus ? WidgetState::Hover : WidgetState::Normal;
}

void ZQCCtrlButton::Paint(HDC hdc)
{
    RECT rect = GetAbsRect();
    rect.right -= Scale(1);

    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"button", rect, GetState());
    if (!widget && !skin.DrawImage(hdc, m_fFocus ? u"021" : u"020", rect))
        DrawPlainButton(hdc, rect, m_fFocus);
    PaintCaption(hdc, rect, widget.state);
}

void ZQCCtrlButton::PaintCaption(HDC hdc, const RECT& rect, const std::optional<ZQCSkinState>& look) const
{
    constexpr UINT kCentred = DT_CENTER | DT_VCENTER;
    const FontScope font(hdc, ZQCFontMgr::GetInstance().GetFont(m_nFontCode, kFontBold));
    std::u16string_view caption = m_strCaption;

    if (look) {
        if (const int fitting = GetTextExtentExPoint(hdc, caption, rect.Width()); fitting > 0)
            caption = caption.substr(0, fitting);
        const ScopedTextState colors(hdc, look);
        DrawText(hdc, caption, rect, kCentred);
        return;
    }

    SetTextColor(hdc, kCaptionShadow);
    DrawText(hdc, caption, rect.Offset(Scale(1), Scale(1)), kCentred);
    SetTextColor(hdc, kWhite);
    DrawText(hdc, caption, rect, kCentred);
}

void ZQCCtrlButton::OnLButtonUp(int x, int y)
{
    m_fPenDown = false;
    if (HitTest(x, y)) ReportActivation();
}

bool ZQCCtrlButton::OnKeyUp(int key)
{
    if (!IsEnabled()) return true;
    if (key != VK_RETURN) return false;
    ReportActivation();
    return true;
}
