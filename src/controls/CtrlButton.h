#pragma once

#include "ui/Object.h"

enum class WidgetState;
struct ZQCSkinState;

/// A push button. Its kind tells the page whether it submits a form, resets one or does something else.
class ZQCCtrlButton : public ZQCObject {
public:
    explicit ZQCCtrlButton(ControlKind kind = ControlKind::None);

    void SetText(std::u16string_view caption) { m_strCaption = caption; }
    const std::u16string& GetText() const { return m_strCaption; }

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;
    void OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int /*key*/) override { return !IsEnabled(); }
    bool OnKeyUp(int key) override;

    /// This is the button that submits its form. The page sets it and the form reads it.
    bool m_fPressed = false;

private:
    WidgetState GetState() const;
    void PaintCaption(HDC hdc, const RECT& rect, const std::optional<ZQCSkinState>& look) const;

    std::u16string m_strCaption;
};
