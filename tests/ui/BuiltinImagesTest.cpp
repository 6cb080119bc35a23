/*
 * Checks the built-in pictures on two kinds of device, for their size and for key colour that
 * shows. A table pairs each global image with its size at a unit of 1. For each device the test
 * loads the images, scales the expected sizes by the device's unit, and draws each picture over
 * blue to look for magenta.
 */
#include "ui/BuiltinImages.h"

#include "foundation/Scale.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"
#include "platform/kernel/Resources.h"
#include "support/Sketch.h"
#include "support/TestDevice.h"
#include "ui/image/Image.h"

#include <gmock/gmock.h>

namespace {

struct Picture {
    const char* name;
    // A reference to the global pointer, not a copy: the table exists before the images are
    // loaded, and a copy would not follow the loading and freeing for each device.
    const std::shared_ptr<ZQCImage>& image;
    SIZE size; ///< At a unit of 1.
};

const Picture kPictures[] = {
    {"forward", g_pIconForward, {24, 24}},
    {"back", g_pIconBack, {24, 24}},
    {"new window", g_pIconNewWindow, {24, 24}},
    {"close window", g_pIconCloseWindow, {24, 24}},
    {"list item", g_pIconListItem, {16, 16}},
    {"forward disabled", g_pIconForwardDisabled, {24, 24}},
    {"back disabled", g_pIconBackDisabled, {24, 24}},
    {"forum user", g_pImgForumUser, {40, 40}},
    {"home", g_pIconHome, {24, 24}},
    {"calendar", g_pIconCalendar, {13, 13}},
    {"forum logo", g_pImgForumLogo, {73, 26}},
    {"title", g_pIconTitle, {17, 17}},
    {"clip", g_pIconClip, {16, 16}},
    {"folder", g_pIconFolderStd, {16, 16}},
    {"bookmark", g_pIconBookmarkStd, {16, 16}},
    {"phrase", g_pIconPhrase, {16, 16}},
    {"find next", g_pIconFindNext, {24, 24}},
    {"find previous", g_pIconFindPrev, {24, 24}},
    {"find close", g_pIconFindClose, {24, 24}},
    {"forum", g_pImgForum, {11, 16}},
    {"bookmark alt", g_pIconBookmarkAlt, {15, 12}},
    {"folder alt", g_pIconFolderAlt, {12, 14}},
    {"forum attach", g_pImgForumAttach, {16, 16}},
};

/// How many magenta pixels show when the picture is drawn over blue.
int VisibleKeyPixels(const ZQCImage& image)
{
    // The context is as large as the picture, so no part is cut off. The blue ground makes sure
    // that a magenta pixel comes from the picture.
    MemoryDC context(image.GetBitmap().Size());
    FillRect(&context, context.GetBitmap().Bounds(), kBlue);
    image.Draw(&context, 0, 0);
    return static_cast<int>(std::ranges::count_if(context.GetBitmap().Pixels(),
                                                  [](Pixel pixel) { return ToColor(pixel) == kMagentaKey; }));
}

} // namespace

TEST(BuiltinImages, EachPictureHasItsSizeTimesTheUnitAndShowsNoMagenta)
{
    for (const DeviceKind kind : {DeviceKind::Touch, DeviceKind::TouchVga}) {
        const TestDevice device(kind);
        ASSERT_TRUE(InstallShippedFiles());
        LoadBuiltinImages();
        const int unit = GetUnit();
        for (const Picture& picture : kPictures) {
            // The lines below dereference the pointer, so a missing image has to end the test
            // here.
            ASSERT_TRUE(picture.image) << picture.name;
            // At a unit of 2, the forum logo of 73 by 26 has to measure 146 by 52.
            EXPECT_EQ(picture.image->GetBitmap().Size(),
                      (SIZE{picture.size.cx * unit, picture.size.cy * unit}))
                << picture.name << " at unit " << unit;
            EXPECT_EQ(VisibleKeyPixels(*picture.image), 0) << picture.name << " at unit " << unit;
        }
        // The images are global and would outlive this device; freeing them lets the next one
        // start without any.
        FreeBuiltinImages();
        EXPECT_FALSE(g_pIconBack);
    }
}
