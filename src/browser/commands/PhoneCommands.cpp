#include "browser/commands/PhoneCommands.h"

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "platform/kernel/Debug.h"
#include "platform/phone/Programs.h"
#include "shell/Prompt.h"

bool DialNumber(std::u16string_view number)
{
    DebugPrint("Dial number: %s", number);
    if (number.empty()) return false;
    const PromptAnswer answer =
        ShowPrompt(nullptr, Format(u"是否拨打该号码：%s", number), PromptStyle::YesNo, {.modal = true});
    return answer == PromptAnswer::Yes && PlaceCall(number);
}

std::optional<std::u16string> ReadTelephoneLink(std::u16string_view address)
{
    constexpr std::u16string_view kScheme = u"tel:";
    if (!IsStartsWithNoCase(address, kScheme)) return std::nullopt;
    address.remove_prefix(kScheme.size());
    return UrlDecodeW(address.substr(0, address.find(u';')), UrlCharset::Utf8);
}

std::optional<std::u16string> ReadDialAction(std::u16string_view address)
{
    constexpr std::u16string_view kDialPrefix = u"wtai://wp/mc;";
    // A variable in the number is escaped, as it is everywhere in an address.
    if (address.starts_with(kDialPrefix))
        return UrlDecodeW(address.substr(kDialPrefix.size()), UrlCharset::Utf8);
    return ReadTelephoneLink(address);
}

bool SendSms(std::u16string_view to, std::u16string_view subject, std::u16string_view body)
{
    return (to.empty() && subject.empty() && body.empty()) || ComposeTextMessage(to, subject, body);
}
