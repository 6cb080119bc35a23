#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// One value for a printf-like format. It remembers its type, so a conversion that does not suit it
/// cannot misread it. Texts are only referred to.
struct FormatArgument {
    struct Integer {
        uint64_t bits; ///< Sign-extended.
        size_t size;
        bool isSigned;
    };

    template <std::integral T>
    FormatArgument(T number) : value(Integer{static_cast<uint64_t>(number), sizeof(T), std::is_signed_v<T>})
    {
    }

    template <typename T>
    requires std::is_enum_v<T> FormatArgument(T number)
        : FormatArgument(static_cast<std::underlying_type_t<T>>(number))
    {
    }

    FormatArgument(double number) : value(number) {}
    FormatArgument(const void* pointer) : FormatArgument(reinterpret_cast<uintptr_t>(pointer)) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
    FormatArgument(const char16_t* text) : value(std::u16string_view(text ? text : u"")) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(std::u16string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const std::u16string& text) : value(std::u16string_view(text)) {}

    std::variant<Integer, double, std::string_view, std::u16string_view> value;
};

/// Understands %d %i %u %x %X %p %c %f %s and %%, with the flags "-" and "0", a width and a
/// precision; length modifiers are skipped. Text of the other width is converted as UTF-8.
std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);
std::u16string FormatArguments(std::u16string_view format, std::initializer_list<FormatArgument> arguments);
