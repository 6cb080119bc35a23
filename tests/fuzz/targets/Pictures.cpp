// Pictures, and the skins and archives that hold them.

#include "foundation/Files.h"
#include "foundation/Options.h"
#include "fuzz/FuzzDevice.h"
#include "fuzz/Targets.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/PictureHeader.h"
#include "support/ZipBuilder.h"
#include "ui/image/Image.h"
#include "ui/skin/Skin.h"
#include "ui/skin/SkinDescription.h"
#include "ui/skin/zip/Unzip.h"

namespace {

void DrawWidgets(ByteView skinXml)
{
    // The second place sticks out of the 64 by 64 bitmap on the left, at the top and, with 70, on
    // the right, so drawing has to clip.
    constexpr RECT kPlaces[] = {{0, 0, 1, 1}, {-3, -3, 70, 50}};

    Bitmap screen({64, 64});
    DeviceContext dc(screen);
    for (const auto& widget : ReadWidgets(skinXml).byName) {
        for (const RECT& place : kPlaces) {
            ZQCSkin::GetInstance().DrawWidget(&dc, widget.first, place);
            ZQCSkin::GetInstance().DrawWidget(&dc, widget.first, place, WidgetState::Hover);
        }
    }
}

} // namespace

void FuzzPicture(FuzzDevice&, ByteView input)
{
    // A few bytes may honestly describe a picture that takes seconds, and more of it shows nothing new.
    constexpr uint64_t kSlowPixels = 1 << 18;
    const PictureHeader header = ReadPictureHeader(input).value_or(PictureHeader{});
    // Widened before multiplying: 65536 by 65536 would be 0 in 32 bits.
    const uint64_t pixels = uint64_t{header.width} * header.height;
    // 512 by 512 is exactly the bound and is still decoded. Claims beyond kMaxPicturePixels go on
    // too, as the decoder has to cope with them.
    if (pixels > kSlowPixels && pixels <= kMaxPicturePixels) return;

    const std::unique_ptr<ZQCImage> image = CreateImageFromBuffer(input);
    if (!image) return;
    Require(uint64_t{1} * image->GetWidth() * image->GetHeight() <= pixels,
            "a picture is no larger than it claims");
    ScaleImageToBox(*image, 24, 32);
}

void FuzzZip(FuzzDevice& phone, ByteView input)
{
    constexpr int kMaxEntries = 8;
    constexpr size_t kMaxEntrySize = 1 << 20;

    // The root lies two folders deep, so that an entry named "..\x" lands in outer, where the
    // check at the end finds it.
    const std::unique_ptr<ZQCUnzip> zip = ZipOpen(GetAppDirectory() + u"outer\\inner\\", input);
    // An archive that does not open skips the loop but not the check below.
    for (int index = 0; zip && index < kMaxEntries; ++index) {
        const std::optional<ZQCZipEntry> entry = zip->GetItem(index);
        if (!entry) continue;
        zip->FindItem(entry->name, true);
        zip->ReadItem(entry->name, kMaxEntrySize);
        // Smaller than many entries, to try one that does not fit.
        std::array<std::byte, 7> start{};
        zip->Unzip(index, start);
        // The target is the name from the archive itself, which may try to climb out of the root.
        zip->Unzip(index, entry->name);
    }

    const std::filesystem::path outer = phone.device.AppPath("outer");
    // What was rightly unpacked goes first. Anything still in outer then got there by leaving the
    // root.
    remove_all(outer / "inner");
    Require(!exists(outer) || is_empty(outer), "nothing is written outside the root");
}

/// skin.xml, a line "--", and imageset.xml.
void FuzzSkin(FuzzDevice& phone, ByteView input)
{
    // Encoded once for the whole process, as it does not depend on the input.
    static const Bytes kPicture = EncodePng(Bitmap({32, 32}));

    const std::string_view skinXml = TakeUntil(input, "\n--\n");
    // Leaves fuzz.zip as the one skin in the folder, whatever was there before.
    remove_all(phone.device.AppPath("Skin"));
    phone.device.WriteAppFile("Skin/fuzz.zip",
                              BuildZip({{"skin.xml", std::string(skinXml), false},
                                        {"imageset.xml", std::string(AsText(input)), false},
                                        {"skin.png", std::string(AsText(kPicture)), false}}));
    ZQCSkin::GetInstance().Load();
    // The widgets' names come from the same text again, so they are drawn even if the skin was
    // refused.
    DrawWidgets(AsBytes(skinXml));
}
