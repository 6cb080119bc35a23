#pragma once

#include "foundation/Url.h"
#include "ui/FormList.h"

class ZQCObject;
class ZQCRequestRecordList;
struct ZQCUrlParts;

/// A compiled page may name others, which only its server understands.
enum class FormMethod : int { Get = 1, Post = 2 };

/// Where a login is looked for when a form has none: in its parent, and perhaps in the forms beside it.
enum class Siblings { Ask, Skip };

/// Where a variable's value goes decides how it is written when the variable names no conversion.
enum class VariableUse {
    Value,   ///< As it is: a form escapes the values that it sends.
    Address, ///< URL-escaped, so that none of what the user typed is read as the address's syntax.
};

/// The submission of a markup page's form.
struct FormQuery {
    std::u16string address;
    Bytes body; ///< Empty for GET.
};

/// Controls that are submitted together. Like them it belongs to the UI thread, so a request's body is
/// built there, before it is sent.
class ZQCForm : public ZQCFormList {
public:
    static constexpr int kNoEnctype = -1;

    explicit ZQCForm(ZQCForm* parent = nullptr) : m_pParentForm(parent) {}
    ~ZQCForm() override;

    /// The control stays its parent's. Whichever of the two dies first, the other forgets it.
    void AddControl(ZQCObject* control);
    void RemoveControl(const ZQCObject* control);
    void DetachControls();
    const std::vector<ZQCObject*>& GetControls() const { return m_vControls; }

    void SetAction(std::u16string_view address) { m_strAction = address; }
    const std::u16string& GetAction() const { return m_strAction; }
    /// A list, as WML's accept-charset, or the one charset that a page is written in.
    void SetCharset(std::u16string_view charset) { m_strCharset = charset; }
    /// The first charset of the form's own that is known, else its parent's: a markup page's own form holds
    /// the charset of the page. UTF-8 when none is known.
    UrlCharset GetSubmitCharset() const;

    /// Empties the text fields.
    void ResetFields();

    // A login is a password field and the last plain single-line field before it.

    bool HasOnePasswordField(Siblings siblings) const;
    bool FillLogin(std::u16string_view userName, std::u16string_view password, Siblings siblings);
    std::optional<FormLogin> GetFieldTexts(Siblings siblings) const;

    /// The request records that submit the controls by name. Nothing when a multi-line field that must not be
    /// empty holds nothing but white space; the main window is then told with WM_EMPTY_POST.
    std::optional<Bytes> BuildSubmitRequest(const RequestOrigin& origin) const;

    /// The fields, urlencoded, for the action as seen from `page`. Nothing without a page, and for a method
    /// other than GET and POST.
    std::optional<FormQuery> MakeQueryString(const ZQCUrlParts* page) const;
    /// Puts the controls' values in place of "$name", "$(name)" and "$(name:conversion)", and one "$" in
    /// place of "$$". The conversions are "escape", "unesc" and "noesc", or "e", "u" and "n", in any case;
    /// they and the usual escaping of an address work in the charset. True when the last variable was known.
    bool ReplaceVariables(std::u16string& text, VariableUse use = VariableUse::Value,
                          UrlCharset charset = UrlCharset::Utf8) const;
    /// The value of the last control of that name, whatever its case.
    std::optional<std::u16string> LookupVariable(std::u16string_view name) const;

    ZQCFormList* m_pOwnerList = nullptr;
    FormMethod m_nMethod = FormMethod::Get;
    int m_nEnctype = kNoEnctype;

private:
    ZQCRequestRecordList MakeSubmitRecords(const RequestOrigin& origin) const;
    /// "name=value&" for each field.
    std::string EncodeFields() const;

    ZQCForm* m_pParentForm;
    std::vector<ZQCObject*> m_vControls;
    std::u16string m_strAction;
    std::u16string m_strCharset;
};

/// A new sub-form, owned by `parent`, whose variables it uses.
ZQCForm* CreateForm(ZQCForm& parent);
