/*
 * Keeps the list of a form's controls and finds, reads and fills the login fields among them. List
 * and controls point at each other, so adding and detaching update both sides. A login is looked
 * for in the form itself, then in its parent, then, if the caller asks for it, through the owner
 * list.
 */
#include "document/Form.h"

#include "controls/fields/EditField.h"
#include "document/FormInput.h"

namespace {

struct LoginFields {
    ZQCEditField* userName;
    ZQCEditField* password;
};

/// One for each password field.
std::vector<LoginFields> FindLoginFields(std::span<ZQCObject* const> controls)
{
    std::vector<LoginFields> logins;
    // Not cleared after a password field. Plain A, plain B and two password fields give two
    // logins, both with B; a password field with no plain field before it gets a null user name.
    ZQCEditField* lastPlain = nullptr;
    for (ZQCObject* control : controls) {
        ZQCEditField* field = AsTextField(*control);
        if (!field || !field->Is(ObjectType::CtrlField) || !field->GetItemData()) continue;
        if (GetFormInput(*field).isPassword)
            logins.push_back({lastPlain, field});
        else
            lastPlain = field;
    }
    return logins;
}

} // namespace

ZQCForm* CreateForm(ZQCForm& parent)
{
    return parent.AddForm(std::make_unique<ZQCForm>(&parent));
}

ZQCForm::~ZQCForm()
{
    // Clears the controls' pointers to this form, as they may outlive it.
    DetachControls();
}

void ZQCForm::AddControl(ZQCObject* control)
{
    if (!control) return;
    // A control is in one form at a time. Adding it again to the same form moves it to the end
    // instead of listing it twice.
    if (control->m_pForm) control->m_pForm->RemoveControl(control);
    control->m_pForm = this;
    m_vControls.push_back(control);
}

void ZQCForm::RemoveControl(const ZQCObject* control)
{
    // Only the list changes. The control's own m_pForm is left as it is, and AddControl overwrites
    // it next.
    std::erase(m_vControls, control);
}

void ZQCForm::DetachControls()
{
    for (ZQCObject* control : m_vControls)
        control->m_pForm = nullptr;
    m_vControls.clear();
}

void ZQCForm::ResetFields()
{
    for (ZQCObject* control : m_vControls) {
        if (ZQCEditField* field = AsTextField(*control)) field->SetText({});
    }
}

bool ZQCForm::HasOnePasswordField(Siblings siblings) const
{
    // Exactly one counts: a form that asks for a password twice does not qualify by itself, though
    // its parent or a sibling still may.
    if (FindLoginFields(m_vControls).size() == 1) return true;
    if (m_pParentForm && m_pParentForm->HasOnePasswordField(siblings)) return true;
    return siblings == Siblings::Ask && m_pOwnerList && m_pOwnerList->HasOnePasswordField();
}

bool ZQCForm::FillLogin(std::u16string_view userName, std::u16string_view password, Siblings siblings)
{
    if (!HasOnePasswordField(siblings)) return false;

    const std::vector<LoginFields> logins = FindLoginFields(m_vControls);
    for (const LoginFields& fields : logins) {
        fields.password->SetText(password);
        if (fields.userName) fields.userName->SetText(userName);
    }
    if (!logins.empty()) return true;
    if (m_pParentForm && m_pParentForm->FillLogin(userName, password, siblings)) return true;
    return siblings == Siblings::Ask && m_pOwnerList && m_pOwnerList->FillLogin(userName, password);
}

std::optional<FormLogin> ZQCForm::GetFieldTexts(Siblings siblings) const
{
    if (!HasOnePasswordField(siblings)) return std::nullopt;

    if (const std::vector<LoginFields> logins = FindLoginFields(m_vControls); !logins.empty()) {
        // Of several logins the last one is reported, whereas FillLogin fills them all.
        const LoginFields& fields = logins.back();
        return FormLogin{fields.userName ? fields.userName->GetText() : u"", fields.password->GetText()};
    }
    std::optional<FormLogin> login = m_pParentForm ? m_pParentForm->GetFieldTexts(siblings) : std::nullopt;
    if (!login && siblings == Siblings::Ask && m_pOwnerList) return m_pOwnerList->GetFieldTexts();
    return login;
}
