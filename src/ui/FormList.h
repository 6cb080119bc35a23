#pragma once

#include <memory>
#include <vector>

class ZQCForm;

/// The forms of a frame, or the sub-forms of a form.
class ZQCFormList {
public:
    ZQCFormList();
    virtual ~ZQCFormList();

    ZQCForm* AddForm(std::unique_ptr<ZQCForm> form);
    /// Frees the form when it is one of the list's.
    void RemoveForm(const ZQCForm* form);
    void DeleteAll();

    const std::vector<std::unique_ptr<ZQCForm>>& GetForms() const { return m_vecForms; }

private:
    std::vector<std::unique_ptr<ZQCForm>> m_vecForms;
};
