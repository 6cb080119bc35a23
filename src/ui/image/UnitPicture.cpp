/*
 * Loads the picture drawn for the current unit, or else the plain one enlarged by that unit.
 */
#include "ui/image/UnitPicture.h"

#include "foundation/Format.h"
#include "foundation/Scale.h"

namespace {

std::u16string NameAtUnit(std::u16string_view name, int unit)
{
    const size_t extension = std::min(name.rfind(u'.'), name.size());
    return Format(u"%s@%dx%s", name.substr(0, extension), unit, name.substr(extension));
}

} // namespace

bool LoadUnitPicture(ZQCImage& image, std::u16string_view name, const PictureLoader& load)
{
    const int unit = GetUnit();
    if (unit > 1 && load(image, NameAtUnit(name, unit))) return true;
    if (!load(image, name)) return false;
    ScaleImageByUnit(image, unit);
    return true;
}
