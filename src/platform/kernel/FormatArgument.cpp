#include "platform/kernel/FormatArgument.h"

#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

namespace {

struct Conversion {
    bool leftAligned = false;
    bool zeroPadded = false;
    size_t width = 0;
    std::optional<size_t> precision;
    char32_t type = 0;
};

template <typename Char>
size_t TakeNumber(std::basic_string_view<Char>& format)
{
    size_t number = 0;
    for (; !format.empty() && IsAsciiDigit(format.front()); format.remove_prefix(1))
        number = number * 10 + HexDigitValue(format.front());
    return number;
}

/// Takes what follows a "%" off the format.
template <typename Char>
Conversion TakeConversion(std::basic_string_view<Char>& format)
{
    const auto take = [&](Char c) {
        if (!format.starts_with(c)) return false;
        format.remove_prefix(1);
        return true;
    };
    Conversion conversion;
    conversion.leftAligned = take('-');
    conversion.zeroPadded = take('0');
    conversion.width = TakeNumber(format);
    if (take('.')) conversion.precision = TakeNumber(format);
    while (take('l') || take('h') || take('z')) {
    }
    if (!format.empty()) {
        conversion.type = format.front();
        format.remove_prefix(1);
    }
    return conversion;
}

std::string IntegerText(FormatArgument::Integer number, char32_t type)
{
    const bool hexadecimal = type == 'x' || type == 'X' || type == 'p';
    if (number.isSigned && !hexadecimal && type != 'u')
        return std::to_string(static_cast<int64_t>(number.bits));

    const uint64_t value = number.bits & (~uint64_t{0} >> 8 * (sizeof(uint64_t) - number.size));
    if (!hexadecimal) return std::to_string(value);

    std::array<char, 2 * sizeof(value)> digits{};
    std::string text(digits.data(), std::to_chars(digits.begin(), digits.end(), value, 16).ptr);
    if (type != 'x') std::ranges::transform(text, text.begin(), ToAsciiUpper);
    return text;
}

std::string FractionText(double number, const Conversion& conversion)
{
    const int precision = static_cast<int>(conversion.precision.value_or(6));
    std::string text(std::snprintf(nullptr, 0, "%.*f", precision, number), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, number);
    return text;
}

void Append(std::string& out, std::string_view text)
{
    out += text;
}

void Append(std::string& out, std::u16string_view text)
{
    out += WideToUtf8(text);
}

void Append(std::u16string& out, std::string_view text)
{
    out += Utf8ToWide(text);
}

void Append(std::u16string& out, std::u16string_view text)
{
    out += text;
}

template <typename Char>
std::basic_string<Char> ArgumentText(const FormatArgument& argument, const Conversion& conversion)
{
    std::basic_string<Char> text;
    const auto appendValue = [&]<typename T>(const T& value) {
        if constexpr (std::is_same_v<T, FormatArgument::Integer>) {
            if (conversion.type == 'c')
                text += static_cast<Char>(value.bits);
            else
                Append(text, IntegerText(value, conversion.type));
        } else if constexpr (std::is_same_v<T, double>) {
            Append(text, FractionText(value, conversion));
        } else {
            Append(text, value.substr(0, conversion.precision.value_or(T::npos)));
        }
    };
    std::visit(appendValue, argument.value);
    return text;
}

template <typename Char>
std::basic_string<Char> Padded(std::basic_string<Char> text, const Conversion& conversion)
{
    if (text.size() >= conversion.width) return text;
    const size_t missing = conversion.width - text.size();
    if (conversion.leftAligned)
        text.append(missing, ' ');
    else if (conversion.zeroPadded)
        text.insert(text.starts_with('-') ? 1 : 0, missing, '0');
    else
        text.insert(size_t{0}, missing, ' ');
    return text;
}

template <typename Char>
std::basic_string<Char> Expand(std::basic_string_view<Char> format,
                               std::initializer_list<FormatArgument> arguments)
{
    std::basic_string<Char> out;
    const FormatArgument* next = arguments.begin();
    for (size_t percent = format.find('%'); percent != format.npos; percent = format.find('%')) {
        out += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        const Conversion conversion = TakeConversion(format);
        if (conversion.type == '%')
            out += '%';
        else if (next != arguments.end())
            out += Padded(ArgumentText<Char>(*next++, conversion), conversion);
    }
    out += format;
    return out;
}

} // namespace

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments)
{
    return Expand(format, arguments);
}

std::u16string FormatArguments(std::u16string_view format, std::initializer_list<FormatArgument> arguments)
{
    return Expand(format, arguments);
}
