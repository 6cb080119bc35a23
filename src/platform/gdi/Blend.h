#pragma once

#include "platform/gdi/Bitmap.h"

inline constexpr uint32_t kOpaque = 255;

/// The opaque pixel that results from laying `over` on `under` with an opacity of 0 to 255.
constexpr Pixel BlendPixel(Pixel under, Pixel over, uint32_t opacity)
{
    // Red and blue are far enough apart to be multiplied at once.
    constexpr Pixel kRedBlue = 0x00FF00FF;
    constexpr Pixel kGreen = 0x0000FF00;
    const uint32_t weight = opacity + (opacity >> 7);
    const Pixel redBlue = ((over & kRedBlue) * weight + (under & kRedBlue) * (256 - weight)) >> 8;
    const Pixel green = ((over & kGreen) * weight + (under & kGreen) * (256 - weight)) >> 8;
    return kAlphaMask | (redBlue & kRedBlue) | (green & kGreen);
}
