#include "shell/menu/ButtonBar.h"

#include "shell/WindowMgr.h"
#include "shell/menu/ButtonTooltip.h"

ZQCButtonBar::ZQCButtonBar(std::vector<MenuButton> buttons)
{
    for (MenuButton& button : buttons)
        AddButton(std::move(button));
}

ZQCButtonBar::~ZQCButtonBar() = default;

void ZQCButtonBar::SetButtonImages(CommandId command, const std::shared_ptr<ZQCImage>& image,
                                   const std::shared_ptr<ZQCImage>& disabledImage)
{
    m_buttons.SetImages(command, image, disabledImage);
}

void ZQCButtonBar::OnRemoved()
{
    CancelPen();
    ZQCObject::OnRemoved();
}

/// The tooltip shows while the bar shows its button pressed.
void ZQCButtonBar::Paint(HDC hdc)
{
    m_buttons.Paint(hdc, m_rcItem, m_pressed);
    if (!m_tooltip) return;
    if (m_pressed && m_buttons[*m_pressed].IsEnabled())
        m_tooltip->Show();
    else
        m_tooltip->Hide();
}

std::optional<int> ZQCButtonBar::FindButtonAt(int x, int y) const
{
    return HitTest(x, y) ? m_buttons.FindEnabledAt(m_rcItem, {x, y}) : std::nullopt;
}

void ZQCButtonBar::OnLButtonDown(int x, int y)
{
    CancelPen();
    ZQCObject::OnLButtonDown(x, y);
    m_pressed = FindButtonAt(x, y);
    if (!m_pressed) return;
    m_tooltip = std::make_unique<ButtonTooltip>(u"ZQC_TOOLBARTIPS_WND", m_buttons[*m_pressed].label,
                                                GetSystemFont(), ButtonTooltip::Showing::Later);
}

void ZQCButtonBar::OnLButtonUp(int x, int y)
{
    if (m_pressed && FindButtonAt(x, y) == m_pressed)
        ZQCWindowMgr::PostCall(GetRoot(), WM_COMMAND, m_buttons[*m_pressed].command.ToWParam());
    CancelPen();
}

/// A pen-up off the bar reaches it only as this, so the pressed button is let go here too: it would
/// otherwise be drawn pressed until the next tap.
void ZQCButtonBar::CancelPen()
{
    ZQCObject::CancelPen();
    m_pressed.reset();
    m_tooltip.reset();
}
