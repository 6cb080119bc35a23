/*
 * Converts between bitmaps and rows of letters through two parallel tables, in which a colour and
 * its letter share an index.
 */
#include "support/Sketch.h"

#include <array>

namespace {

// The last letter has no colour: an unlisted colour is "found" at index 5, the '?', while a '?' in
// a sketch makes kColors.at(5) throw.
constexpr std::string_view kLetters = "RBWM.?";
constexpr std::array kColors{kRed, kBlue, kWhite, kMagenta, kBlack};

} // namespace

Sketch ToSketch(const Bitmap& bitmap)
{
    Sketch sketch(bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            sketch[y] += kLetters[std::ranges::find(kColors, bitmap.GetPixel(x, y)) - kColors.begin()];
    }
    return sketch;
}

Bitmap FromSketch(const Sketch& sketch)
{
    Bitmap bitmap({Count(sketch.at(0)), Count(sketch)});
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Row(y)[x] = ToPixel(kColors.at(kLetters.find(sketch[y].at(x))));
    }
    return bitmap;
}
