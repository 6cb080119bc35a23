#pragma once

#include "platform/Types.h"

#include <optional>

class ZQCForm;
struct RequestOrigin;

struct FormLogin {
    std::u16string userName;
    std::u16string password;
};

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

    // The first form that has a login answers.

    bool HasOnePasswordField() const;
    bool FillLogin(std::u16string_view userName, std::u16string_view password);
    std::optional<FormLogin> GetFieldTexts() const;

    /// The request records that submit the controls of all forms by id. The mode and the number are the
    /// "ia" and "nidx" of the element that was activated.
    Bytes MakeUploadRequest(int submitMode, int submitNumber, const RequestOrigin& origin) const;

private:
    std::vector<std::unique_ptr<ZQCForm>> m_vecForms;
};
