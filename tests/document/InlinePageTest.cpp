/*
 * Tests how a login reply becomes cookies, an automatic login address and inline pages, and how
 * blocks on a page hear of changes. The fixture parses one reply before each test, so a test
 * starts logged in with an account page. Notices are sent as window messages and wait until
 * TakeNotices runs the display; what happens between a change and that call is part of several
 * tests.
 */
#include "document/WritePage.h"
#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/GlobalStrings.h"
#include "layout/Block.h"
#include "net/cookies/CookieMgr.h"
#include "support/UiTest.h"
#include "ui/Messages.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The id is written as a number and the value as text, so even a flag such as the login state is
// the text 1 or 0.
ZQCPageElement Param(ParamId id, std::u16string_view value)
{
    return ZQCPageElement(ElementId::Param)
        .NewAttr(AttrId::Id, static_cast<int>(id))
        .NewAttr(AttrId::Value, value);
}

ZQCPageElement Data(int type, std::u16string_view text)
{
    ZQCPageElement data(ElementId::Data);
    data.NewAttr(AttrId::CType, u"account").NewAttr(AttrId::Type, type).AddChild(ElementId::Txt, text);
    return data;
}

// Mixes good records with ones that must be passed over: a cookie without a name and data without
// a type. The spaces around token must be trimmed, and the account data of type 1 must give way to
// the later type 2.
Bytes LoginReply()
{
    ZQCPageElement root;
    root.AddChild(ElementId::Base).NewAttr(AttrId::Host, u"portal.cn");
    root.AddChild(Param(ParamId::Login, u"1"));
    root.AddChild(Param(ParamId::AutoLogin, u"http://portal.cn:8080/again"));
    root.AddChild(ElementId::Cookie).NewAttr(AttrId::Name, u"sid").NewAttr(AttrId::Value, u" token ");
    root.AddChild(ElementId::Cookie).NewAttr(AttrId::Value, u"nameless");
    root.AddChild(ElementId::Cookie).NewAttr(AttrId::Name, u"u").NewAttr(AttrId::Value, u"me");
    root.AddChild(ElementId::Data).NewAttr(AttrId::CType, u"typeless");
    root.AddChild(Data(0, u"guest"));
    root.AddChild(Data(1, u"replaced"));
    root.AddChild(Data(2, u"member"));
    return WritePage(root);
}

// A missing tree gets a text of its own, so a comparison fails with a readable message instead of
// a null access.
std::u16string TextOf(const InlineTree& tree)
{
    return tree ? tree->GetChildren().at(0).GetContentText() : u"no tree";
}

class InlinePages : public UiTest {
protected:
    InlinePages()
    {
        // Reads the text when the message is handled, not when it is sent, so a notice shows the
        // tree that the hook holds at that moment.
        page->hook = [this](UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_INLINEPAGECHANGED)
                m_notices.push_back(TextOf(FromParam<ZQCInlineHook>(wParam)->m_pTree));
            return 0;
        };
        Logins().ParseLogin(LoginReply());
    }

    // The manager is a single instance, so without this the login of one test would reach the
    // next.
    ~InlinePages() override { ZQCInlinePageMgr::DestroyInstance(); }

    static ZQCInlinePageMgr& Logins() { return ZQCInlinePageMgr::GetInstance(); }
    static ZQCInlinePage& Account() { return *Logins().FindPage(u"account"); }

    // Plays the next run of the program: what is known afterwards comes from the stored package
    // and not from memory.
    static void Restart()
    {
        ZQCInlinePageMgr::DestroyInstance();
        Logins().LoadLoginPkg();
    }

    // Hooking the same hook twice must be refused, or the block would hear of one change twice.
    // The local shared pointer ends with this function, and from then on the block keeps the hook
    // alive.
    std::unique_ptr<ZQCBlock> HookBlock(ZQCInlinePage& inlinePage)
    {
        auto block = std::make_unique<ZQCBlock>();
        const auto hook = std::make_shared<ZQCInlineHook>(*page, nullptr, -1, *block);
        EXPECT_TRUE(inlinePage.Hook(*hook));
        EXPECT_FALSE(inlinePage.Hook(*hook));
        block->SetInlineHook(hook);
        return block;
    }

    /// The texts of the trees that the view was told to show.
    std::vector<std::u16string> TakeNotices()
    {
        display.Run();
        return std::exchange(m_notices, {});
    }

private:
    std::vector<std::u16string> m_notices;
};

TEST_F(InlinePages, ALoginReachesItsHostAndTheNextRun)
{
    EXPECT_EQ(GetCookieForUrl(u"http://portal.cn/"), u"sid=token;u=me");
    // With the cookies deleted and the manager rebuilt, the checks below can pass just through the
    // stored package.
    ZQCCookieMgr::GetInstance().DeleteAll();
    Restart();

    EXPECT_TRUE(Logins().IsLoggedIn());
    EXPECT_EQ(Logins().GetAutoLoginAddress(), u"http://portal.cn:8080/again");
    EXPECT_EQ(Logins().SetHostCookies(), u"sid=token;u=me");
    EXPECT_EQ(GetCookieForUrl(u"http://portal.cn/"), u"") << "the package names no host";
    EXPECT_EQ(TextOf(Account().GetInlinePage(true)), u"guest");
    EXPECT_EQ(TextOf(Account().GetInlinePage(false)), u"member");
    EXPECT_FALSE(Logins().FindPage(u"typeless"));
}

TEST_F(InlinePages, LoggingOutLeavesNoSecretBehind)
{
    Logins().Logout();
    Restart();
    EXPECT_FALSE(Logins().IsLoggedIn());
    EXPECT_THAT(device.ReadAppFile("Data/login.pkg"),
                testing::AllOf(testing::HasSubstr("account"), testing::Not(testing::HasSubstr("token")),
                               testing::Not(testing::HasSubstr("again"))));
}

TEST_F(InlinePages, DamagedLoginDataLogsOutAndKeepsThePages)
{
    // One missing byte spoils the whole reply. The login from the fixture must go too, rather than
    // stay in force beside a reply that could not be read.
    Bytes reply = LoginReply();
    reply.pop_back();
    Logins().ParseLogin(reply);
    EXPECT_FALSE(Logins().IsLoggedIn());
    EXPECT_EQ(Logins().SetHostCookies(), u"");
    EXPECT_TRUE(Logins().FindPage(u"account"));
}

TEST_F(InlinePages, OnlyTheLoginOfAnotherServerIsDropped)
{
    // The host in the reply is portal.cn. A port or a different case in the server's name still
    // matches it, while other.cn does not.
    for (const auto& [server, isKept] :
         {std::pair{u"portal.cn:8080", true}, {u"Portal.cn", true}, {u"other.cn", false}}) {
        g_strTempIp = server;
        Logins().ParseLogin(LoginReply());
        EXPECT_EQ(Logins().IsLoggedIn(), isKept);
        EXPECT_EQ(Logins().GetAutoLoginAddress().empty(), !isKept);
    }
    // This is a global, so a value left here would change how later tests parse their logins.
    g_strTempIp.clear();
}

TEST_F(InlinePages, ABlockHearsOfEachChangeOnce)
{
    const auto block = HookBlock(Account());
    // Nothing has changed since the hook was set, so this call must send nothing.
    Logins().OnPageChanged();
    EXPECT_THAT(TakeNotices(), IsEmpty());

    Logins().Logout();
    Logins().Logout();
    EXPECT_THAT(TakeNotices(), ElementsAre(u"guest"));

    // However fast the changes come, the last one is heard.
    for (const auto* flag : {u"1", u"0", u"1"}) {
        Logins().AddLogin(Param(ParamId::Login, flag));
        Logins().OnPageChanged();
    }
    // The state goes from guest to member, guest and member again, which makes three notices. They
    // are handled after the last change, so all three show member.
    EXPECT_THAT(TakeNotices(), ElementsAre(u"member", u"member", u"member"));
}

// Unlike the account page, which stays quiet while its tree is the same, the history reports two
// equal calls as two notices.
TEST_F(InlinePages, TheHistoryTellsItsBlocksEveryTime)
{
    const auto block = HookBlock(g_ThisHistoryPage);
    g_ThisHistoryPage.OnPageChanged(true);
    g_ThisHistoryPage.OnPageChanged(true);
    EXPECT_EQ(TakeNotices().size(), 2U);
}

TEST_F(InlinePages, ANoticeOnItsWayFollowsNothingThatIsGone)
{
    auto block = HookBlock(Account());
    const auto survivor = HookBlock(Account());
    Logins().Logout();
    // Both blocks have a notice waiting here. The one for the destroyed block must be dropped, and
    // the survivor still shows guest, the tree it was told of, although newer data have come in
    // since.
    block.reset();
    Logins().AddInlineData(Data(0, u"newer"));
    EXPECT_THAT(TakeNotices(), ElementsAre(u"guest"));

    Logins().AddLogin(Param(ParamId::Login, u"1"));
    Logins().OnPageChanged();
    // The manager goes while a notice is waiting, and the display then has nothing to deliver.
    ZQCInlinePageMgr::DestroyInstance();
    EXPECT_THAT(TakeNotices(), IsEmpty());
}

} // namespace
