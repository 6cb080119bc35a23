#include "document/FormInput.h"

#include "controls/ComboBox.h"
#include "controls/DatePicker.h"
#include "controls/fields/EditField.h"

const ItemFormInput& GetFormInput(const ZQCObject& control)
{
    static const ItemFormInput kNone;
    const ItemFormInput* input = ItemAs<ItemFormInput>(control.GetItemData());
    return input ? *input : kNone;
}

ZQCEditField* AsTextField(ZQCObject& control)
{
    return control.m_nKind == ControlKind::Field ? ZQCEditField::From(&control) : nullptr;
}

std::u16string GetControlValue(ZQCObject& control)
{
    if (const ZQCEditField* field = ZQCEditField::From(&control)) {
        // Only a single-line field keeps its value in step with its text.
        const std::u16string& value = GetFormInput(control).value;
        return control.Is(ObjectType::CtrlField) && !value.empty() ? value : field->GetText();
    }
    if (control.Is(ObjectType::DatePicker)) return static_cast<ZQCDatePicker&>(control).m_strValue;
    if (control.Is(ObjectType::ComboBox)) {
        if (const ZQCListItem* selected = static_cast<ZQCComboBox&>(control).GetSelectedItem())
            return selected->m_strValue;
    }
    return {};
}
