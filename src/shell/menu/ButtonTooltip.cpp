/*
 * Shows a label in a strip across the screen, right above the soft keys. Show and Hide act only
 * when the state changes, so an owner such as ZQCButtonBar may call one of them on every paint.
 * The drawing waits for the window's WM_PAINT, which the callback given to m_window hands to
 * PaintTooltip; skin pictures come first there, with plain shapes as the fallback.
 */
#include "shell/menu/ButtonTooltip.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Screen.h"
#include "platform/window/WindowDC.h"
#include "ui/Bevel.h"
#include "ui/Metrics.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

#include <array>
#include <utility>

namespace {

constexpr COLORREF kPlainTop = WebColor(0x6D6D6D);
constexpr COLORREF kPlainBottom = WebColor(0x353535);
constexpr COLORREF kPlainLabel = WebColor(0x536C97);

// In units.
constexpr int kTallerThanSoftKeys = 12;
constexpr int kLabelPadding = 30; ///< On either side of the text.
constexpr int kLabelLeading = 5;  ///< Above and below the text.
constexpr int kLabelRounding = 4;

/// What is cut off the strip to round it.
std::array<RECT, 5> TooltipCorners(int w, int h)
{
    const int u = GetUnit();
    return {
        {{0, 0, u, u}, {w - 2 * u, 0, w, u}, {w - u, 0, w, 2 * u}, {0, h - u, u, h}, {w - u, h - u, w, h}}};
}

} // namespace

// The callback holds `this`, so the tooltip must stay at one address while its window lives.
ButtonTooltip::ButtonTooltip(std::u16string_view windowClass, std::u16string_view label, HFONT font,
                             Showing showing)
    : m_label(label), m_font(font), m_window(windowClass, [this](HWND, UINT message, WPARAM, LPARAM) {
          if (message == WM_PAINT) PaintTooltip();
          return LRESULT{0};
      })
{
    if (showing == Showing::Now) Show();
}

void ButtonTooltip::Show()
{
    if (std::exchange(m_shown, true)) return;
    const RECT screen = GetScreenRect();
    const int height = SoftKeyBarHeight() + Scale(kTallerThanSoftKeys);
    // The strip's lower edge meets the soft keys: with a screen bottom of 320, soft keys of 26 and
    // a height of 38, it runs from 256 to 294.
    m_window.Show(RECT::At(0, screen.bottom - SoftKeyBarHeight() - height, screen.Width(), height),
                  TooltipCorners(screen.Width(), height));
}

void ButtonTooltip::Hide()
{
    if (std::exchange(m_shown, false)) m_window.Hide();
}

void ButtonTooltip::PaintTooltip() const
{
    const WindowDC hdc(m_window.Handle());
    const RECT strip = GetClientRect(m_window.Handle());
    ZQCSkin& skin = ZQCSkin::GetInstance();
    FillRect(hdc, strip, g_clrPage);
    if (!skin.DrawWidget(hdc, u"menu", strip) && !skin.DrawImage(hdc, u"009", strip))
        DrawPlate(hdc, strip, kPlainTop, kPlainBottom);

    // Selected before measuring, since the text's extent depends on the font in the context.
    const FontScope font(hdc, m_font);
    const SIZE text = GetTextExtentPoint(hdc, m_label);
    // Negative amounts shrink the strip around its centre: text 80 wide with a scaled padding of
    // 30 in a strip of 240 gives (80 + 60 - 240) / 2 = -50 per side, a label 140 wide.
    const RECT label = strip.Inflated((text.cx + 2 * Scale(kLabelPadding) - strip.Width()) / 2,
                                      (text.cy + 2 * Scale(kLabelLeading) - strip.Height()) / 2);
    const ZQCDrawnWidget widget = skin.DrawWidget(hdc, u"tooltip_in_rect", label);
    if (!widget) RoundRect(hdc, label, Scale(kLabelRounding), kPlainLabel);

    const ScopedTextState colors(hdc, widget.state, kWhite);
    DrawText(hdc, m_label, label, DT_CENTER | DT_VCENTER);
}
