#include "browser/loading/ServerAddresses.h"

#include "browser/Packages.h"
#include "foundation/GlobalStrings.h"
#include "net/Http.h"
#include "platform/kernel/CodePage.h"
#include "support/ScriptedServer.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

namespace {

class ServerAddressesTest : public testing::Test {
protected:
    ServerAddressesTest()
    {
        g_strParseUrl.Set({});
        g_strTabInfoUrl.Set({});
    }

    NetResult Ask(const ScriptedServer& server)
    {
        g_strConfigHost = Utf8ToWide(server.Address());
        return FetchServerAddresses(http);
    }

    void AddParam(int id, std::u16string_view value)
    {
        reply.AddChild(ElementId::Param).NewAttr(AttrId::Id, id).NewAttr(AttrId::Value, value);
    }

    TestDevice device;
    ZQCHttp http;
    ZQCPageElement reply;
};

TEST_F(ServerAddressesTest, AreAskedForPastAGatewayAndAFailureButOnlyOnce)
{
    AddParam(2, u"http://parse/");
    AddParam(3, u"http://tabs/");
    const ScriptedServer server(
        {HttpAnswer("<wml/>", kWmlType), HttpAnswer(""), HttpAnswer(PackageOf({reply}))});

    EXPECT_EQ(Ask(server), NetResult::Success);
    EXPECT_EQ(Ask(server), NetResult::Success);
    EXPECT_EQ(g_strParseUrl.Get(), u"http://parse/");
    EXPECT_EQ(g_strTabInfoUrl.Get(), u"http://tabs/");
    ASSERT_EQ(server.Requests().size(), 3);
    EXPECT_TRUE(server.Requests()[0].starts_with("GET /bbs-common/mobile.mo?src=&uid=&cnf=qx_"));
}

TEST_F(ServerAddressesTest, AValueBeforeItsIdSetsNothing)
{
    AddParam(2, u"http://parse/");
    reply.AddChild(ElementId::Param).NewAttr(AttrId::Value, u"http://tabs/").NewAttr(AttrId::Id, 3);

    EXPECT_EQ(Ask(ScriptedServer({HttpAnswer(PackageOf({reply}))})), NetResult::Failed);
    EXPECT_EQ(g_strParseUrl.Get(), u"http://parse/");
    EXPECT_EQ(g_strTabInfoUrl.Get(), u"");
}

TEST_F(ServerAddressesTest, AGatewayThatNeverGivesWayIsGivenUp)
{
    const ScriptedServer server({HttpAnswer("<wml/>", kWmlType)});
    EXPECT_EQ(Ask(server), NetResult::Failed);
    EXPECT_EQ(server.Requests().size(), 6);
}

} // namespace
