/*
 * Reads the state of a page's controls into plain values and writes such values back into a block
 * tree. Collect walks the tree depth first with one shared path of child indexes, and ReadValue
 * decides which children yield a value. RestoreFieldValues follows each path down again and
 * returns the values it could not place, so that they can be tried later. Both entry points hold a
 * LayoutLock throughout.
 */
#include "document/FieldValues.h"

#include "controls/ComboBox.h"
#include "controls/CtrlChoice.h"
#include "controls/DatePicker.h"
#include "controls/fields/EditField.h"
#include "layout/Block.h"
#include "layout/ObjectPath.h"
#include "ui/LayoutLock.h"

namespace {

std::optional<FieldValue> ReadValue(const ZQCObject& control)
{
    // A hidden field holds what the site gave it, which a page built again has from the site anew.
    if (control.IsHidden()) return std::nullopt;
    FieldValue value{.type = control.GetType()};
    if (const auto* field = dynamic_cast<const ZQCEditField*>(&control))
        value.text = field->GetText();
    else if (const auto* choice = dynamic_cast<const ZQCCtrlChoice*>(&control))
        value.checked = choice->IsChecked();
    else if (const auto* list = dynamic_cast<const ZQCComboBox*>(&control))
        value.option = list->GetSelectedItem() ? list->GetSelectedItem()->m_nIndex : -1;
    else if (const auto* picker = dynamic_cast<const ZQCDatePicker*>(&control))
        value.text = picker->m_strValue;
    else
        return std::nullopt;
    return value;
}

void WriteValue(ZQCObject& control, const FieldValue& value)
{
    if (auto* field = dynamic_cast<ZQCEditField*>(&control)) {
        // A field that already has this text is left alone.
        if (field->GetText() != value.text) field->SetText(value.text);
    } else if (auto* choice = dynamic_cast<ZQCCtrlChoice*>(&control)) {
        choice->SetChecked(value.checked);
    } else if (auto* list = dynamic_cast<ZQCComboBox*>(&control)) {
        // ReadValue stores -1 for a list with nothing picked, which is no index to select.
        if (value.option < 0)
            list->GetList().ClearSelectedItem();
        else
            list->SelectIndex(value.option);
    } else if (auto* picker = dynamic_cast<ZQCDatePicker*>(&control)) {
        picker->m_strValue = value.text;
    }
}

void Collect(const ZQCBlock& block, std::vector<int>& path, FieldValues& values)
{
    for (int index = 0; index < block.GetChildCount(); ++index) {
        const ZQCObject& child = *block.GetChild(index);
        path.push_back(index);
        if (std::optional<FieldValue> value = ReadValue(child)) {
            // The path is copied, as the walk goes on changing it. The third child of the top's
            // first block gets {0, 2}.
            value->path = path;
            values.push_back(std::move(*value));
        } else if (const auto* inner = dynamic_cast<const ZQCBlock*>(&child)) {
            Collect(*inner, path, values);
        }
        // Undoes the push for this child, so the next sibling starts from the block's own path.
        path.pop_back();
    }
}

} // namespace

FieldValues CollectFieldValues(const ZQCBlock& top)
{
    const LayoutLock lock;
    FieldValues values;
    std::vector<int> path;
    Collect(top, path, values);
    return values;
}

FieldValues RestoreFieldValues(ZQCBlock& top, FieldValues values)
{
    const LayoutLock lock;
    FieldValues missing;
    for (FieldValue& value : values) {
        ZQCObject* control = FindByPath(top, value.path);
        // The same path may now lead to nothing or to another kind of control; the value then goes
        // to the missing ones, which keep their order.
        if (control && control->GetType() == value.type)
            WriteValue(*control, value);
        else
            missing.push_back(std::move(value));
    }
    return missing;
}
