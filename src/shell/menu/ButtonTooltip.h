#pragma once

#include "platform/gdi/Font.h"
#include "shell/menu/PopupWindow.h"

/// The strip above the soft-key bar that names a button, for as long as this object exists.
class ButtonTooltip {
public:
    enum class Showing { Now, Later };

    /// With Later the strip waits for Show.
    ButtonTooltip(std::u16string_view windowClass, std::u16string_view label, HFONT font,
                  Showing showing = Showing::Now);

    const std::u16string& GetLabel() const { return m_label; }
    void Show();
    void Hide();

private:
    void PaintTooltip() const;

    const std::u16string m_label;
    const HFONT m_font;
    PopupWindow m_window;
    bool m_shown = false;
};
