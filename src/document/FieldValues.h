#pragma once

// What the user has given the controls of a page, kept apart from them.

#include "ui/Object.h"

class ZQCBlock;

/// The state of one control: the text of a field, the option picked in a list, whether a check box or a
/// radio button is checked, the date chosen. It is found again by the way down to it from the page's top
/// block, and given back only to a control of the same type there.
struct FieldValue {
    std::vector<int> path;
    ObjectType type = ObjectType::Object;
    std::u16string text; ///< Of a field; the value of a date picker.
    int option = -1;     ///< The index of a list's picked item; -1 for none.
    bool checked = false;
};

using FieldValues = std::vector<FieldValue>;

/// Every field, list, check box, radio button and date picker within `top` that the user sees, in the order
/// of the page.
FieldValues CollectFieldValues(const ZQCBlock& top);

/// Gives each value back to its control, where `top` holds it, and returns those whose control it does not
/// hold (yet). Nothing is told to the page: the controls take the values as if they had been built with them.
FieldValues RestoreFieldValues(ZQCBlock& top, FieldValues values);
