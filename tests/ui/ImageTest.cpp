/*
 * Checks how ZQCImage loads, draws, cuts and scales pictures and how ZQCPerspective transforms
 * them, mostly on tiny bitmaps whose results can be worked out by hand. Drawing is judged by what
 * it leaves of a blue strip, so a B is a pixel that was skipped or lies outside the picture.
 * Perspective tests pass a transform to ApplyTransform and read its output afterwards; with
 * caching on, they share tables in a singleton.
 */
#include "ui/image/Image.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Picture.h"
#include "support/Sketch.h"
#include "support/TestDevice.h"
#include "ui/image/MapTable.h"
#include "ui/image/Perspective.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

ZQCImage ImageOf(Bitmap bitmap)
{
    ZQCImage image;
    image.GetBitmap() = std::move(bitmap);
    return image;
}

Bitmap Filled(SIZE size, Pixel pixel)
{
    Bitmap bitmap(size);
    std::ranges::fill(bitmap.Pixels(), pixel);
    return bitmap;
}

/// A red pixel and a transparent one.
Bytes HoledPng()
{
    Bitmap bitmap = FromSketch({"R."});
    bitmap.Row(0)[1] = 0;
    return EncodePng(bitmap, PngAlpha::Keep);
}

/// What `draw` makes of a blue strip.
std::string OnBlue(const std::function<void(HDC)>& draw)
{
    Bitmap strip = FromSketch({"BBBB"});
    DeviceContext dc(strip);
    draw(&dc);
    return ToSketch(strip)[0];
}

std::string OnBlue(const ZQCImage& image)
{
    return OnBlue([&](HDC hdc) { image.Draw(hdc, 0, 0); });
}

Bitmap Resized(Bitmap bitmap, SIZE size, ResampleMode mode)
{
    ZQCImage image = ImageOf(std::move(bitmap));
    image.SetDIBMode(true);
    image.SetResampleMode(mode);
    image.Resize(size.cx, size.cy);
    return image.GetBitmap();
}

} // namespace

TEST(Image, AFaintShadowStaysFaint)
{
    const Bytes shadow = EncodePng(Filled({1, 1}, 0x20000000), PngAlpha::Keep);
    // Black with alpha 0x20 is blended onto white: 255 - 32 = 223, which is 0xDF.
    EXPECT_NEAR(GetRValue(CreateImageFromBuffer(shadow)->GetBitmap().GetPixel(0, 0)), 0xDF, 1);
}

TEST(Image, TransparentPixelsDependOnHowThePictureWasLoaded)
{
    const TestDevice device;
    device.WriteAppFile("holed.png", AsText(HoledPng()));
    const std::u16string_view path = u"\\Program Files\\Tarno\\holed.png";

    // The second letter tells the cases apart. From memory the transparent pixel is skipped, from
    // a file without a key it turns white, and with a magenta key or with its alpha kept it is
    // skipped again. A red key makes the red pixel vanish too.
    EXPECT_EQ(OnBlue(*CreateImageFromBuffer(HoledPng())), "RBBB");
    EXPECT_EQ(OnBlue(*CreateImageFromBuffer(HoledPng(), kRed)), "BBBB");
    EXPECT_EQ(OnBlue(*CreateImageFromFile(path)), "RWBB");
    EXPECT_EQ(OnBlue(*CreateImageFromFile(path, kMagentaKey)), "RBBB");

    ZQCImage image;
    image.SetKeepAlpha(true);
    ASSERT_TRUE(image.LoadFromFile(path));
    EXPECT_EQ(OnBlue(image), "RBBB");

    EXPECT_FALSE(image.LoadFromBuffer(AsBytes("no picture")));
    // A failed load leaves nothing of the picture loaded before.
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(CreateImageFromFile(u"\\missing.png"), nullptr);
}

TEST(Image, APalettePictureLoadsFromAFile)
{
    const TestDevice device;
    copy_file(SourceFolder() / "tests/platform/pictures/halves.gif", device.Root() / "halves.gif");
    const std::unique_ptr<ZQCImage> image = CreateImageFromFile(u"\\halves.gif");
    ASSERT_TRUE(image);
    EXPECT_EQ(OnBlue(*image), "RRRR");
}

TEST(Image, TheKeyDecidesHowARectangleIsFilledAndSurvivesCuttingAndScaling)
{
    ZQCImage image = ImageOf(FromSketch({"RM"}));
    // Without a key the picture is drawn once at its own size. With one it is stretched to the
    // rectangle, so RM becomes RRMM and its magenta half is skipped.
    const auto drawRect = [&](HDC hdc) { image.DrawRect(hdc, {0, 0, 4, 1}); };
    EXPECT_EQ(OnBlue(drawRect), "RMBB");

    image.SetColorKey(kMagentaKey);
    EXPECT_EQ(OnBlue(drawRect), "RRBB");
    EXPECT_EQ(OnBlue([&](HDC hdc) { image.StretchDraw(hdc, {0, 0, 4, 1}, {0, 0, 2, 1}, false); }), "RRMM");
    EXPECT_EQ(OnBlue([&](HDC hdc) { image.DrawPart(hdc, {2, 0, 3, 1}, {0, 0}); }), "BBRB");

    ZQCImage piece;
    ASSERT_TRUE(piece.Cut(4, 1, image, {0, 0, 2, 1}));
    // The piece was given no key here, yet its magenta is skipped: Cut takes the key over from the
    // source, and Scale passes it on.
    EXPECT_EQ(OnBlue(piece), "RRBB");
    EXPECT_EQ(OnBlue(*piece.Scale(2, 1)), "RBBB");
}

TEST(Image, ScalesInProportion)
{
    const auto scaled = [](SIZE size, auto scale, auto... arguments) {
        ZQCImage image = ImageOf(Bitmap(size));
        scale(image, arguments...);
        return image.GetBitmap().Size();
    };
    EXPECT_EQ(scaled({100, 50}, ScaleImageToFit, 40), (SIZE{40, 20}));
    EXPECT_EQ(scaled({50, 100}, ScaleImageToFit, 40), (SIZE{20, 40}));
    // The height would be 2 * 40 / 900, less than one pixel, and is raised to 1.
    EXPECT_EQ(scaled({900, 2}, ScaleImageToFit, 40), (SIZE{40, 1}));
    EXPECT_EQ(scaled({100, 50}, ScaleImageToFit, 0), (SIZE{100, 50}));
    // The tighter side decides: 10 / 50 is smaller than 40 / 100, so both sides shrink to a fifth.
    EXPECT_EQ(scaled({100, 50}, ScaleImageToBox, 40, 10), (SIZE{20, 10}));
    EXPECT_EQ(scaled({3, 2}, ScaleImageByUnit, 2), (SIZE{6, 4}));
    EXPECT_EQ(ScaleImageToHeight(ImageOf(Bitmap({100, 50})), 10)->GetWidth(), 20);
    EXPECT_EQ(ImageOf(FromSketch({"W.", ".W"})).Scale(1, 1)->GetBitmap().GetPixel(0, 0), WebColor(0x7F7F7F));
}

TEST(Image, ShrinkingAveragesAroundTheKey)
{
    // Each target pixel covers a 2 x 2 block. The first holds white, black and two key pixels; the
    // key is left out of the average, so (255 + 0) / 2 gives 0x7F. The third holds one red and
    // three key pixels and stays see-through.
    ZQCImage image = ImageOf(FromSketch({"W.MMMR", "MMMMMM"}));
    image.SetColorKey(kMagentaKey);
    const std::unique_ptr<ZQCImage> small = image.Scale(3, 1);
    EXPECT_EQ(small->GetBitmap().GetPixel(0, 0), WebColor(0x7F7F7F));
    EXPECT_TRUE(OnBlue(*small).ends_with("BBB"));
}

TEST(Resampling, EachFilterGivesItsExactValues)
{
    const Bitmap pair = FromSketch({"RB"});
    EXPECT_THAT(Resized(pair, {4, 0}, ResampleMode::Nearest).Pixels(),
                ElementsAre(0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF));
    // Target x reads source x / 2, so 1 lies halfway between red and blue, and 3 is held at the
    // last pixel.
    EXPECT_THAT(Resized(pair, {4, 1}, ResampleMode::Bilinear).Pixels(),
                ElementsAre(0xFF0000, 0x7F007F, 0x0000FF, 0x0000FF));

    // A third of the size samples every third pixel, and the fourth byte is cleared.
    Bitmap large({300, 450});
    for (int y = 0; y < large.Height(); ++y)
        for (int x = 0; x < large.Width(); ++x)
            large.Row(y)[x] = 0xAB000000 | static_cast<Pixel>(x * 7 + y * 1013);
    EXPECT_EQ(Resized(large, {100, 150}, ResampleMode::Bilinear).Row(1)[1], large.Row(3)[3] & 0xFFFFFF);

    // A flat (200, 255, 200) does not come back unchanged: it loses 2 or 3 inside, and at the
    // corner 200 gains 1 while 255, already the limit of a byte, stays.
    const Bitmap bicubic = Resized(Filled({4, 4}, 0xC8FFC8), {8, 8}, ResampleMode::Bicubic);
    EXPECT_EQ(bicubic.GetPixel(2, 2), RGB(198, 252, 198));
    EXPECT_EQ(bicubic.GetPixel(7, 7), RGB(201, 255, 201));
}

TEST(Perspective, WithoutATurnItCopiesOrMagnifiesAboutThePivot)
{
    const ZQCImage image = ImageOf(FromSketch({"WWWW", "WRRB", "WBBR"}));
    ZQCPerspective flat({.pivot = {2, 1}, .distance = 12});
    image.ApplyTransform(flat);
    // Row 0 and column 0 of the output stay empty even when nothing is turned or magnified.
    EXPECT_EQ(ToSketch(flat.GetOutput()), (Sketch{"....", ".RRB", ".BBR"}));

    ZQCPerspective near({.pivot = {2, 1}, .depth = 6, .distance = 12});
    image.ApplyTransform(near);
    // Depth 6 at distance 12 magnifies by 12 / (12 - 6) = 2. About the pivot (2, 1) the left edge
    // goes to 2 - 2 * 2 = -2 and the top to 1 - 1 * 2 = -1, and 4 x 3 becomes 8 x 6.
    EXPECT_EQ(near.GetOutputRect(), RECT::At(-2, -1, 8, 6));

    // Here the divisor would be 12 - 12 = 0, and the output is empty instead.
    ZQCPerspective touchingTheEye({.depth = 12, .distance = 12});
    image.ApplyTransform(touchingTheEye);
    EXPECT_TRUE(touchingTheEye.GetOutput().IsEmpty());
}

TEST(Perspective, TheFarEdgeOfATurnedPictureShrinks)
{
    // The pivot is on the right edge, so the left edge swings back by 100 * sin 30 = 50 and
    // shrinks to 300 / 350. That gives a width of 100 * cos 30 * 300 / 350 = 74 and a far height
    // of about 103, while the near edge keeps nearly all of its 120.
    ZQCPerspective turn({.pivot = {100, 60}, .distance = 300, .angle = 30});
    ImageOf(Filled({100, 120}, ToPixel(kWhite))).ApplyTransform(turn);

    const Sketch sketch = ToSketch(turn.GetOutput());
    const auto heightAt = [&](int x) {
        return std::ranges::count(sketch, 'W', [&](auto& row) { return row[x]; });
    };
    ASSERT_EQ(turn.GetOutput().Size(), (SIZE{74, 120}));
    EXPECT_NEAR(heightAt(1), 103, 2);
    EXPECT_NEAR(heightAt(73), 119, 1);
}

TEST(Perspective, TheMirrorImageFadesAndACachedTableIsReused)
{
    // More pixels than a 16-bit index can reach.
    Bitmap picture = Filled({900, 82}, ToPixel(kBlue));
    // Output row 82 shows this red, so the mirror image starts at row 80 and skips the last one,
    // 81.
    std::fill_n(picture.Row(80), 900, ToPixel(kRed));
    const auto render = [&](uint8_t alpha) {
        ZQCPerspective transform({.distance = 100});
        transform.SetReflection({.enabled = true});
        transform.SetUseCache(true);
        transform.SetAlpha(alpha);
        ImageOf(picture).ApplyTransform(transform);
        return transform.GetOutput();
    };

    const Bitmap output = render(128);
    // 82 rows and a reflection of half as many, 41.
    ASSERT_EQ(output.Height(), 123);
    EXPECT_EQ(output.GetPixel(5, 81), RGB(0, 0, 128));
    EXPECT_EQ(output.GetPixel(5, 82), RGB(146, 0, 0));
    EXPECT_NEAR(GetBValue(output.GetPixel(5, 120)), 3, 1);
    EXPECT_EQ(output.GetPixel(5, 121), kBlack);

    // The cached table still carries the alpha 128 of the first render, so 255 takes effect only
    // once the cache is cleared.
    EXPECT_EQ(render(255).GetPixel(5, 81), RGB(0, 0, 128));
    ZQCMapTableCache::GetInstance().Clear();
    EXPECT_EQ(render(255).GetPixel(5, 81), kBlue);
}
