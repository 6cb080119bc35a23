/*
 * Exercises the XML log of bytes sent and received per day, and the way it is brought up to date
 * when the network ends. The earlier tests drive a ZQCXmlDoc by hand; the later ones write the
 * file, let ZQCWinSock objects come and go around changes to the global counters, and compare the
 * file's whole text. The last test covers the parsing and node lookup underneath.
 */
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Time.h"
#include "net/Traffic.h"
#include "net/WinSock.h"
#include "net/XmlDoc.h"
#include "support/TestDevice.h"
#include "support/UnreadableFile.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kDeclaration = "<?xml version='1.0' encoding='utf-8'?>";

// Takes the counts as text, so that a test can also write ones that are empty or malformed.
std::string Day(std::string_view key, std::string_view sent, std::string_view received)
{
    return Format(R"(<date value="%s"><sent>%s</sent><recv>%s</recv></date>)", key, sent, received);
}

std::string Log(std::string_view days)
{
    return Format("%s<flowlog>%s</flowlog>", kDeclaration, days);
}

class TrafficLogTest : public testing::Test {
protected:
    void Load(std::string_view content)
    {
        device.WriteAppFile("Data/flowlog.xml", content);
        log.Load(GetDataPath(u"flowlog.xml"));
    }

    std::string File() const { return device.ReadAppFile("Data/flowlog.xml"); }

    TestDevice device;
    ZQCXmlDoc log;
};

} // namespace

TEST_F(TrafficLogTest, ADamagedLogStartsAnewAndDaysAddUp)
{
    // The unfinished tag does not parse, so the days below go into an empty log.
    Load("<flowlog><date");
    EXPECT_TRUE(log.AddDay("20100322", {1200, 34000}));
    // 5000000000 does not fit into 32 bits, so the counts need 64 on the way in and out.
    EXPECT_TRUE(log.AddDay("20100321", {1, 5000000000}));
    // Joins the existing entry, 1200 + 800 = 2000, which keeps its place ahead of 20100321: days
    // stand in the order they were first added.
    EXPECT_TRUE(log.AddDay("20100322", {800, 0}));
    EXPECT_FALSE(log.AddDay("2010032", {1, 1}));
    EXPECT_TRUE(log.Save(u"\\elsewhere.xml"));
    EXPECT_EQ(File(), Log(Day("20100322", "2000", "34000") + Day("20100321", "1", "5000000000")));
}

TEST_F(TrafficLogTest, SumsARangeOfDays)
{
    Load(Log(Day("20100228", "1", "10") + Day("20100301", " 002abc", "20") + Day("20100315", "4", "") +
             Day("20100401", "8", "80") + R"(<date value="20100310"><sent>99</sent></date>)"));
    // Both ends count: 2 + 4 = 6 sent and 20 + 0 = 20 received. " 002abc" reads as 2 and an empty
    // count as 0, while 20100310, which lacks its recv, adds nothing at all, not even its 99.
    EXPECT_EQ(log.ReadRange("20100301", "20100315"), (ZQCTrafficCounts{6, 20}));
    EXPECT_EQ(log.ReadRange("20100315", ""), (ZQCTrafficCounts{12, 80}));
    // The nine-digit end shuts out no day: 1 + 2 + 4 + 8 = 15. Compared as text it would have cut
    // off 20100315.
    EXPECT_EQ(log.ReadRange("", "201003010"), (ZQCTrafficCounts{15, 110}));
    EXPECT_EQ(log.ReadDay("20100401"), (ZQCTrafficCounts{8, 80}));
    EXPECT_EQ(log.ReadDay("20100402"), ZQCTrafficCounts{});
    // An entry without recv is not completed; the addition is refused.
    EXPECT_FALSE(log.AddDay("20100310", {1, 1}));
}

TEST_F(TrafficLogTest, ARunIsAddedOnceToAnEarlierRunOfTheSameDay)
{
    const ZQCTime now(ZQCTime::GetCurrentTime());
    const std::string today = Format("%04d%02d%02d", now.GetYear(), now.GetMonth(), now.GetDay());
    const std::string past = Day("20100322", "7", "7");
    Load(Log(past + Day(today, "1200", "34000")));

    // The network ends and starts again within the run.
    for (int period = 0; period < 2; ++period) {
        // Two objects overlap but make one network period. If each wrote the log at its end, the
        // 400 bytes would be added twice.
        const ZQCWinSock first;
        const ZQCWinSock second;
        // Holds in the second round too: the figure is what earlier runs logged, without the 400
        // bytes of this run's first period.
        EXPECT_EQ(g_ullTodaySent, 1200);
        EXPECT_EQ(g_ullMonthRecv, 34000);
        g_ullSentBytes += 400;
        g_ullRecvBytes += 1;
    }
    // 1200 + 2 * 400 = 2000 sent and 34000 + 2 * 1 = 34002 received.
    EXPECT_EQ(File(), Log(past + Day(today, "2000", "34002")));
}

TEST_F(TrafficLogTest, ARunThatCarriedNothingLeavesTheLogAlone)
{
    const std::string log = Log(Day("20100322", "7", "7"));
    device.WriteAppFile("Data/flowlog.xml", log);
    {
        const ZQCWinSock network;
    }
    EXPECT_EQ(File(), log);
}

TEST_F(TrafficLogTest, ALogThatCannotBeReadIsNotWrittenOver)
{
    const std::string log = Log(Day("20100322", "7", "7"));
    device.WriteAppFile("Data/flowlog.xml", log);
    {
        // Declared before the network, so it is destroyed after it and the file is still
        // unreadable when the network ends.
        const UnreadableFile unreadable(device.AppPath("Data/flowlog.xml"));
        const ZQCWinSock network;
        // Gives the run something to log; with no traffic the file would stay as it is anyway.
        g_ullSentBytes += 400;
    }
    EXPECT_EQ(File(), log);
}

TEST(XmlDoc, SelectsFromText)
{
    ZQCXmlDoc document;
    // The text is already UTF-16, so the declared encoding must not be applied to it.
    ASSERT_TRUE(
        document.LoadXml(u"<?xml version='1.0' encoding='gb2312'?><skin name='蓝色'><a>text</a></skin>"));
    EXPECT_EQ(document.SelectSingleNode("skin/@name"), u"蓝色");
    EXPECT_EQ(document.SelectSingleNode("skin/a"), u"text");
    EXPECT_EQ(document.SelectSingleNode("skin/@other"), std::nullopt);
    EXPECT_EQ(document.SelectSingleNode("skin["), std::nullopt);
    EXPECT_FALSE(document.LoadXml(u"<skin name='x'>"));

    // Bytes as a file holds them, whatever the declaration says; a NUL ends the text.
    ASSERT_TRUE(document.LoadXml(
        std::string_view("<?xml version='1.0' encoding='gb2312'?><skin name='\xE8\x93\x9D'/>\0<")));
    EXPECT_EQ(document.SelectSingleNode("skin/@name"), u"蓝");
    EXPECT_FALSE(document.LoadXml(std::string_view("<skin name='x'>")));
}
