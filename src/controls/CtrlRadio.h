#pragma once

#include "controls/CtrlChoice.h"

/// A radio button. Choosing it unchecks the other radio buttons of its member group and activates it. The
/// value of the attached form input stays the page's, since that is what tells the choices apart.
class ZQCCtrlRadio : public ZQCCtrlChoice {
public:
    ZQCCtrlRadio();

    void Paint(HDC hdc) override;
    /// The size follows the font, whatever was requested.
    void ReCalc(HDC hdc, bool force) override;

private:
    void Choose() override;
};
