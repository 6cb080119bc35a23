#include "ui/FormList.h"

#include "document/Form.h"

ZQCFormList::ZQCFormList() = default;

ZQCFormList::~ZQCFormList() = default;

ZQCForm* ZQCFormList::AddForm(std::unique_ptr<ZQCForm> form)
{
    form->m_pOwnerList = this;
    return m_vecForms.emplace_back(std::move(form)).get();
}

void ZQCFormList::RemoveForm(const ZQCForm* form)
{
    std::erase_if(m_vecForms, [form](const auto& owned) { return owned.get() == form; });
}

void ZQCFormList::DeleteAll()
{
    m_vecForms.clear();
}

bool ZQCFormList::HasOnePasswordField() const
{
    return std::ranges::any_of(m_vecForms,
                               [](const auto& form) { return form->HasOnePasswordField(Siblings::Skip); });
}

bool ZQCFormList::FillLogin(std::u16string_view userName, std::u16string_view password)
{
    for (const auto& form : m_vecForms) {
        if (form->FillLogin(userName, password, Siblings::Skip)) return true;
    }
    return false;
}

std::optional<FormLogin> ZQCFormList::GetFieldTexts() const
{
    for (const auto& form : m_vecForms) {
        if (std::optional<FormLogin> login = form->GetFieldTexts(Siblings::Skip)) return login;
    }
    return std::nullopt;
}
