/*
 * Holds the caption or icon of a soft key with its action, and paints the key from the skin or in
 * a plain look. Whichever of caption and icon was set last is shown, and setting either enables
 * the key. The action is kept as item data, so SetAction and GetAction must agree on what an
 * ItemReference may hold. The focus serves as the pressed state throughout the painting.
 */
#include "ui/softkeys/TButton.h"

#include "foundation/Scale.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/system/Screen.h"
#include "ui/Bevel.h"
#include "ui/ItemData.h"
#include "ui/TextState.h"
#include "ui/skin/Skin.h"

namespace {

constexpr COLORREF kPlainPressedFace = WebColor(0x333333);
constexpr int kPlainCaptionDrop = 2; // Pixels, whatever the unit.

} // namespace

ZQCTButton::ZQCTButton(KeySide side) : ZQCObject(ObjectType::TButton), m_fLeftSide(side == KeySide::Left)
{
    m_fEnabled = false;
}

void ZQCTButton::SetCaption(std::u16string_view caption)
{
    m_fIcon = false;
    m_strCaption = caption;
    Enable(true);
}

void ZQCTButton::SetIcon(std::u16string_view widget)
{
    m_fIcon = true;
    m_strIcon = widget;
    Enable(true);
}

void ZQCTButton::SetAction(SoftKeyAction action)
{
    // A menu takes precedence; the command is stored only when there is none.
    SetItemData(
        MakeItemData(action.menu ? ItemReference{action.menu} : ItemReference{action.command.Value()}));
}

SoftKeyAction ZQCTButton::GetAction() const
{
    const auto* reference = ItemAs<ItemReference>(GetItemData());
    if (!reference) return {};
    // The first star gives the stored menu pointer, the second the menu itself, which converts to
    // an action. Data of another kind ends in an action without a menu.
    if (ZQCMenuBar* const* menu = std::get_if<ZQCMenuBar*>(&reference->target)) return **menu;
    if (const int* command = std::get_if<int>(&reference->target)) return *command;
    return {};
}

void ZQCTButton::Paint(HDC hdc)
{
    if (IsHidden()) return;
    if (m_fIcon)
        PaintIcon(hdc);
    else
        PaintCaption(hdc, m_strCaption);
}

void ZQCTButton::PaintCaption(HDC hdc, std::u16string_view caption) const
{
    // A focused key does not ask the skin, so it gets black text and the plain drop, just like a
    // key for which the skin has no such state gets the drop.
    const auto state = HasFocus() ? std::nullopt : ZQCSkin::GetInstance().GetWidgetState(u"icon_menu_switch");
    const ScopedTextState colors(hdc, state, HasFocus() ? kBlack : kWhite);
    DrawText(hdc, caption, GetAbsRect().Offset(0, state ? 0 : kPlainCaptionDrop), DT_CENTER | DT_VCENTER);
}

std::optional<RECT> ZQCTButton::GetIconRect(WidgetState state) const
{
    const ZQCSkin& skin = ZQCSkin::GetInstance();
    const auto look = skin.GetWidgetState(m_strIcon, state);
    if (!look) return std::nullopt;

    // The icon lines up with the buttons beside it, which each take a sixth of the screen.
    const SIZE size = look->image ? skin.GetImageRect(look->image->name).value_or(RECT{}).Size() : SIZE{};
    // On a screen 480 wide, a sixth is 80, and an icon of 40 gets a margin of 20. It then starts
    // 20 after the left edge of a left key, or 60 before the right edge of a right key. Without an
    // image the size is 0.
    const int margin = (GetScreenWidth() / 6 - size.cx) / 2;
    const RECT key = GetAbsRect();
    const int x = m_fLeftSide ? key.left + margin : key.right - margin - size.cx;
    return RECT::At(x, key.top + Scale(2), size.cx, size.cy);
}

void ZQCTButton::PaintIcon(HDC hdc) const
{
    const WidgetState state = HasFocus() ? WidgetState::Push : WidgetState::Normal;
    const std::optional<RECT> icon = GetIconRect(state);
    if (!icon) return;

    ZQCSkin& skin = ZQCSkin::GetInstance();
    // The fallbacks below are for the pressed state alone; a normal icon that cannot be drawn
    // leaves the background as it is.
    if (skin.DrawWidget(hdc, m_strIcon, *icon, state) || state == WidgetState::Normal) return;
    if (skin.DrawImage(hdc, u"button004", *icon)) return;
    FillRect(hdc, GetAbsRect(), kPlainPressedFace);
    DrawBevel(hdc, GetAbsRect(), kBlack, kBevelLight);
}
