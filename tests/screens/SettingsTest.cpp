/*
 * Checks the settings from file to memory and back: what LoadSettings puts into ZQCOptions and the
 * globals, what SaveSettings writes byte for byte, and what ClearAllData removes or keeps. The
 * file is INI text in UTF-16, low byte first and without a byte order mark, which is why the tests
 * spell it with Utf16.
 */
#include "screens/stores/Settings.h"

#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "screens/StoreFiles.h"
#include "screens/stores/History.h"
#include "screens/stores/UserInfo.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace {

using SettingsTest = UiTest;

TEST_F(SettingsTest, TheFirstStartMakesTheIdAndNothingElse)
{
    LoadSettings();
    const std::u16string id = g_strViewId;
    EXPECT_THAT(Format("%s", id), testing::MatchesRegex("[0-9]{10}"));
    // The whole file is compared, so a first start must not write out the defaults along with the
    // id.
    EXPECT_EQ(device.ReadAppFile("Data/Setting.ini"), Utf16(u"[OP_VIEW]\r\nVIEW_ID=" + id + u"\r\n"));
    EXPECT_TRUE(ZQCOptions::GetInstance().m_bDownImage);

    // The second load finds VIEW_ID in the file and must keep it instead of making another.
    LoadSettings();
    EXPECT_EQ(g_strViewId, id);
}

TEST_F(SettingsTest, StoredValuesReplaceTheDefaults)
{
    // Mixes usable values with odd ones: a word and an empty value where a switch is expected, a
    // huge line space, and a destination that the device does not have.
    device.WriteAppFile(
        "Data/Setting.ini",
        Utf16(u"[OP_NET]\r\nNET_ID={11111111-2222-3333-4444-555555555555}\r\n"
              u"[OP_VIEW]\r\nCONTENT_FONT_SIZE=200\r\nVIEW_DOWN_IMAGE=no\r\nCONTENT_BLOCK_MODE=\r\n"
              u"CONTENT_LINE_SPACE=2000000000\r\n"
              u"SKIN_STYLE=夜\r\nVIEW_ID=x\r\n[OP_BROWSER]\r\nBROWSER_USER_SAVE=2\r\n"));
    device.WriteAppFile("Data/Channel.ini", Utf16(u"[OP_VIEW]\r\nVIEW_SRC=shop\r\n"));
    LoadSettings();

    const ZQCOptions& options = ZQCOptions::GetInstance();
    EXPECT_EQ(options.m_nFontSize, 200);
    // 2000000000 is cut to 1000, while the font size of 200 above is taken as it stands.
    EXPECT_EQ(options.m_nLineSpace, 1000);
    EXPECT_FALSE(options.m_bDownImage);
    // An empty value leaves the default, true; the word "no" for VIEW_DOWN_IMAGE reads as false.
    EXPECT_TRUE(options.m_bBlockMode);
    EXPECT_EQ(options.m_nUserSave, UserSavePolicy::Always);
    EXPECT_EQ(options.m_strSkin, u"夜");
    EXPECT_EQ(g_strViewId, u"x");
    EXPECT_EQ(g_strViewSrc, u"shop");
    EXPECT_TRUE(g_guidNetDest.IsNull()) << "no such destination is registered";
}

TEST_F(SettingsTest, SavingWritesEveryKeyButTheSkin)
{
    ZQCOptions& options = ZQCOptions::GetInstance();
    options.m_nFontSize = 18;
    options.m_bFontBold = true;
    options.m_strSkin = u"夜";
    EXPECT_TRUE(SaveSettings());

    // An exact comparison fixes the order of sections and keys as well. A missing access point is
    // written as a GUID of zeros, not left out, and the changed skin must not appear.
    EXPECT_EQ(device.ReadAppFile("Data/Setting.ini"),
              Utf16(u"[OP_NET]\r\nNET_ID={00000000-0000-0000-0000-000000000000}\r\n"
                    u"[OP_VIEW]\r\nCONTENT_SELECT_MODE=0\r\nCONTENT_BLOCK_MODE=1\r\nCONTENT_LINK_STATUS=1\r\n"
                    u"CONTENT_LINE_SPACE=10\r\nCONTENT_FONT_CLEARTYPE=0\r\nCONTENT_FONT_BOLD=1\r\n"
                    u"CONTENT_FONT_SIZE=18\r\nVIEW_DOWN_IMAGE=1\r\n"
                    u"[OP_BROWSER]\r\nBROWSER_USER_SAVE=1\r\nBROWSER_HISTORY=1\r\n"
                    u"[OP_PRE_READ]\r\nPRE_READ_IMAGE_CACHE=1\r\nPRE_READ_ENABLE=0\r\n"));
}

TEST_F(SettingsTest, ClearingAllDataLogsOutAndSparesWhatTheUserMade)
{
    const std::string cleared[] = {"Data/WebCookies.dat", "Data/History.dat",  "Data/UserInfo.dat",
                                   "Data/Site.dat",       "Data/tabinfo.gbza", "Cache/cache.dat"};
    const std::string spared[] = {"Data/Setting.ini", "Data/BookMark.dat", "Data/Clipboard.dat",
                                  "Data/fav.dat"};
    for (const std::string& name : cleared)
        device.WriteAppFile(name, "x");
    for (const std::string& name : spared)
        device.WriteAppFile(name, "x");
    // Fills the live stores too. Clearing only the files would not do, because a store still
    // holding its records could write them back later.
    ZQCHistory::GetInstance().Add(u"a", u"http://a");
    ZQCUserInfo::GetInstance().SetLogin(u"a", u"user", u"password");
    ZQCPageElement login(ElementId::Param);
    login.NewAttr(AttrId::Id, static_cast<int>(ParamId::Login)).NewAttr(AttrId::Value, u"1");
    ZQCInlinePageMgr::GetInstance().AddLogin(login);
    // Without this check the last expectation could pass merely because the login was never taken.
    ASSERT_TRUE(ZQCInlinePageMgr::GetInstance().IsLoggedIn());

    ClearAllData();
    for (const std::string& name : cleared)
        EXPECT_FALSE(exists(device.AppPath(name))) << name;
    for (const std::string& name : spared)
        EXPECT_EQ(device.ReadAppFile(name), "x") << name;
    EXPECT_EQ(ZQCHistory::GetInstance().GetCount(), 0);
    EXPECT_FALSE(ZQCUserInfo::GetInstance().GetLogin(u"a"));
    EXPECT_FALSE(ZQCInlinePageMgr::GetInstance().IsLoggedIn());
}

} // namespace
