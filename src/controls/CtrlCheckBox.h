#pragma once

#include "controls/CtrlChoice.h"

/// A check box; a new one is checked. It toggles without telling its page.
class ZQCCtrlCheckBox : public ZQCCtrlChoice {
public:
    ZQCCtrlCheckBox();

    /// Also makes the value of the attached form input "1" or "0".
    void SetChecked(bool checked) override;

    void Paint(HDC hdc) override;
    void ReCalc(HDC hdc, bool force) override;

private:
    void Choose() override { SetChecked(!IsChecked()); }
};
