#pragma once

#include "platform/kernel/FormatArgument.h"

/// Like printf, but safe: %s takes any text of either width, %d any integer or enum.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments)
{
    return FormatArguments(format, {arguments...});
}

template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments)
{
    return FormatArguments(format, {arguments...});
}
