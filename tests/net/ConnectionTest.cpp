/*
 * Checks how requests find their way through the device's connection settings: which proxy is
 * chosen, what happens when a connection does not come up, and how a request falls back between
 * proxy, gateway and server. A test writes the settings with Configure, may choose a destination,
 * and then asks g_ConnMgr or sends a request with Fetch. The order matters, as a connection that
 * is up outlasts a new Configure until a destination is chosen.
 */
#include "net/ConnMgr.h"
#include "net/HttpTest.h"

using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;

namespace {

constexpr std::string_view kWapId = "{7022E968-5A97-4051-BC1C-C578E2FBA5D9}";

GUID WapDestination()
{
    // The letters differ in case from those of kWapId, which the settings use, so a match must not
    // depend on case.
    return CLSIDFromString(u"{7022e968-5a97-4051-bc1c-c578e2fba5d9}").value();
}

class ConnectionTest : public HttpTest {
protected:
    static void Choose(GUID destination)
    {
        // `destination` is a copy because SetConnDestination can set its argument to null. Without
        // verification, an id that no connection lists is accepted too.
        ASSERT_TRUE(SetConnDestination(destination, VerifyDestination::No));
    }
};

} // namespace

TEST_F(ConnectionTest, ChoosesTheProxy)
{
    const std::string wap = Format("[connection WAP]\ndestination = %s\n", kWapId);
    const std::string internet = "[connection Internet]\nproxy = p:8080\n";
    const std::string provider =
        Format("[registry Comm\\ConnMgr\\Providers\\{EF097F4C-DC4B-4c98-8FF6-AEF805DC0E8E}\\HTTP]\n"
               "Type = dword:1\nSrcId = %s\nProxy = registry:81\n",
               kWapId);
    // With no destination chosen, the access point has no say: cmwap leaves p:8080. With one
    // chosen, it comes before the connection's own proxy: CMWAP gives first:81 in spite of `proxy
    // = p`, and cmnet gives no proxy at all. A disabled connection passes the choice on to the
    // next with the same destination.
    const struct {
        std::string device;
        bool chosen;
        std::optional<std::string> proxy;
    } cases[] = {
        {"", false, {}},
        {internet, false, "p:8080"},
        {internet + "access_point = cmwap", false, "p:8080"},
        {internet + "[registry System\\State\\Connections\\Desktop]\nCount = dword:1", false, {}},
        {internet + "[registry System\\State\\Hardware]\nCradled = dword:1", false, {}},
        {internet + "[registry System\\State\\Hardware]\nWifi = dword:21", false, {}},
        {internet + "[registry System\\State\\Hardware]\nWifi = dword:5", false, "p:8080"},
        {internet + wap + "url_prefix = http://www.example.\nproxy = mapped", false, "mapped"},
        {wap + "access_point = CMWAP\nproxy = p", true, "first:81"},
        {wap + "access_point = uiwap", true, "second"},
        {wap + "access_point = cmnet\nproxy = p", true, {}},
        {wap + "access_point = other\nproxy = p\nstatus = shared", true, "p"},
        {wap + "access_point = uiwap\nenabled = 0\n[connection Next]" + wap.substr(wap.find('\n')) +
             "access_point = cmwap",
         true, "first:81"},
        {internet + wap, true, {}},
        {provider + wap, true, "registry:81"},
    };
    for (const auto& [device, chosen, proxy] : cases) {
        Configure("[network]\ncmwap_gateway = first:81\nuiwap_gateway = second\n" + device);
        Choose(chosen ? WapDestination() : GUID{});
        ASSERT_EQ(g_ConnMgr.EnsureNetwork(), NetResult::Success) << device;
        EXPECT_EQ(g_ConnMgr.ChooseProxy(), proxy) << device;
    }
}

TEST_F(ConnectionTest, AConnectionThatDoesNotComeUpFailsTheRequest)
{
    ScriptedServer server(Answers{HttpAnswer("")});
    for (const char* status : {"failed", "cancelled", "no-path", "phone-off", "disconnected"}) {
        Configure(Format("[connection Internet]\nstatus = %s", status));
        EXPECT_EQ(Fetch(server.Url()), NetResult::Failed);
        // One code, not the 2 and FFFF of a cancel, which would have a blank between them.
        EXPECT_EQ(target.Codes(), "2FFFF");
    }

    Choose(WapDestination());
    EXPECT_EQ(Fetch(server.Url()), NetResult::Failed);

    Configure("[connection Internet]\nstatus = waiting");
    Choose({});
    EXPECT_EQ(g_ConnMgr.EnsureNetwork(Milliseconds(10)), NetResult::Failed);
}

TEST_F(ConnectionTest, AConnectionThatIsUpServesEveryRequestUntilADestinationIsChosen)
{
    Configure("[connection Internet]\nproxy = p:8080");
    ASSERT_EQ(g_ConnMgr.EnsureNetwork(), NetResult::Success);

    // From here on, asking the device for a connection would fail.
    Configure("[connection Internet]\nstatus = failed");
    EXPECT_EQ(g_ConnMgr.EnsureNetwork(), NetResult::Success);
    EXPECT_EQ(g_ConnMgr.ChooseProxy(), "p:8080");

    // Even choosing no destination again drops the connection that is up, so the next call asks
    // the device and fails.
    Choose({});
    EXPECT_EQ(g_ConnMgr.EnsureNetwork(), NetResult::Failed);
}

TEST_F(ConnectionTest, ARefusedRequestTriesTheGatewayAndKeepsIt)
{
    ScriptedServer gateway(Answers{HttpAnswer("")});
    const LoopbackPort closed;
    Configure("[network]\ncmwap_gateway = " + gateway.Address());

    EXPECT_EQ(Fetch(closed.Url("/1")), NetResult::Success);
    EXPECT_EQ(Fetch(u"http://far.test/2"), NetResult::Success);

    // With a chosen destination there is no fallback.
    Choose(kInternetDestination);
    EXPECT_EQ(Fetch(closed.Url("/3")), NetResult::Failed);
    // Request 1 was refused by its server and went on to the gateway; request 2 used the gateway
    // that was kept, with its whole address in the request line. Request 3 never got here.
    EXPECT_THAT(gateway.Requests(), ElementsAre(StartsWith("GET /1 "), StartsWith("GET http://far.test/2 ")));
}

TEST_F(ConnectionTest, ARefusedGatewayLeadsToTheServerAndThenToFailure)
{
    ScriptedServer server(Answers{HttpAnswer("")});
    const LoopbackPort closed;
    Configure(Format("[network]\ncmwap_gateway = %s\n[connection A]\nproxy = %s", closed.Address(),
                     closed.Address()));

    EXPECT_EQ(Fetch(server.Url()), NetResult::Success);
    // The refused proxy has been dropped, so the next request has only a refusing server and a
    // refusing gateway left.
    EXPECT_EQ(g_ConnMgr.ChooseProxy(), std::nullopt);
    EXPECT_EQ(Fetch(closed.Url()), NetResult::Failed);
    EXPECT_EQ(target.Codes(), "2FFFF");
}

TEST_F(ConnectionTest, LocalNamesAndTheContentServerNeedNoNameService)
{
    ScriptedServer server(Answers{HttpAnswer("")});
    Configure("[portal]\ncontent = content.test\n[network]\ncontent_address = 127.0.0.1");
    for (const char* host : {"wap.LocalHost", "CONTENT.test", "notlocalhost"})
        Fetch(Format(u"http://%s:%d/", host, server.Port()));
    // The two are wap.LocalHost and CONTENT.test, matched without regard to case. notlocalhost has
    // no dot before the local name, so it fails, and as the last one it gives the code.
    EXPECT_THAT(server.Requests(), SizeIs(2));
    EXPECT_EQ(target.Codes(), "2FFFF");
}

TEST_F(ConnectionTest, OnlyAListedDestinationPassesVerification)
{
    EXPECT_THAT(EnumConnDestinations().value(), SizeIs(0));
    Configure(Format("[connection 移动梦网]\ndestination = %s", kWapId));
    const auto destinations = EnumConnDestinations().value();
    EXPECT_EQ(destinations.back().name, u"移动梦网");

    GUID guid = WapDestination();
    EXPECT_TRUE(SetConnDestination(guid, VerifyDestination::Yes));
    EXPECT_TRUE(g_ConnMgr.HasChosenDestination());

    ++guid.bytes[0];
    EXPECT_FALSE(SetConnDestination(guid, VerifyDestination::Yes));
    // A refused id is set to null in the caller's variable, and the choice made before is lost
    // with it.
    EXPECT_TRUE(guid.IsNull());
    EXPECT_FALSE(g_ConnMgr.HasChosenDestination());
}
