#pragma once

#include "controls/fields/CtrlField.h"

/// The field of the start page's search box, which has an icon before its text.
class ZQCSearchField : public ZQCCtrlField {
public:
    void Paint(HDC hdc) override;
};
