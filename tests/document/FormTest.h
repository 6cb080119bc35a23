/*
 * Gives tests a form filled with controls that the fixture owns. Add builds a control, hands it
 * its item data and registers its address with a form; AddField and AddSubmit build on it.
 * AddOneOfEachKind uses them to fill the shared form with fixed ids and values, so that a test of
 * a request can name the exact results it expects.
 */
#pragma once

#include "controls/ComboBox.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlCheckBox.h"
#include "controls/CtrlRadio.h"
#include "controls/DatePicker.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/FieldEx.h"
#include "document/Form.h"
#include "document/RequestRecords.h"
#include "platform/kernel/File.h"
#include "support/UiTest.h"
#include "ui/ViewCommand.h"

/// A list with one form, and the controls that a test puts into forms.
class FormTest : public UiTest {
protected:
    template <typename T>
    T& Add(ZQCForm& to, ZQCItemData::Content data)
    {
        // The unique pointers keep a control at its address while the vector grows, so the
        // returned reference and the pointer given to the form still hold after later calls.
        ZQCObject& control = *controls.emplace_back(std::make_unique<T>());
        control.SetItemData(MakeItemData(std::move(data)));
        to.AddControl(&control);
        return static_cast<T&>(control);
    }

    static ItemFormInput Input(std::u16string_view name, std::u16string_view value = {}, int id = 0)
    {
        ItemFormInput input;
        input.name = name;
        input.value = value;
        input.server.nodeIndex = id;
        return input;
    }

    template <typename T = ZQCCtrlField>
    T& AddField(ZQCForm& to, std::u16string_view name, std::u16string_view text = {}, int id = 0)
    {
        // The item data carry the name and id but no value, since the text comes in through
        // SetText.
        T& field = Add<T>(to, Input(name, {}, id));
        field.SetText(text);
        return field;
    }

    ZQCCtrlButton& AddSubmit(std::u16string_view name, std::u16string_view value, int id)
    {
        ItemPageCommand command;
        command.command = ViewCommand::SubmitForm;
        command.name = name;
        command.value = value;
        command.address = u"/button";
        command.server.nodeIndex = id;
        auto& button = Add<ZQCCtrlButton>(form, command);
        button.m_nKind = ControlKind::Submit;
        return button;
    }

    /// The controls have the ids 1 to 11. The file is read-only.
    void AddOneOfEachKind()
    {
        AddField(form, u"nick", u"塔", 1);
        AddField<ZQCFieldEx>(form, u"note", u"a\nb", 2);
        Add<ZQCCtrlRadio>(form, Input(u"way", u"walk", 3)).SetChecked(false);
        Add<ZQCCtrlCheckBox>(form, Input(u"news", u"1", 4)).SetChecked(true);
        Add<ZQCDatePicker>(form, Input(u"day", {}, 5)).m_strValue = u"2009-03-07";

        auto& list = Add<ZQCComboBox>(form, Input(u"city"));
        // The three items share one text, so their values and ids tell them apart. Index 2 is the
        // item with id 7 and value hz.
        for (const int id : {6, 0, 7}) {
            ZQCListItem& item = list.AddItem(u"城");
            item.m_strValue = id == 7 ? u"hz" : u"other";
            item.m_server.nodeIndex = id;
        }
        list.SelectIndex(2);

        // Four bytes, so a decoded upload can be checked by its size as well as its name.
        device.WriteAppFile("f.txt", "DATA");
        std::filesystem::permissions(device.AppPath("f.txt"), std::filesystem::perms::owner_read);
        // Permissions do not bind every user; a reader who lets no one write does.
        EXPECT_TRUE(fileReader.Open(u"\\Program Files\\Tarno\\f.txt", FileDisposition::OpenExisting,
                                    FileAccess::Read, FileShare::Read));
        AddField(form, u"file", u"\\Program Files\\Tarno\\f.txt", 8).m_nKind = ControlKind::FilePicker;
        AddField(form, u"gone", u"\\none", 9).m_nKind = ControlKind::FilePicker;
        AddSubmit(u"no", u"n", 10);
        // Of the two submit buttons this one is pressed, so a submission carries go=y.
        AddSubmit(u"go", u"y", 11).m_fPressed = true;
    }

    ZQCFormList forms;
    // Refers into forms and must therefore be declared after it.
    ZQCForm& form = *forms.AddForm(std::make_unique<ZQCForm>());
    std::vector<std::unique_ptr<ZQCObject>> controls;
    File fileReader;
};
