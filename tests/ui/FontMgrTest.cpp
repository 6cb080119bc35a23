/*
 * Checks the font heights that ZQCFontMgr derives from the device and from the ZQCOptions
 * singleton. Constructing a manager can write the default size back into the options, while later
 * changes to the options reach a font when ResetFont is called.
 */
#include "ui/FontMgr.h"

#include "foundation/Options.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

std::vector<int> HeightsOf(const ZQCFontMgr& fonts)
{
    std::vector<int> heights;
    for (const int sizeCode : {kFontContent, kFontLarge, kFontSmall, kFontInterface})
        heights.push_back(fonts.GetFont(sizeCode)->GetDescription().height);
    return heights;
}

/// The options take their defaults from the device that they were first asked on.
class FontMgr : public testing::Test {
protected:
    // Without this, the size 20, bold and ClearType set by one test would still be in the
    // singleton for the next.
    ~FontMgr() override { ZQCOptions::DestroyInstance(); }
};

} // namespace

TEST_F(FontMgr, DefaultSizesFollowTheDevice)
{
    const std::pair<DeviceKind, std::vector<int>> cases[] = {{DeviceKind::Phone, {14, 17, 11, 14}},
                                                             {DeviceKind::Touch, {15, 18, 12, 14}},
                                                             {DeviceKind::TouchVga, {30, 36, 24, 28}}};
    ZQCOptions& options = ZQCOptions::GetInstance();
    for (const auto& [kind, heights] : cases) {
        const TestDevice device(kind);
        // 0 means that no size was chosen: the constructor fills in the default, such as 14 on the
        // phone, and stores it.
        options.m_nFontSize = 0;
        EXPECT_EQ(HeightsOf(ZQCFontMgr(GetSystemFont()->GetDescription())), heights);
        EXPECT_EQ(options.m_nFontSize, heights[0]);
        EXPECT_EQ(options.m_nDefaultFontSize, heights[0]);
    }
}

TEST_F(FontMgr, TheSettingsChangeTheContentFontsOnly)
{
    const TestDevice device;
    ZQCFontMgr fonts({.height = 12});
    ZQCOptions& options = ZQCOptions::GetInstance();
    options.m_nFontSize = 20;
    options.m_bFontBold = true;
    options.m_bClearType = true;

    fonts.ResetFont(kFontLarge);
    // The content font was not reset yet, so two characters still measure 15 each, not 20.
    EXPECT_EQ(fonts.GetTextExtent(kFontContent, kFontPlain, u"塔诺"), 30);

    fonts.ResetFont(kFontContent);
    EXPECT_THAT(HeightsOf(fonts), ElementsAre(20, 22, 18, 14));
    EXPECT_EQ(fonts.GetFont(kFontSmall, kFontUnderline), Font::Get({18, true, true, FontQuality::ClearType}));
    // These codes give a plain font of the interface height, untouched by bold and ClearType.
    EXPECT_EQ(fonts.GetFont(7, 4), Font::Get({.height = 14}));
}
