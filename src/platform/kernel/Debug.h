#pragma once

#include "platform/kernel/FormatArgument.h"

/// Whether the debugger output goes anywhere: TARNO_DEBUG=1 sends it to the error stream.
bool IsDebugOutputEnabled();

/// Writes UTF-8 text in one piece, so that the lines of several threads do not mix.
void OutputDebugString(std::string_view text);

/// A line for the debugger; the format brings its own "\n". Nothing is formatted while the output is off.
template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments)
{
    if (IsDebugOutputEnabled()) OutputDebugString(FormatArguments(format, {arguments...}));
}
