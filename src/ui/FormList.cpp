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
