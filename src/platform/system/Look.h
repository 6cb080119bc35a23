#pragma once

// How the system's own bars and menus look.

#include "platform/system/Screen.h"

namespace SystemLook {

inline constexpr COLORREF kBarTop = WebColor(0x39424E);
inline constexpr COLORREF kBarBottom = WebColor(0x1B2129);
inline constexpr COLORREF kBarText = kWhite;
inline constexpr COLORREF kHighlight = WebColor(0x2F74D0);
inline constexpr COLORREF kHighlightText = kWhite;
inline constexpr COLORREF kMenuBack = kWhite;
inline constexpr COLORREF kMenuText = kBlack;
inline constexpr COLORREF kMenuFrame = WebColor(0x5A6472);
inline constexpr COLORREF kSeparator = WebColor(0xD0D4DA);

} // namespace SystemLook

/// A size of the system's own, in pixels.
inline int Units(int count)
{
    return count * GetScreenUnit();
}

void DrawBarBackground(HDC hdc, const RECT& rect);
void DrawBarText(HDC hdc, std::u16string_view text, const RECT& rect, UINT alignment);
