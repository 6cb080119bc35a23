#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The value of the parameter of that name in a header of the form `type; name=value; ...`, as Content-Type
/// and Content-Disposition are. Names ignore case; a semicolon between double quotes belongs to the value,
/// which comes trimmed and without its double quotes. A server that leaves out the semicolon before a
/// parameter is understood too. Nothing when the header has no such parameter.
std::optional<std::string> FindHeaderParameter(std::string_view header, std::string_view name);
