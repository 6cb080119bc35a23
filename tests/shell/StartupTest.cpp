/*
 * Checks that a TEMP_IP entry in Setting.ini redirects the content addresses, and the key hashed
 * from one of them, once ApplyServerOverrides has run.
 */
#include "shell/Startup.h"

#include "foundation/GlobalStrings.h"
#include "foundation/IniFile.h"
#include "foundation/Md5.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

TEST(Startup, TempIpMovesTheContentAddressesButNeitherMusicNorTranscoding)
{
    const TestDevice device;
    // Copies taken before the override runs, so the last two expectations compare with the
    // addresses as they stood.
    const std::u16string music = g_strSearchUrls[kMusicSearch];
    const std::u16string transcoding = g_strParseUrl.Get();
    SelectIniFile(u"Setting.ini");
    WriteIniValue(u"OP_NET", u"TEMP_IP", u"test.example:81");

    ApplyServerOverrides();

    EXPECT_EQ(g_strSearchUrls[0], u"http://test.example:81/sweb.gbza?word=");
    EXPECT_EQ(g_strTabInfoKey, Md5HexW(u"http://test.example:81/tabinfo.gbza"));
    EXPECT_EQ(g_strSearchUrls[kMusicSearch], music);
    EXPECT_EQ(g_strParseUrl.Get(), transcoding);
}
