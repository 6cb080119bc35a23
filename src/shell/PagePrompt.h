#pragma once

#include <string>

enum class PromptKeyType { None, Left, Right };

struct ZQCPromptKey {
    PromptKeyType m_nType = PromptKeyType::None;
    std::u16string m_strLabel;
    std::u16string m_strLink; ///< The address that the key opens, if any.
};

/// A question that a page puts to the user, with soft keys of its own.
struct ZQCPagePrompt {
    void Reset() { *this = {}; }

    std::u16string m_strText;
    ZQCPromptKey m_Left;
    ZQCPromptKey m_Right;
};
