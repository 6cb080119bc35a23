// The two ways in which forms go to the portal: one form by its controls' names, or all by their ids.

#include "controls/ComboBox.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlChoice.h"
#include "controls/fields/EditField.h"
#include "document/Form.h"
#include "document/FormInput.h"
#include "document/RequestRecords.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "platform/kernel/CodePage.h"
#include "platform/window/Message.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

namespace {

constexpr int kSubmitWithFiles = 2;

bool IsChecked(const ZQCObject& choice)
{
    return static_cast<const ZQCCtrlChoice&>(choice).IsChecked();
}

bool IsPressedSubmit(const ZQCObject* control)
{
    return control->m_nKind == ControlKind::Submit && control->Is(ObjectType::CtrlButton) &&
           static_cast<const ZQCCtrlButton*>(control)->m_fPressed;
}

/// A required message that would show as blank is refused as an empty one would be.
bool IsMissingText(ZQCObject* control)
{
    const ZQCEditField* field = AsTextField(*control);
    if (!field || !field->Is(ObjectType::FieldEx) || !field->m_fNoEmpty || GetFormInput(*field).name.empty())
        return false;
    return IsBlankText(GetControlValue(*control));
}

const ItemPageCommand* GetCommand(const ZQCObject* button)
{
    return button ? ItemAs<ItemPageCommand>(button->GetItemData()) : nullptr;
}

std::u16string MakeLine(std::u16string_view name, std::u16string_view value)
{
    return Format(u"%s=%s\r\n", name, value);
}

/// A file that cannot be read is sent as an empty one.
Bytes ReadUpload(std::u16string_view path)
{
    return GetFileData(path).value_or(Bytes());
}

void AppendFileByName(ZQCRequestRecordList& records, std::u16string_view name, std::u16string_view path)
{
    if (path.empty()) return;
    records.AppendText(RecordType::FileName, Format(u"%s\r\n%s", name, GetFileNameFromPath(path)));
    if (const Bytes data = ReadUpload(path); !data.empty()) records.Append(RecordType::FileData, data);
}

void AppendFileById(ZQCRequestRecordList& records, int id, std::u16string_view path)
{
    if (path.empty()) return;
    ByteWriter record;
    WriteIdValue(record, id, GetFileNameFromPath(path));
    record.Append(ReadUpload(path));
    records.Append(RecordType::FileById, record.View());
}

/// A long text and a file take records of their own; any other input adds to `lines`.
void AppendInputByName(ZQCObject& control, std::u16string& lines, ZQCRequestRecordList& records)
{
    const ItemFormInput& input = GetFormInput(control);
    if (input.name.empty()) return;
    if (control.Is(ObjectType::FieldEx)) {
        records.AppendText(RecordType::LongText, Format(u"%s\r\n%s", input.name, GetControlValue(control)));
        return;
    }
    switch (control.m_nKind) {
    case ControlKind::Field:
    case ControlKind::DatePicker:
    case ControlKind::List: lines += MakeLine(input.name, GetControlValue(control)); break;
    case ControlKind::CheckBox:
    case ControlKind::Radio:
        if (IsChecked(control)) lines += MakeLine(input.name, input.value);
        break;
    case ControlKind::FilePicker: AppendFileByName(records, input.name, GetControlValue(control)); break;
    default: break;
    }
}

void WriteIdFlag(ByteWriter& values, int id, bool isSet)
{
    WriteIdValue(values, id, isSet ? u"1" : u"0");
}

void WriteOptions(const ZQCListBox& list, ByteWriter& values)
{
    for (const ZQCListItem& item : list.GetItems()) {
        if (item.m_server.nodeIndex != 0)
            WriteIdFlag(values, item.m_server.nodeIndex, &item == list.GetSelectedItem());
    }
}

void WriteControlById(ZQCObject& control, int submitMode, ByteWriter& values, ZQCRequestRecordList& records)
{
    if (control.Is(ObjectType::ComboBox)) {
        WriteOptions(static_cast<ZQCComboBox&>(control).GetList(), values);
        return;
    }
    const ItemPageCommand* command = GetCommand(&control);
    const int id = command ? command->server.nodeIndex : GetFormInput(control).server.nodeIndex;
    if (id == 0) return;

    switch (control.m_nKind) {
    case ControlKind::Field:
    case ControlKind::DatePicker: WriteIdValue(values, id, GetControlValue(control)); break;
    case ControlKind::CheckBox:
    case ControlKind::Radio: WriteIdFlag(values, id, IsChecked(control)); break;
    case ControlKind::Submit:
    case ControlKind::Button:
        if (command) WriteIdValue(values, id, command->value);
        break;
    case ControlKind::FilePicker:
        if (submitMode == kSubmitWithFiles) AppendFileById(records, id, GetControlValue(control));
        break;
    default: break;
    }
}

void MakeUploadRecord(const ZQCForm& form, int submitMode, ByteWriter& values, ZQCRequestRecordList& records)
{
    for (ZQCObject* control : form.GetControls())
        WriteControlById(*control, submitMode, values, records);
}

/// Empty for -1, which stands for a number that was not given.
std::u16string FormatGiven(int number)
{
    return number == -1 ? std::u16string() : Format(u"%d", number);
}

} // namespace

std::optional<Bytes> ZQCForm::BuildSubmitRequest(const RequestOrigin& origin) const
{
    if (std::ranges::any_of(m_vControls, IsMissingText)) {
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_EMPTY_POST);
        return std::nullopt;
    }
    return MakeSubmitRecords(origin).Serialize();
}

ZQCRequestRecordList ZQCForm::MakeSubmitRecords(const RequestOrigin& origin) const
{
    const auto found = std::ranges::find_if(m_vControls, IsPressedSubmit);
    const ZQCObject* pressed = found == m_vControls.end() ? nullptr : *found;
    const ItemPageCommand* submit = GetCommand(pressed);
    const bool takesButtonsAction =
        m_strAction.empty() && submit && submit->command == ViewCommand::SubmitForm;

    ZQCRequestRecordList records;
    records.AppendText(RecordType::Form,
                       Format(u"%s\r\n%s\r\n%s,%s,%s\r\n", origin.page.ToString(true),
                              takesButtonsAction ? submit->address : m_strAction, m_strCharset,
                              FormatGiven(static_cast<int>(m_nMethod)), FormatGiven(m_nEnctype)));
    records.AppendHeaders(origin.cookies);

    std::u16string lines;
    for (ZQCObject* control : m_vControls) {
        if (control != pressed)
            AppendInputByName(*control, lines, records);
        else if (submit && !submit->name.empty())
            lines += MakeLine(submit->name, submit->value);
    }
    if (!lines.empty()) records.AppendText(RecordType::ValuesByName, lines);
    records.AppendPageParams(origin.params);
    return records;
}

Bytes ZQCFormList::MakeUploadRequest(int submitMode, int submitNumber, const RequestOrigin& origin) const
{
    ZQCRequestRecordList records;
    records.AppendHeaders(origin.cookies);

    ByteWriter action;
    action.Text(WideToUtf8(origin.page.ToString(true)));
    action.U8(0);
    action.I32(submitNumber);
    records.Append(RecordType::Action, action.View());

    ByteWriter values;
    for (const auto& form : m_vecForms)
        MakeUploadRecord(*form, submitMode, values, records);
    if (values.Size() > 0) records.Append(RecordType::ValuesById, values.View());
    records.AppendPageParams(origin.params);
    return records.Serialize();
}
