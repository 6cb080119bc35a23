/*
 * Checks picture decoding from file bytes to pixels, for sound, shortened, damaged and oversized
 * input. Samples are read from the source tree and passed to DecodePicture, which returns an empty
 * optional when it refuses a file. Small WBMP files are written out in the code, since their few
 * bytes can be worked out by hand.
 */
#include "platform/gdi/Picture.h"

#include "platform/gdi/PictureHeader.h"
#include "support/Folders.h"
#include "support/Sketch.h"

#include <fstream>

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

/// Each is 32 by 16 pixels, red on the left and blue on the right.
constexpr std::array kSamples{"halves.png", "halves.jpg", "halves.gif", "halves.bmp", "halves.tif"};

std::string ReadSample(const char* name)
{
    std::ifstream file(SourceFolder() / "tests/platform/pictures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace

TEST(Picture, DecodesEveryFormatAndRefusesItCutShort)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        const std::string file = ReadSample(name);
        const std::optional<Bitmap> bitmap = DecodePicture(AsBytes(file));
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->Size(), (SIZE{32, 16}));
        // The mask drops the low four bits of each colour channel, so small losses from JPEG
        // compression pass, while alpha must be exactly 0xFF. Columns 4 and 28 lie well inside the
        // two halves, away from the blurred edge at 16.
        EXPECT_EQ(bitmap->Row(8)[4] & 0xFFF0F0F0, 0xFFF00000);
        EXPECT_EQ(bitmap->Row(8)[28] & 0xFFF0F0F0, 0xFF0000F0);

        // The size limit is judged by the header.
        const PictureHeader header = ReadPictureHeader(AsBytes(file)).value();
        EXPECT_EQ(std::pair(header.width, header.height), std::pair(32U, 16U));

        for (size_t length = 0; length < file.size() * 3 / 4; length += 7)
            EXPECT_FALSE(DecodePicture(ToBytes(AsBytes(file).first(length)))) << length;
    }
}

TEST(Picture, AnInterlacedGifThatFillsItsCodeTableMatchesThePngOfIt)
{
    const Bitmap png = DecodePicture(AsBytes(ReadSample("noise.png"))).value();
    EXPECT_TRUE(
        std::ranges::equal(DecodePicture(AsBytes(ReadSample("noise.gif"))).value().Pixels(), png.Pixels()));
}

TEST(Picture, NoDamagedByteDoesHarmOrMakesADecoderSpeak)
{
    for (const char* name : {"holed.gif", "halves.png", "halves.jpg", "halves.tif"}) {
        SCOPED_TRACE(name);
        const std::string sound = ReadSample(name);
        int refused = 0;
        // Decoding libraries may print warnings by themselves; capturing the stream proves that
        // none get through.
        testing::internal::CaptureStderr();
        for (size_t at = 0; at < sound.size(); ++at) {
            for (const char damage : {'\x00', '\x0C', '\xFF'}) {
                std::string file = sound;
                file[at] = damage;
                refused += !DecodePicture(AsBytes(file));
            }
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Many damaged bytes still give a picture, so only some refusals are required. Without
        // this check the loop would also pass if the damage never mattered.
        EXPECT_GT(refused, 0);
    }
}

TEST(Picture, KeepsTransparency)
{
    const Bitmap gif = DecodePicture(AsBytes(ReadSample("holed.gif"))).value();
    EXPECT_EQ(gif.Row(0)[0], ToPixel(kRed));
    EXPECT_EQ(gif.Row(0)[31] & kAlphaMask, 0);

    Bitmap bitmap({2, 1});
    std::ranges::copy(std::array<Pixel, 2>{0x80123456, 0x00ABCDEF}, bitmap.Row(0));
    // Keeping alpha also preserves the colour beneath a fully transparent pixel. Without it both
    // pixels become opaque and their colours stay unblended.
    EXPECT_THAT(DecodePicture(EncodePng(bitmap, PngAlpha::Keep))->Pixels(),
                testing::ElementsAre(0x80123456, 0x00ABCDEF));
    EXPECT_THAT(DecodePicture(EncodePng(bitmap))->Pixels(), testing::ElementsAre(0xFF123456, 0xFFABCDEF));
}

TEST(Picture, DecodesWbmp)
{
    // Two zero bytes, then width 9 and height 2, then rows padded to whole bytes. 0xA0 0x80 is
    // 10100000 1, giving W.W.....W, and 0x01 0x00 sets just the eighth pixel of the second row.
    const std::string file = "\0\0\x09\x02\xA0\x80\x01\x00"s;
    EXPECT_EQ(ToSketch(DecodePicture(AsBytes(file)).value()), (Sketch{"W.W.....W", ".......W."}));
    EXPECT_FALSE(DecodePicture(AsBytes(file.substr(0, 7))));
    EXPECT_FALSE(DecodePicture(AsBytes("\0\0\0\0"s)));
}

TEST(Picture, RefusesMoreThan32Megapixels)
{
    // Complete and sound: 8192 by 4097.
    const std::string file = "\0\0\xC0\x00\xA0\x01"s + std::string(1024 * 4097, '\0');
    // Sizes carry seven bits per byte: 0xA0 0x01 is 32 * 128 + 1 = 4097. At 8192 pixels wide, that
    // is one row more than 32 * 1024 * 1024 pixels.
    ASSERT_EQ(ReadPictureHeader(AsBytes(file)).value().height, 4097);
    EXPECT_FALSE(DecodePicture(AsBytes(file)));
}
