/*
 * Turns readable text into bytes for tests, so 2D4E 41 gives three bytes.
 */
#pragma once

#include "platform/Types.h"

/// "01 0A ff"; text between single quotes stands for itself.
inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    bool isQuoted = false;
    // A hex pair moves the index twice, in the substr call and here.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            isQuoted = !isQuoted;
        else if (isQuoted)
            bytes.push_back(static_cast<std::byte>(text[i]));
        else if (text[i] != ' ')
            bytes.push_back(static_cast<std::byte>(std::stoi(std::string(text.substr(i++, 2)), nullptr, 16)));
    }
    return bytes;
}
