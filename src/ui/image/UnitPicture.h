#pragma once

#include "ui/image/Image.h"

#include <functional>

/// Fills an image from the picture file of a name. False when there is none or it does not decode.
using PictureLoader = std::function<bool(ZQCImage& image, std::u16string_view name)>;

/// Loads a picture whose pixels are units, such as "home.png", at the size that it has on this screen.
/// At a unit of 2 that is "home@2x.png" if there is one, and else the picture with its pixels doubled.
bool LoadUnitPicture(ZQCImage& image, std::u16string_view name, const PictureLoader& load);
