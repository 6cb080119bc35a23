// How a markup page's form is submitted: urlencoded, with the page's variables filled in.

#include "controls/ComboBox.h"
#include "document/Form.h"
#include "document/FormInput.h"
#include "foundation/Charset.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "foundation/UrlParts.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "ui/Object.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

/// A small page can name a long value thousands of times. Past this length no more variables are filled in.
constexpr size_t kMaxExpandedLength = size_t{1} << 20;

/// What a form's name or value escapes beyond what an address cannot hold: the characters that have a meaning
/// within a query, and those of a numeric character reference.
constexpr std::string_view kQuerySyntax = "&=+#;";
/// What an escaped variable escapes besides: also the characters that have a meaning elsewhere in an address,
/// and the "$" that would be read as a variable again.
constexpr std::string_view kAddressSyntax = "&=+#;$/?:@,";

/// How a variable's value is written in place of the variable.
enum class Conversion {
    Escape,   ///< URL-escaped in the charset, so that none of it is read as an address's syntax.
    Unescape, ///< Its escapes read in the charset.
    None,
};

struct Variable {
    std::u16string_view name;
    std::optional<Conversion> conversion; ///< Nothing when the variable names none that is known.
    size_t length;                        ///< With its punctuation.
};

std::optional<Conversion> ReadConversion(std::u16string_view name)
{
    constexpr std::tuple<std::u16string_view, std::u16string_view, Conversion> kConversions[] = {
        {u"escape", u"e", Conversion::Escape},
        {u"unesc", u"u", Conversion::Unescape},
        {u"noesc", u"n", Conversion::None},
    };
    for (const auto& [full, brief, conversion] : kConversions) {
        if (IsSameText(name, full) || IsSameText(name, brief)) return conversion;
    }
    return std::nullopt;
}

bool IsNameCharacter(char16_t c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_';
}

/// `text` starts with "$(" and a ")" behind it: "$(name)" or "$(name:conversion)".
Variable ReadEnclosedVariable(std::u16string_view text)
{
    const size_t end = text.find(u')');
    const std::u16string_view inside = text.substr(2, end - 2);
    const size_t colon = inside.find(u':');
    if (colon == std::u16string_view::npos) return {inside, std::nullopt, end + 1};
    return {inside.substr(0, colon), ReadConversion(inside.substr(colon + 1)), end + 1};
}

/// `text` starts with "$" and a name, which ends where a character that no name holds stands. A ":" right
/// behind the name goes with it.
Variable ReadBareVariable(std::u16string_view text)
{
    const std::u16string_view name = text.substr(1);
    const size_t end = 1 + (std::ranges::find_if_not(name, IsNameCharacter) - name.begin());
    const bool hasColon = end < text.size() && text[end] == u':';
    return {text.substr(1, end - 1), std::nullopt, end + hasColon};
}

/// Nothing where the "$" starts no variable and stands for itself.
std::optional<Variable> ReadVariable(std::u16string_view text, bool isClosable)
{
    if (text.starts_with(u"$(")) return isClosable ? std::optional(ReadEnclosedVariable(text)) : std::nullopt;
    const bool startsName = text.size() > 1 && IsNameCharacter(text[1]) && !IsAsciiDigit(text[1]);
    return startsName ? std::optional(ReadBareVariable(text)) : std::nullopt;
}

std::string EncodeComponent(std::u16string_view text, UrlCharset charset)
{
    return UrlEncodeA(EncodeInCharset(text, charset), kQuerySyntax);
}

std::u16string Convert(std::u16string_view value, Conversion conversion, UrlCharset charset)
{
    switch (conversion) {
    case Conversion::Escape: return Utf8ToWide(UrlEncodeA(EncodeInCharset(value, charset), kAddressSyntax));
    case Conversion::Unescape: return UrlDecodeW(value, charset);
    case Conversion::None: return std::u16string(value);
    }
    return std::u16string(value);
}

/// Nothing for a charset that a form is not sent in.
std::optional<UrlCharset> ReadSubmitCharset(std::u16string_view name)
{
    const std::optional<Charset> charset = ReadCharsetName(name);
    if (charset == Charset::Utf8) return UrlCharset::Utf8;
    // The code page holds all of GB2312 and GBK.
    if (charset == Charset::CodePage) return UrlCharset::Ansi;
    if (charset == Charset::Gb18030) return UrlCharset::Gb18030;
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

    std::u16string action = m_strAction;
    if (m_pParentForm) m_pParentForm->ReplaceVariables(action, VariableUse::Address, GetSubmitCharset());
    std::u16string address = InternetCombineUrl(page->ToString(true), action);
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
        if (m_pParentForm && pairs.size() < kMaxExpandedLength)
            m_pParentForm->ReplaceVariables(value, VariableUse::Value, charset);
        pairs += EncodeComponent(name, charset) + '=' + EncodeComponent(value, charset) + '&';
    }
    return pairs;
}

UrlCharset ZQCForm::GetSubmitCharset() const
{
    for (std::u16string_view names = m_strCharset; !names.empty();) {
        const size_t end = std::min(names.find_first_of(u", \t;"), names.size());
        if (const std::optional<UrlCharset> charset = ReadSubmitCharset(names.substr(0, end)))
            return *charset;
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return m_pParentForm ? m_pParentForm->GetSubmitCharset() : UrlCharset::Utf8;
}

bool ZQCForm::ReplaceVariables(std::u16string& text, VariableUse use, UrlCharset charset) const
{
    const Conversion usual = use == VariableUse::Address ? Conversion::Escape : Conversion::None;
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
        const std::optional<Variable> variable = rest.front() == u'$' && text.size() < kMaxExpandedLength
                                                     ? ReadVariable(rest, at < closable)
                                                     : std::nullopt;
        if (!variable) {
            text += pattern[at++];
            continue;
        }
        const std::optional<std::u16string> value = LookupVariable(variable->name);
        wasKnown = value.has_value();
        if (value) text += Convert(*value, variable->conversion.value_or(usual), charset);
        at += variable->length;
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
