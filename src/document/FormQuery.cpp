// How a markup page's form is submitted: urlencoded, with the page's variables filled in.

#include "controls/ComboBox.h"
#include "document/Form.h"
#include "document/FormInput.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "platform/kernel/CodePage.h"
#include "ui/Object.h"

#include <utility>

namespace {

/// A small page can name a long value thousands of times. Past this length no more variables are filled in.
constexpr size_t kMaxExpandedLength = size_t{1} << 20;

struct Variable {
    std::u16string_view name;
    size_t length; ///< With its punctuation.
};

/// `text` starts with the "$", and a parenthesis behind that is closed.
Variable ReadVariable(std::u16string_view text)
{
    const bool isEnclosed = text.starts_with(u"$(");
    const size_t start = isEnclosed ? 2 : 1;
    const size_t end = text.find(isEnclosed ? u')' : u':');
    if (end == std::u16string_view::npos) return {text.substr(start), text.size()};
    return {text.substr(start, end - start), end + 1};
}

/// Also escapes the characters that have a meaning within a query.
std::string EncodeComponent(std::u16string_view text, UrlCharset charset)
{
    std::string encoded = UrlEncodeA(charset == UrlCharset::Ansi ? WideToAnsi(text) : WideToUtf8(text));
    for (const char reserved : {'&', '=', '+', '#'})
        ReplaceAllA(encoded, {&reserved, 1}, PercentEscapeByte(reserved));
    return encoded;
}

std::optional<UrlCharset> ReadCharsetName(std::u16string_view name)
{
    if (IsSameText(name, u"utf-8") || IsSameText(name, u"utf8")) return UrlCharset::Utf8;
    // The code page holds all of GB2312 and GBK.
    if (IsSameText(name, u"gb2312") || IsSameText(name, u"gbk")) return UrlCharset::Ansi;
    return std::nullopt;
}

/// Nothing for a control that leaves a variable as the controls before it set it.
std::optional<std::u16string> GetVariableValue(ZQCObject& control)
{
    const bool isChosenList = control.m_nKind == ControlKind::List && control.Is(ObjectType::ComboBox) &&
                              static_cast<const ZQCComboBox&>(control).GetSelectedItem();
    if (control.m_nKind != ControlKind::Field && !isChosenList) return std::nullopt;
    return GetControlValue(control);
}

} // namespace

std::optional<FormQuery> ZQCForm::MakeQueryString(const ZQCUrlParts* page) const
{
    if (!page || (m_nMethod != FormMethod::Get && m_nMethod != FormMethod::Post)) return std::nullopt;

    std::u16string address = InternetCombineUrl(page->ToString(true), m_strAction);
    std::string pairs = EncodeFields();
    if (m_nMethod == FormMethod::Post) {
        if (!pairs.empty()) pairs.pop_back();
        return FormQuery{std::move(address), ToBytes(AsBytes(pairs))};
    }
    if (!address.empty()) {
        address += address.find(u'?') == std::u16string::npos ? u'?' : u'&';
        address += Utf8ToWide(pairs);
    }
    return FormQuery{std::move(address), {}};
}

std::string ZQCForm::EncodeFields() const
{
    const UrlCharset charset = GetSubmitCharset();
    std::string pairs;
    for (ZQCObject* control : m_vControls) {
        const std::u16string& name = GetFormInput(*control).name;
        if (control->m_nKind != ControlKind::Field || name.empty()) continue;

        std::u16string value = GetControlValue(*control);
        if (m_pParentForm && pairs.size() < kMaxExpandedLength) m_pParentForm->ReplaceVariables(value);
        pairs += EncodeComponent(name, charset) + '=' + EncodeComponent(value, charset) + '&';
    }
    return pairs;
}

UrlCharset ZQCForm::GetSubmitCharset() const
{
    for (std::u16string_view names = m_strCharset; !names.empty();) {
        const size_t end = std::min(names.find_first_of(u", \t;"), names.size());
        if (const std::optional<UrlCharset> charset = ReadCharsetName(names.substr(0, end))) return *charset;
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return m_pParentForm ? m_pParentForm->GetSubmitCharset() : UrlCharset::Utf8;
}

bool ZQCForm::ReplaceVariables(std::u16string& text) const
{
    const std::u16string pattern = std::exchange(text, {});
    const size_t closable = pattern.rfind(u')') + 1;
    bool wasKnown = false;
    for (size_t at = 0; at < pattern.size();) {
        const std::u16string_view rest = std::u16string_view(pattern).substr(at);
        // A deck writes a "$" of its own as "$$".
        if (rest.starts_with(u"$$")) {
            text += u'$';
            at += 2;
            continue;
        }
        const bool isVariable = rest.front() == u'$' && (!rest.starts_with(u"$(") || at < closable);
        if (!isVariable || text.size() >= kMaxExpandedLength) {
            text += pattern[at++];
            continue;
        }
        const Variable variable = ReadVariable(rest);
        const std::optional<std::u16string> value = LookupVariable(variable.name);
        wasKnown = value.has_value();
        if (value) text += *value;
        at += variable.length;
    }
    return wasKnown;
}

std::optional<std::u16string> ZQCForm::LookupVariable(std::u16string_view name) const
{
    if (name.empty()) return std::nullopt;
    std::optional<std::u16string> value;
    for (ZQCObject* control : m_vControls) {
        if (!IsSameText(GetFormInput(*control).name, name)) continue;
        std::optional<std::u16string> given = GetVariableValue(*control);
        value = given ? std::move(*given) : value.value_or(u"");
    }
    return value;
}
