#include "foundation/Options.h"

#include "support/TestDevice.h"

#include <gmock/gmock.h>

TEST(Options, DefaultsFollowTheUnitAndSpareTheDisplayState)
{
    const TestDevice device(DeviceKind::TouchVga);
    ZQCOptions& options = ZQCOptions::GetInstance();
    options.m_nDefaultFontSize = 28;
    options.m_bFullScreen = false;
    options.m_strSkin = u"蓝";

    options.SetDefaults();
    EXPECT_EQ(options.m_nFontSize, 28);
    EXPECT_EQ(options.m_nLineSpace, 20);
    EXPECT_EQ(options.m_nParaSpace, 4);
    EXPECT_EQ(options.m_strSkin, u"");
    EXPECT_FALSE(options.m_bFullScreen);

    ZQCOptions::DestroyInstance();
    EXPECT_TRUE(ZQCOptions::GetInstance().m_bFullScreen);
}
