#pragma once

// How a form reads its controls.

#include "ui/ItemData.h"

class ZQCEditField;
class ZQCObject;

/// Empty for a control that has none.
const ItemFormInput& GetFormInput(const ZQCObject& control);

/// Null unless the control is a text field. The path of a file picker is none.
ZQCEditField* AsTextField(ZQCObject& control);

/// What a field, a file picker, a date picker or a list holds. Empty for any other control.
std::u16string GetControlValue(ZQCObject& control);
