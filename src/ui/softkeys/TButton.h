#pragma once

#include "ui/CommandId.h"
#include "ui/Object.h"

class ZQCMenuBar;
enum class WidgetState;

/// What a soft key does: it posts a command to its page, or opens a menu that must outlive the key.
struct SoftKeyAction {
    // NOLINTBEGIN(google-explicit-constructor): either of the two is an action.
    SoftKeyAction() = default;
    SoftKeyAction(std::convertible_to<CommandId> auto id) : command(id) {}
    SoftKeyAction(ZQCMenuBar& popup) : menu(&popup) {}
    // NOLINTEND(google-explicit-constructor)

    CommandId command;
    ZQCMenuBar* menu = nullptr;
};

enum class KeySide { Left, Right };

/// A soft key. It is disabled until it gets a caption or an icon, and looks pressed while it has the focus.
/// Frames keep keys of their own too, only to say what the bar's should be.
class ZQCTButton final : public ZQCObject {
public:
    explicit ZQCTButton(KeySide side = KeySide::Left);

    void SetCaption(std::u16string_view caption);
    /// Shows a widget of the skin in place of a caption.
    void SetIcon(std::u16string_view widget);
    void SetAction(SoftKeyAction action);

    const std::u16string& GetCaption() const { return m_strCaption; }
    bool IsIcon() const { return m_fIcon; }
    SoftKeyAction GetAction() const;

    /// Where the icon is drawn, in the page's coordinates. None when the skin lacks that state of it.
    std::optional<RECT> GetIconRect(WidgetState state) const;

    void Paint(HDC hdc) override;
    /// Paints a text key with another caption than its own.
    void PaintCaption(HDC hdc, std::u16string_view caption) const;

private:
    void PaintIcon(HDC hdc) const;

    const bool m_fLeftSide;
    bool m_fIcon = false;
    std::u16string m_strCaption;
    std::u16string m_strIcon;
};
