#include "foundation/IniFile.h"

#include "foundation/ByteWriter.h"
#include "platform/kernel/CodePage.h"
#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"

#include <random>

#include <gmock/gmock.h>

namespace {

std::string Utf16Le(std::u16string_view text)
{
    ByteWriter writer;
    writer.Utf16(text);
    return std::string(AsText(writer.View()));
}

class IniFile : public testing::Test {
protected:
    IniFile() { SelectIniFile(u"Setting.ini"); }
    void Given(std::u16string_view text) { m_device.WriteAppFile("Data/Setting.ini", Utf16Le(text)); }
    std::string Stored() const { return m_device.ReadAppFile("Data/Setting.ini"); }

    TestDevice m_device;
};

} // namespace

TEST_F(IniFile, ANewKeyStandsFirstInItsSection)
{
    EXPECT_EQ(ReadIniValue(u"OP_VIEW", u"SKIN_STYLE", u"none"), u"none");
    ASSERT_TRUE(WriteIniValue(u"OP_VIEW", u"CONTENT_FONT_SIZE", u"18"));
    ASSERT_TRUE(WriteIniValue(u"OP_VIEW", u"SKIN_STYLE", u"蓝"));
    EXPECT_EQ(Stored().substr(0, 4), std::string("\x5B\0\x4F\0", 4));
    EXPECT_EQ(Stored(), Utf16Le(u"[OP_VIEW]\r\nSKIN_STYLE=蓝\r\nCONTENT_FONT_SIZE=18\r\n"));
}

TEST_F(IniFile, AKeyBelongsToItsSectionOnly)
{
    Given(u"[A]\r\nskin=[x]\r\nempty=\r\nk=1\r\n[B] \r\nk=2\r\n[C]\r\nlast=3");
    EXPECT_EQ(ReadIniValue(u"A", u"k"), u"1");
    EXPECT_EQ(ReadIniValue(u"A", u"empty", u"default"), u"");
    EXPECT_EQ(ReadIniValue(u"A", u"last", u"default"), u"default");
    EXPECT_EQ(ReadIniValue(u"a", u"k", u"default"), u"default");
    EXPECT_EQ(ReadIniValue(u"C", u"last"), u"3");

    ASSERT_TRUE(WriteIniValue(u"A", u"k", u"10"));
    ASSERT_TRUE(WriteIniValue(u"B", u"k", u"20"));
    EXPECT_EQ(
        Stored(),
        Utf16Le(u"[A]\r\nskin=[x]\r\nempty=\r\nk=10\r\n[B] \r\nk=2\r\n[C]\r\nlast=3\r\n[B]\r\nk=20\r\n"));
}

TEST_F(IniFile, AHeaderAtTheEndOfAValueIsNoSection)
{
    Given(u"[A]\r\nskin=[B]\r\nk=1\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(ReadIniValue(u"B", u"k"), u"2");

    ASSERT_TRUE(WriteIniValue(u"B", u"j", u"3"));
    EXPECT_EQ(Stored(), Utf16Le(u"[A]\r\nskin=[B]\r\nk=1\r\n[B]\r\nj=3\r\nk=2\r\n"));
}

TEST_F(IniFile, AFailedWriteLeavesTheOldSettings)
{
    Given(u"[A]\r\nk=1\r\n");
    EXPECT_FALSE(WriteIniValue(u"A", u"k", u""));
    EXPECT_FALSE(WriteIniValue(u"A", u"k", u"x\r\n[OP_NET]\r\nTEMP_IP=h"));
    {
        const FileSizeLimit full(4);
        EXPECT_FALSE(WriteIniValue(u"A", u"k", u"2"));
    }
    EXPECT_EQ(Stored(), Utf16Le(u"[A]\r\nk=1\r\n"));
}

TEST_F(IniFile, AByteOrderMarkIsReadPastAndNotWritten)
{
    Given(u"\uFEFF[OP_NET]\r\nTEMP_IP=portal.test:81\r\n");
    EXPECT_EQ(ReadIniValue(u"OP_NET", u"TEMP_IP"), u"portal.test:81");

    ASSERT_TRUE(WriteIniValue(u"OP_NET", u"TEMP_IP", u"other.test"));
    EXPECT_EQ(Stored(), Utf16Le(u"[OP_NET]\r\nTEMP_IP=other.test\r\n"));

    Given(u"\uFEFF");
    ASSERT_TRUE(WriteIniValue(u"OP_NET", u"TEMP_IP", u"h"));
    EXPECT_EQ(Stored(), Utf16Le(u"[OP_NET]\r\nTEMP_IP=h\r\n"));
}

TEST_F(IniFile, AFileInUtf8IsReadAsSuchAndWrittenBackWholeInUtf16)
{
    const std::string utf8 = "[OP_VIEW]\r\nSKIN_STYLE=蓝\r\n[OP_NET]\nTEMP_IP=portal.test:81\n";
    for (const std::string& file : {"\xEF\xBB\xBF" + utf8, utf8}) {
        m_device.WriteAppFile("Data/Setting.ini", file);
        EXPECT_EQ(ReadIniValue(u"OP_VIEW", u"SKIN_STYLE"), u"蓝");
        EXPECT_EQ(ReadIniValue(u"OP_NET", u"TEMP_IP"), u"portal.test:81");

        ASSERT_TRUE(WriteIniValue(u"OP_NET", u"NET_ID", u"x"));
        EXPECT_EQ(
            Stored(),
            Utf16Le(u"[OP_VIEW]\r\nSKIN_STYLE=蓝\r\n[OP_NET]\r\nNET_ID=x\r\nTEMP_IP=portal.test:81\r\n"));
    }
}

TEST_F(IniFile, AFileInTheCodePageIsReadAsSuchAndWrittenBackWholeInUtf16)
{
    const std::u16string text =
        u"[OP_NET]\r\nTEMP_IP=127.0.0.1:81\r\n[OP_VIEW]\nSKIN_STYLE=蓝天\nMY_KEY=我的\n";
    m_device.WriteAppFile("Data/Setting.ini", WideToAnsi(text));
    EXPECT_EQ(ReadIniValue(u"OP_NET", u"TEMP_IP"), u"127.0.0.1:81");
    EXPECT_EQ(ReadIniValue(u"OP_VIEW", u"SKIN_STYLE"), u"蓝天");

    ASSERT_TRUE(WriteIniValue(u"OP_VIEW", u"VIEW_ID", u"1"));
    EXPECT_EQ(Stored(),
              Utf16Le(u"[OP_NET]\r\nTEMP_IP=127.0.0.1:81\r\n[OP_VIEW]\r\nVIEW_ID=1\r\nSKIN_STYLE=蓝天\r\n"
                      u"MY_KEY=我的\r\n"));
}

TEST_F(IniFile, AFileThatHoldsNoSettingsIsKeptByteForByte)
{
    std::string bigEndian = "\xFE\xFF";
    for (const char16_t unit : std::u16string_view(u"[OP_NET]\r\nTEMP_IP=h\r\n"))
        bigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    std::mt19937 random(7);
    std::string noise;
    for (int byte = 0; byte < 600; ++byte)
        noise += static_cast<char>(random());
    for (const std::string& file : {bigEndian, noise, std::string("\xC0\x80"), std::string("\x81\x30")}) {
        m_device.WriteAppFile("Data/Setting.ini", file);
        EXPECT_EQ(ReadIniValue(u"OP_NET", u"TEMP_IP", u"none"), u"none");
        EXPECT_FALSE(WriteIniValue(u"OP_NET", u"TEMP_IP", u"other"));
        EXPECT_EQ(Stored(), file);
    }
}

TEST_F(IniFile, WhatTheProgramWritesItReadsAgain)
{
    // A skin's name may hold a character that its own encoding lacked, or one that no text file holds: the
    // first is kept as it is, the second is refused, and the file stays readable either way.
    ASSERT_TRUE(WriteIniValue(u"OP_VIEW", u"VIEW_ID", u"1"));
    EXPECT_TRUE(WriteIniValue(u"OP_VIEW", u"SKIN_STYLE", u"蓝\uFFFD"));
    EXPECT_FALSE(WriteIniValue(u"OP_VIEW", u"SKIN_STYLE", u"蓝\x01"));
    EXPECT_FALSE(WriteIniValueLater(u"OP_VIEW", u"SKIN_STYLE", u"蓝\x1B"));
    EXPECT_EQ(ReadIniValue(u"OP_VIEW", u"SKIN_STYLE"), u"蓝\uFFFD");
    EXPECT_EQ(ReadIniValue(u"OP_VIEW", u"VIEW_ID"), u"1");
    EXPECT_TRUE(WriteIniValue(u"OP_VIEW", u"VIEW_ID", u"2"));
    EXPECT_EQ(Stored(), Utf16Le(u"[OP_VIEW]\r\nSKIN_STYLE=蓝\uFFFD\r\nVIEW_ID=2\r\n"));
}
