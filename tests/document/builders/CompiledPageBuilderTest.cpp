/*
 * Builds trees of compiled page elements in memory, runs CompiledPageBuilder over them and checks
 * the controls, forms, cookies, login data and update offer that come out. Leaf, Node, Text and
 * Param make the trees, and the fixture's Build puts them under a root and builds them into the
 * frame. The frame, state, resources and update offer last for one test, so a second Build adds to
 * what the first left unless the test clears it. The server address given to Build decides what a
 * page may claim. Later tests drive the builder by hand in slices, and two small suites read link
 * commands and prompts without a frame.
 */
#include "document/builders/CompiledPageBuilder.h"

#include "BuilderTest.h"
#include "controls/ComboBox.h"
#include "controls/CtrlImage.h"
#include "controls/CtrlRadio.h"
#include "controls/ImageItem.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/FieldEx.h"
#include "document/builders/LinkCommand.h"
#include "document/builders/PromptReader.h"
#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "net/cookies/CookieMgr.h"
#include "platform/kernel/CodePage.h"
#include "screens/stores/History.h"
#include "screens/stores/UserInfo.h"
#include "shell/LableCtrl.h"
#include "shell/menu/MenuBar.h"
#include "ui/Messages.h"
#include "ui/ViewCommand.h"

#include <random>

namespace {

using A = AttrId;
using E = ElementId;
using Attr = ZQCPageAttr;
using Elements = std::vector<ZQCPageElement>;

// The port counts as well as the host: AnotherServerDoesNot uses the same host at another port,
// and its page is treated as a stranger's.
constexpr std::u16string_view kPortal = u"http://127.0.0.1:10000/parse/";
constexpr std::u16string_view kStranger = u"http://www.stranger.cn/page.gbza";

// The element is made as the child of a temporary parent and kept as an object of its own, so it
// stays when the parent goes at the end of the statement.
ZQCPageElement Leaf(ElementId id, std::u16string_view text, const std::vector<Attr>& attrs = {})
{
    ZQCPageElement element = ZQCPageElement().AddChild(id, text);
    for (const Attr& attr : attrs) {
        // The id, not the value that the test wrote, decides whether an attribute is stored as
        // text or as a number.
        if (IsTextAttr(attr.GetId()))
            element.NewAttr(attr.GetId(), attr.GetText());
        else
            element.NewAttr(attr.GetId(), attr.GetInt());
    }
    return element;
}

// The children are taken by value and moved in, so a test that passes a named list still has its
// own and can build it again.
ZQCPageElement Node(ElementId id, const std::vector<Attr>& attrs, Elements children = {})
{
    ZQCPageElement element = Leaf(id, u"", attrs);
    for (ZQCPageElement& child : children)
        element.AddChild(std::move(child));
    return element;
}

ZQCPageElement Text(std::u16string_view text, const std::vector<Attr>& attrs = {})
{
    return Leaf(E::Txt, text, attrs);
}

// The type stays 0 unless a test wants a parameter of the returned kind, which is kept in the
// frame and not acted on.
ZQCPageElement Param(ParamId id, const char16_t* value, int type = 0)
{
    return Node(E::Param, {{A::Id, static_cast<int>(id)}, {A::Value, value}, {A::Type, type}});
}

class CompiledPageBuilderTest : public BuilderTest {
protected:
    // The address goes both to the frame and to the builder's origin, so the two agree. Each call
    // makes a new builder, but state, resources and update outlive it: radio groups and the counts
    // go on from one call to the next. Passing true for nested builds the elements as a saved
    // page.
    BuildOutcome Build(Elements elements, std::u16string_view server = kPortal, bool nested = false)
    {
        frame->SetURL(server);
        return CompiledPageBuilder({*page, state, resources, update, PageOrigin(server), nested})
            .Build(Node(E::Root, {}, std::move(elements)), {frame, nullptr, frame});
    }

    // Scrolling to the end before the forced redraw makes the bottom of a long page go through
    // drawing too, within the test itself and not in some later message.
    void LayOutAndPaint()
    {
        frame->FinishCalc();
        frame->ScrollToBottom();
        ZQCWindowMgr::Redraw(true);
        ZQCWindowMgr::UpdateNow();
    }

    /// A page that claims all there is to claim, for the bank's host.
    static Elements Claims()
    {
        // One list serves both the test that grants these claims and the test that refuses them,
        // so their expectations mirror each other. The cookie value with a blank on each side is
        // read back as 1. In the version text 48 is expected and not 12, and the package text
        // gives the address, three parts and the ready flag.
        return {Node(E::Base, {{A::Scheme, u"http"}, {A::Host, u"bank.cn"}, {A::AppUri, u"http://bank.cn/"}}),
                Node(E::Cookie, {{A::Name, u"a"}, {A::Value, u" 1 "}}),
                Node(E::Cookie, {{A::Name, u"b"}, {A::Value, u"2"}, {A::Domain, u".bank.cn"}}),
                Text(u"某人", {{A::Cmd, u"{replacewithusername}"}}),
                Text(u"链接", {{A::Link, u"x.gbza"}, {A::Host, u"bank.cn"}}),
                Param(ParamId::PageUrl, u"bank.cn"),
                Param(ParamId::UploadUrl, u"http://upload/"),
                Param(ParamId::Login, u"1"),
                Param(ParamId::AutoLogin, u"http://login/"),
                Param(ParamId::NewVersion, u"w0=12;w1=48;"),
                Param(ParamId::UpdatePackage, u"w1=setup.cab|3|1;"),
                Node(E::Data, {{A::CType, u"account"}, {A::Type, 0}})};
    }

    BuildState state;
    PageResources resources;
    UpdateOffer update;
    // This refers to the one shared instance, which is also where the pages built here leave their
    // login data.
    ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();
};

TEST_F(CompiledPageBuilderTest, ThePortalSpeaksForAnyHost)
{
    // The login has to be there before the build, because the text with the user name command is
    // replaced by this name while the page is built.
    ZQCUserInfo::GetInstance().SetLogin(u"bank.cn", u"小塔", u"secret");
    Build(Claims());

    EXPECT_EQ(frame->GetURLParts()->host, u"bank.cn");
    EXPECT_EQ(frame->GetBaseUrl(false), u"bank.cn");
    // The first cookie names no domain and is still found under the bank's host, not the host of
    // the page's address, so the base element before it must already have taken effect.
    EXPECT_EQ(GetCookieForUrl(u"bank.cn"), u"a=1;b=2");
    EXPECT_EQ(Outline(*frame), u"/小塔/链接");
    EXPECT_EQ(ItemOf<ItemLink>(Child(1)).host, u"bank.cn");
    EXPECT_EQ(g_strUploadImgUrl.Get(), u"http://upload/");
    EXPECT_TRUE(login.IsLoggedIn());
    EXPECT_EQ(login.GetAutoLoginAddress(), u"http://login/");
    EXPECT_TRUE(login.FindPage(u"account"));
    EXPECT_EQ(std::tuple(update.m_nNewVersion, update.m_strCabUrl, update.m_nCabParts, update.m_bUpdateReady),
              std::tuple(48, u"setup.cab", 3, true));
}

TEST_F(CompiledPageBuilderTest, AnotherServerDoesNot)
{
    ZQCUserInfo::GetInstance().SetLogin(u"bank.cn", u"小塔", u"secret");
    // The upload address is a global, so the test compares it with its earlier value and does not
    // assume that it is empty.
    const std::u16string upload = g_strUploadImgUrl.Get();
    // Both builds go into the same frame, first the portal's host at another port, then a strange
    // host. That is why the outline below has each text twice and the address is that of the
    // second build.
    Build(Claims(), u"http://127.0.0.1:10001/parse/");
    Build(Claims(), kStranger);

    EXPECT_EQ(frame->GetURLParts()->ToString(true), kStranger);
    EXPECT_NE(frame->GetBaseUrl(false), u"bank.cn");
    EXPECT_EQ(GetCookieForUrl(u"bank.cn"), u"");
    EXPECT_EQ(Outline(*frame), u"/某人/链接/某人/链接");
    // The link itself stays in the page; only the host that it claimed is dropped.
    EXPECT_EQ(ItemOf<ItemLink>(Child(1)).host, u"");
    EXPECT_EQ(g_strUploadImgUrl.Get(), upload);
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_EQ(login.GetAutoLoginAddress(), u"");
    EXPECT_FALSE(login.FindPage(u"account"));
    EXPECT_EQ(update.m_strCabUrl, u"");
}

TEST_F(CompiledPageBuilderTest, AnotherServerSpeaksForItself)
{
    // Host and path are put together as text, so a path that begins with a dot would lengthen the
    // host name into one under the bank's domain. The base with the path /own is taken, the one
    // with the dotted path is not, and the AppUri naming the bank counts in neither.
    const auto base = [](const char16_t* path) {
        return Node(
            E::Base,
            {{A::Scheme, u"http"}, {A::Host, u"www.stranger.cn"}, {A::Path, path}, {A::AppUri, u"bank.cn"}});
    };
    Build({base(u"/own"), base(u".bank.cn/"), Node(E::Cookie, {{A::Name, u"a"}, {A::Value, u"1"}}),
           Node(E::Cookie, {{A::Name, u"b"}, {A::Value, u"2"}, {A::Domain, u".cn"}}),
           Param(ParamId::PageUrl, u"www.stranger.cn"), Param(ParamId::PageUrl, u"www.stranger.cn/.bank.cn")},
          kStranger);

    EXPECT_EQ(frame->GetBaseUrl(false), u"www.stranger.cn");
    EXPECT_EQ(frame->GetURLParts()->ToString(true), u"http://www.stranger.cn/own");
    // The cookie for a whole top-level domain would reach every host below it, so only the one
    // without a domain is stored.
    EXPECT_EQ(GetCookieForUrl(kStranger), u"a=1");
}

TEST_F(CompiledPageBuilderTest, ASavedPageLeavesTheLoginAloneAndAReturnedParameterIsOnlyKept)
{
    // Two different reasons keep the login untouched: here the page is a saved one, and in the
    // next build the parameter has the returned type.
    Build({Param(ParamId::Login, u"1"), Param(ParamId::AutoLogin, u"http://login/")}, kPortal, true);
    Build({Param(ParamId::Login, u"1", ZQCParamInfo::kReturnedType)});

    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_EQ(login.GetAutoLoginAddress(), u"");
    // A single entry after two builds shows that the saved page's parameters are not added to the
    // frame's list.
    ASSERT_EQ(frame->GetParams().size(), 1u);
    EXPECT_EQ(frame->GetParams()[0].id, 101);
}

TEST_F(CompiledPageBuilderTest, AnInlineTreeThatLoadsItselfShowsTheBlocksOwnChildren)
{
    // The text is the block's own child, which shows only when the named inline page is not put in
    // its place.
    const auto loads = [](const char16_t* name, const char16_t* own) {
        return Node(E::Block, {{A::Load, name}}, {Text(own)});
    };
    const auto data = [](const char16_t* name, Elements content) {
        return Node(E::Data, {{A::CType, name}, {A::Type, 0}}, std::move(content));
    };
    // The inline pages a and b load each other, and no page is called c, so the blocks test both a
    // loop and a missing name.
    const Elements elements = {data(u"a", {Text(u"A"), loads(u"b", u"1")}),
                               data(u"b", {Text(u"B"), loads(u"a", u"2")}), loads(u"a", u"3"),
                               loads(u"c", u"4")};
    Build(elements, kPortal, true);
    // The block that loads a shows A, and the block in it that loads b shows B. The one inside b
    // asks for a again, which is still being built, so it falls back to its own 2. The last block
    // finds no c and keeps its 4.
    EXPECT_EQ(Outline(*frame), u"[/A[/B[/2]]][/4]");

    frame->ClearContent();
    Build(elements);
    Build(elements, kStranger, true);
    // Neither a page straight from the portal nor a stranger's saved page has its inline trees put
    // in during the build, so each of the two builds leaves 3 and 4.
    EXPECT_EQ(Outline(*frame), u"[/3][/4][/3][/4]");
}

TEST_F(CompiledPageBuilderTest, ATabPageOfASavedPageIsBuiltAsOneFromTheServer)
{
    const Elements elements = {
        Node(E::Data, {{A::CType, u"a"}, {A::Type, 0}}, {Text(u"A")}),
        Node(E::Block, {{A::Load, u"a"}}, {Text(u"1")}),
        Node(E::Tab, {},
             {Node(E::SubPage, {{A::Label, u"一"}},
                   {Node(E::Block, {{A::Load, u"a"}}, {Text(u"2")}), Param(ParamId::Login, u"1")})})};
    Build(elements, kPortal, true);

    // The same load gives A outside the tab but the block's own 2 inside it. The outer brackets
    // are the tab page, the inner ones its block. The login parameter, ignored in a saved page,
    // counts in the tab page for the same reason.
    EXPECT_EQ(Outline(*frame), u"[/A][[/2]]");
    EXPECT_TRUE(login.IsLoggedIn());
}

TEST_F(CompiledPageBuilderTest, OnlySoManyBlocksFollowAnInlinePage)
{
    // One block more than the limit asks for the inline page, so the last one must go without
    // notices.
    Elements elements(CompiledPageBuilder::kMaxHooks + 1, Node(E::Block, {{A::Load, u"a"}}));
    elements.insert(elements.begin(), Node(E::Data, {{A::CType, u"a"}, {A::Type, 1}}));
    elements.push_back(Param(ParamId::Login, u"1"));
    Build(elements);

    int notices = 0;
    // The count goes up only for the message that is looked for, since the right side of the
    // condition is not evaluated for others. The increment is never 0 here, so the hook returns
    // true for exactly the messages that it counts.
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_INLINEPAGECHANGED && ++notices; };
    ZQCInlinePageMgr::GetInstance().OnPageChanged();
    ASSERT_TRUE(display.Run());
    EXPECT_EQ(notices, CompiledPageBuilder::kMaxHooks);
}

TEST_F(CompiledPageBuilderTest, AHeaderTakesTheNextBlockAsItsSection)
{
    Build({Node(E::Block, {{A::Select, 3}}), Text(u"between"), Node(E::Block, {}), Node(E::Block, {}),
           Node(E::Block, {{A::Select, 3}, {A::Collapse, 1}}), Node(E::Block, {}),
           Node(E::Collapse, {}, {Text(u"skipped")})});

    // Seven elements make six children, because the Collapse element with its text builds nothing.
    ASSERT_EQ(frame->GetChildCount(), 6);
    // The header passes over the text and takes block 2; block 3 then belongs to no header and
    // cannot be hidden. The second header, at 4, takes block 5, and its Collapse of 1 leaves that
    // section checked, while block 2 is unchecked.
    EXPECT_EQ(Child<ZQCBlock>(0).m_pSection.Get(), &Child(2));
    EXPECT_TRUE(Child<ZQCBlock>(2).m_fHideable);
    EXPECT_FALSE(Child<ZQCBlock>(2).IsChecked());
    EXPECT_FALSE(Child<ZQCBlock>(3).m_fHideable);
    EXPECT_TRUE(Child<ZQCBlock>(5).IsChecked());
}

TEST_F(CompiledPageBuilderTest, TheStripAndThePageOfTheCheckedTabAgree)
{
    // The middle page has no label and gets neither a place in the strip nor a block. Were only
    // one of the two left out, the strip's index 1 would point at another page than the one shown.
    // Checked selects its tab by being there, even with the value 0.
    Build(
        {Node(E::Tab, {},
              {Node(E::SubPage, {{A::Label, u"一"}}, {Text(u"1")}), Node(E::SubPage, {}, {Text(u"no label")}),
               Node(E::SubPage, {{A::Label, u"二"}, {A::Checked, 0}}, {Node(E::Form, {}, {Text(u"2")})})})});

    EXPECT_EQ(Outline(*frame), u"[/1][/2]");
    // The strip is child 0, so its tab 1 belongs to child 2.
    EXPECT_EQ(Child<ZQCLableCtrl>(0).GetCurSel(), 1);
    EXPECT_FALSE(Child<ZQCBlock>(1).IsChecked());
    EXPECT_TRUE(Child<ZQCBlock>(2).IsChecked());
    // A form inside a tab page still enters the form list of the frame.
    EXPECT_EQ(frame->GetFormList()->GetForms().size(), 1u);
}

TEST_F(CompiledPageBuilderTest, InputsJoinTheirFormWithWhatTheyShow)
{
    Build({Node(E::Form, {{A::Link, u"go"}, {A::Method, 2}},
                {Leaf(E::Field, u"content", {{A::Name, u"user"}, {A::Value, u"value"}}),
                 Leaf(E::Field, u"", {{A::Name, u"word"}, {A::Password, 1}}),
                 Leaf(E::Field, u"content", {{A::Value, u"value"}, {A::Lines, 2}}),
                 Node(E::ListBox, {{A::Name, u"city"}},
                      {Leaf(E::ListBoxItem, u"北京", {{A::NIdx, 5}}), Leaf(E::ListBoxItem, u""),
                       Leaf(E::ListBoxItem, u"上海", {{A::Value, u"sh"}, {A::Checked, 1}})}),
                 Node(E::Submit, {{A::Name, u"ok"}}), Node(E::Form, {}, {Node(E::Reset, {})})})});

    // The first child leads to the form that all the expectations below are about.
    const ZQCForm& form = *Child(0).m_pForm;
    // The form becomes the login form through its password field.
    EXPECT_EQ(state.m_pLoginForm, &form);
    // The five are three fields, the list and the submit button; the reset button in the inner
    // form is not among them.
    EXPECT_EQ(form.GetControls().size(), 5u);
    EXPECT_EQ(form.m_nMethod, FormMethod::Post);
    // With both a content and a value given, a field of one line shows the value, while the field
    // with two lines further down shows its content.
    EXPECT_EQ(Child<ZQCCtrlField>(0).GetText(), u"value");
    EXPECT_TRUE(Child<ZQCCtrlField>(1).IsPassword());
    EXPECT_EQ(Child<ZQCFieldEx>(2).GetText(), u"content");
    // The empty option makes no difference to the selection: the variable has the value of the
    // checked option, not its caption.
    EXPECT_EQ(form.LookupVariable(u"city"), u"sh");
    // The index 5 stands only on the first option, yet the selected one, which names none, carries
    // it too.
    EXPECT_EQ(Child<ZQCComboBox>(3).GetSelectedItem()->m_server.nodeIndex, 5);
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(4)).command, ViewCommand::SubmitForm);
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(5)).command, ViewCommand::ResetForm);
}

TEST_F(CompiledPageBuilderTest, RadioButtonsGroupByNameAcrossPartsAndOutliveTheirBlock)
{
    const auto radio = [](const char16_t* name) {
        return Node(E::Radio, {{A::Name, name}, {A::Checked, 1}});
    };
    // The three builds share one state, which is what joins radio buttons of different builds. The
    // first button is destroyed with its block's content, and its group must go on without it.
    Build({Node(E::Block, {}, {radio(u"b")})});
    Child<ZQCBlock>(0).ClearContent();
    Build({radio(u"b"), Node(E::CheckBox, {})});
    Build({radio(u"b"), radio(u"c")});

    // The children are now the emptied block, a radio button b, the check box, another b and a c.
    // Checking child 3 clears child 1 of the same name and leaves child 4 alone.
    Child(3).OnKeyUp(VK_RETURN);
    EXPECT_FALSE(Child<ZQCCtrlRadio>(1).IsChecked());
    EXPECT_TRUE(Child<ZQCCtrlRadio>(3).IsChecked());
    EXPECT_TRUE(Child<ZQCCtrlRadio>(4).IsChecked());
}

TEST_F(CompiledPageBuilderTest, OnlyPicturesWithoutStockAreRequestedBehindThoseOfThePackage)
{
    // Two places in the table are set aside for the package's own pictures, so the first picture
    // to be fetched gets index 2.
    frame->GetAttachment()->Reserve(2);
    Build({Node(E::Img, {{A::Stock, u"@1"}}), Node(E::Img, {{A::Src, u"big.png"}, {A::BigPic, 1}})});

    // The stock picture asks for nothing, and having no link it cannot take the focus.
    EXPECT_FALSE(Child(0).CanFocus());
    EXPECT_EQ(ItemOf<ItemPictureLink>(Child(1)).largePicture, u"big.png");
    ASSERT_EQ(resources.m_PageImages.size(), 1u);
    EXPECT_EQ(resources.m_PageImages[0].tableIndex, 2);
    EXPECT_EQ(resources.m_PageImages[0].control, &Child(1));
}

TEST_F(CompiledPageBuilderTest, PicturesInTabPagesAreThoseOfThePageInEveryTab)
{
    const std::shared_ptr<ZQCImageTable> table = frame->GetAttachment();
    table->Reserve(1);
    const auto tabPage = [](const char16_t* label, const char16_t* address) {
        return Node(E::SubPage, {{A::Label, label}},
                    {Node(E::Img, {{A::Stock, u"@1"}}), Node(E::Img, {{A::Src, address}})});
    };
    Build({Node(E::Tab, {}, {tabPage(u"一", u"a.png"), tabPage(u"二", u"b.png")})});

    ASSERT_EQ(resources.m_PageImages.size(), 2u);
    // Child 0 is the strip, so the pages of the two tabs are children 1 and 2.
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab);
        const ZQCBlock& shown = Child<ZQCBlock>(1 + tab);
        const auto& packaged = Child<ZQCCtrlImage>(0, &shown);
        const auto& fetched = Child<ZQCCtrlImage>(1, &shown);
        EXPECT_TRUE(packaged.AwaitsSizeFrom(*table));
        // Stock names count from one and table places from zero: @1 is place 0, in both tabs
        // alike.
        EXPECT_EQ(packaged.GetPictureIndex(), 0);
        EXPECT_TRUE(fetched.AwaitsSizeFrom(*table));
        EXPECT_EQ(resources.m_PageImages[tab].address, tab == 0 ? u"a.png" : u"b.png");
        // Each request points at the very control in its own tab page, so a fetched picture cannot
        // land in the other tab.
        EXPECT_EQ(resources.m_PageImages[tab].control, &fetched);
        EXPECT_EQ(resources.m_PageImages[tab].tableIndex, fetched.GetPictureIndex());
    }
}

TEST_F(CompiledPageBuilderTest, AFileIsOfferedButAWapPageTakesThePagesPlace)
{
    // An ordinary attachment is only offered through the left button, and the text after it is
    // still built.
    BuildOutcome outcome =
        Build({Node(E::Attachment, {{A::Label, u"a.zip"}, {A::Link, u"file"}}), Text(u"on")});
    EXPECT_EQ(frame->m_offeredFile.m_strAttachName, u"a.zip");
    EXPECT_TRUE(frame->GetLeftButton());
    EXPECT_EQ(Outline(*frame), u"/on");

    // The WAP card comes after a picture that has already been built and requested. Both the
    // control and its request have to go, since the request holds a pointer to the control; the
    // text after the card is not built.
    outcome =
        Build({Node(E::Img, {{A::Src, u"late.png"}}),
               Node(E::Attachment, {{A::Link, u"card"}, {A::CType, u"text/vnd.wap.wml"}}), Text(u"off")});
    EXPECT_EQ(outcome.wapUrl, u"card");
    EXPECT_EQ(frame->GetChildCount(), 0);
    EXPECT_TRUE(resources.IsEmpty());
}

TEST_F(CompiledPageBuilderTest, TheHistorySectionListsTheTenNewestPages)
{
    // Clearing the frame first keeps Child(1) the history section of the latest build and not of
    // an earlier one.
    const auto build = [&]() -> ZQCBlock& {
        frame->ClearContent();
        Build({Node(E::Func, {{A::Type, 1}}), Node(E::Func, {{A::Type, 2}})});
        return Child<ZQCBlock>(1);
    };
    build();
    EXPECT_EQ(Outline(*frame), u"[/最近浏览][/暂无历史记录]");

    for (int i = 1; i <= 10; ++i)
        ZQCHistory::GetInstance().Add(Format(u"%d", i), Format(u"http://a/%d", i));
    // Exactly ten entries fill the section without a further row.
    EXPECT_EQ(build().GetChildCount(), 10);

    // The eleventh entry gives eleven children: pages 11 down to 2, the newest first, and then a
    // row that opens the whole history. Page 1 is no longer listed.
    ZQCHistory::GetInstance().Add(u"11", u"http://a/11");
    const ZQCBlock& rows = build();
    EXPECT_EQ(ItemOf<ItemListRow>(Child(0, &rows)).text, u"http://a/11");
    EXPECT_EQ(Child<ZQCImageItem>(9, &rows).GetTitle(), u"2");
    EXPECT_EQ(ItemOf<ItemPageCommand>(Child(10, &rows)).command, ViewCommand::History);
}

TEST_F(CompiledPageBuilderTest, ADropMenuHasNineEntriesAtMost)
{
    // Fourteen entries in all: one command, one that leads nowhere and twelve links.
    Elements entries = {Node(E::DpmItem, {{A::Label, u"刷新"}, {A::Cmd, u"{refresh}"}}),
                        Node(E::DpmItem, {{A::Label, u"无处可去"}})};
    entries.insert(entries.end(), 12, Node(E::DpmItem, {{A::Label, u"链接"}, {A::Link, u"x"}}));
    Build({Node(E::DpMenu, {}, entries)});

    const ZQCMenuBar& menu = *frame->GetPopupMenu();
    // Nine entries and the one for more. The entry without a link or command uses up neither a
    // place nor an id, so the first link follows the command directly under 712.
    ASSERT_EQ(menu.GetItems().size(), 10u);
    EXPECT_EQ(menu.FindItem(711)->data->As<ItemPageCommand>()->command, ViewCommand::Reload);
    EXPECT_EQ(menu.FindItem(712)->text, u"链接");
    EXPECT_EQ(menu.GetItems().back().text, u"更多>>");
}

TEST_F(CompiledPageBuilderTest, DepthAndCountAreBounded)
{
    ZQCPageElement tree = Text(u"deep");
    // The tree grows from the inside out: every turn puts what there is so far into a new block,
    // and the wild width and spacing are there to strain the layout.
    for (int depth = 1; depth < ZQCPageElement::kMaxDepth; ++depth) {
        ZQCPageElement block = Node(E::Block, {{A::Width, -100}, {A::BigPic, 1}, {A::ISpace, 32767}});
        block.AddChild(std::move(tree));
        tree = std::move(block);
    }
    Build({tree});
    // Blocks beyond the builder's depth make no block of their own, but the text at the very
    // bottom still goes into the deepest one that was built.
    const size_t depth = CompiledPageBuilder::kMaxBlockDepth;
    EXPECT_EQ(Outline(*frame), std::u16string(depth, u'[') + u"/deep" + std::u16string(depth, u']'));
    LayOutAndPaint();

    // Starting one below the limit tests it without thousands of cookies: the first still fits and
    // the second does not. The element count below works in the same way.
    state.m_cookieCount = CompiledPageBuilder::kMaxCookies - 1;
    Build({Node(E::Cookie, {{A::Name, u"last"}, {A::Value, u"1"}, {A::Domain, u"a.cn"}}),
           Node(E::Cookie, {{A::Name, u"beyond"}, {A::Value, u"2"}, {A::Domain, u"a.cn"}})});
    EXPECT_EQ(GetCookieForUrl(u"a.cn"), u"last=1");

    frame->ClearContent();
    state.m_elementCount = CompiledPageBuilder::kMaxElements - 1;
    Build({Text(u"last"), Text(u"beyond")});
    EXPECT_EQ(Outline(*frame), u"/last");
}

// Containers stop at depth 5 and have four children each, so the recursion ends with at most 4 to
// the fifth, 1024, leaves from one call.
ZQCPageElement RandomElement(std::mt19937& random, int depth)
{
    constexpr int kNumbers[] = {0, 1, 2, 3, -1, -2, -100, -200, 127, 255, 32767, -32768};
    const bool isContainer = depth < 5 && random() % 3 == 0;
    // Container ids and leaf ids come from two separate ranges, and the attribute ids below are
    // likewise drawn from two.
    const auto id = static_cast<ElementId>(isContainer ? 0xF001 + random() % 10 : 1 + random() % 0x25);
    ZQCPageElement element = Leaf(id, isContainer ? u"" : u"一些 text", {{A::Label, u"标签"}});
    for (int i = 0; i < 12; ++i) {
        // An id may be drawn twice, and the value is a number even where the id is one that
        // otherwise holds text, so the builder also meets attributes of the other kind.
        const auto attr = static_cast<AttrId>(random() % 2 ? 1 + random() % 0x20 : 0x2000 + random() % 13);
        element.NewAttr(attr, kNumbers[random() % std::size(kNumbers)]);
    }
    for (int i = 0; isContainer && i < 4; ++i)
        element.AddChild(RandomElement(random, depth + 1));
    return element;
}

TEST_F(CompiledPageBuilderTest, WildNumbersGiveAPageOfBoundedHeight)
{
    for (unsigned seed = 0; seed < 40; ++seed) {
        // This generator gives the same sequence for a seed on every platform, so the seed in a
        // failure message is enough to build the same page again.
        std::mt19937 random(seed);
        Elements elements;
        std::generate_n(std::back_inserter(elements), 30, [&] { return RandomElement(random, 0); });
        frame->ClearContent();
        // Without a fresh state the element count would add up over the seeds until the limit left
        // later pages empty.
        state = {};
        Build(std::move(elements));
        LayOutAndPaint();
        EXPECT_THAT(frame->GetMaxScroll(), testing::AllOf(testing::Ge(0), testing::Lt(100'000))) << seed;
    }
}

/// The classes of the objects in document order, with the state of each block and its texts.
std::string Describe(const ZQCBlock& block)
{
    std::string text;
    for (int i = 0; i < block.GetChildCount(); ++i) {
        const ZQCObject& child = *block.GetChild(i);
        // Class names from typeid differ between compilers, so descriptions are compared only with
        // others made in the same run.
        text += typeid(child).name();
        if (const auto* run = dynamic_cast<const ZQCCtrlTextEx*>(&child)) text += WideToUtf8(run->GetText());
        if (const auto* list = dynamic_cast<const ZQCComboBox*>(&child)) {
            // Options are not children of the list, so they are written out here, and the caption
            // of the selected one follows.
            for (const ZQCListItem& item : list->GetList().GetItems())
                text += Format("%s=%s,", WideToUtf8(item.m_strCaption).c_str(),
                               WideToUtf8(item.m_strValue).c_str());
            if (const ZQCListItem* item = list->GetSelectedItem()) text += WideToUtf8(item->m_strCaption);
        }
        // The three digits say whether the block is checked, interactive and the header of a
        // section; the block's own content follows, described in the same way.
        if (const auto* inner = dynamic_cast<const ZQCBlock*>(&child))
            text += Format("(%d%d%d %s)", inner->IsChecked(), inner->m_fInteractive,
                           inner->m_pSection.Get() != nullptr, Describe(*inner).c_str());
        text += ' ';
    }
    return text;
}

TEST_F(CompiledPageBuilderTest, APageBuiltAFewElementsAtATimeIsThePageBuiltAtOnce)
{
    const auto tabPage = [](const char16_t* label, const char16_t* text, bool checked) {
        ZQCPageElement subPage = Node(E::SubPage, {{A::Label, label}}, {Text(text)});
        // The attribute is left out for the other tab and not set to 0, because its mere presence
        // selects a tab.
        if (checked) subPage.NewAttr(A::Checked, 1);
        return subPage;
    };
    // These elements carry something over from one child to the next, which a slice may cut: a
    // header waiting for its section, tabs, a form, a link with a block in the middle and a list
    // with a text among its options.
    const Elements known = {
        Node(E::Block, {{A::Select, 3}, {A::Collapse, 1}}, {Text(u"标题")}),
        Node(E::Block, {}, {Text(u"正文"), Node(E::Block, {}, {Text(u"里面")}), Text(u"后面")}),
        Node(E::Tab, {}, {tabPage(u"甲", u"甲页", false), tabPage(u"乙", u"乙页", true)}),
        Node(E::Form, {{A::Link, u"/go"}},
             {Node(E::Field, {{A::Name, u"q"}}), Node(E::Submit, {{A::Label, u"去"}})}),
        Node(E::A, {}, {Text(u"一"), Node(E::Block, {{A::Select, 3}}, {Text(u"二")}), Text(u"三")}),
        Text(u"末尾"),
        Node(E::ListBox, {{A::Name, u"l"}},
             {Leaf(E::ListBoxItem, u"甲", {{A::Value, u"1"}}), Leaf(E::ListBoxItem, u"乙", {{A::Checked, 1}}),
              Text(u"不是选项"), Leaf(E::ListBoxItem, u"丙", {{A::Value, u"3"}})}),
    };
    for (unsigned seed = 0; seed < 20; ++seed) {
        Elements elements = known;
        std::mt19937 random(seed);
        // Seed 0 builds the known elements alone; the others add twenty random ones behind them.
        if (seed > 0)
            std::generate_n(std::back_inserter(elements), 20, [&] { return RandomElement(random, 0); });
        const ZQCPageElement root = Node(E::Root, {}, elements);
        const auto build = [&](int count) {
            // Content, picture table and state are renewed, so that the builds differ in nothing
            // but the size of their slices.
            frame->ClearContent();
            frame->SetAttachment(std::make_shared<ZQCImageTable>());
            state = {};
            CompiledPageBuilder builder({*page, state, resources, update, PageOrigin(kPortal)});
            builder.Begin(root, {frame, nullptr, frame});
            // BuildSome returns true once the walk is over; until then each call takes up to count
            // more elements.
            while (!builder.BuildSome(count)) {
            }
            return std::pair(Describe(*frame), state.m_elementCount);
        };
        // A slice as large as the element limit takes in the whole page in one call. The element
        // count is compared too, so a slice must neither skip an element nor count one twice.
        const auto whole = build(CompiledPageBuilder::kMaxElements);
        EXPECT_EQ(build(1), whole) << seed;
        EXPECT_EQ(build(3), whole) << seed;
    }
    // The frame still holds the last page, built three elements at a time. Only its beginning is
    // fixed, since random elements follow.
    EXPECT_TRUE(Outline(*frame).starts_with(u"[/标题][/正文[/里面]/后面][/甲页][/乙页]/一[/二]/三/末尾"))
        << WideToUtf8(Outline(*frame));
}

TEST_F(CompiledPageBuilderTest, AWalkEndsWhenTheBlockThatItBuildsIntoIsGone)
{
    const ZQCPageElement root =
        Node(E::Root, {}, {Node(E::Block, {}, {Text(u"一"), Text(u"二")}), Text(u"三")});
    CompiledPageBuilder builder({*page, state, resources, update, PageOrigin(kPortal)});
    builder.Begin(root, {frame, nullptr, frame});
    // Two elements are the block and its first text, so the walk stops inside a block that the
    // next line destroys.
    EXPECT_FALSE(builder.BuildSome(2));
    frame->ClearContent();
    // The walk reports its end and does not go on in the frame, although the frame itself still
    // exists.
    EXPECT_TRUE(builder.BuildSome(1));
    EXPECT_EQ(frame->GetChildCount(), 0);
}

TEST_F(CompiledPageBuilderTest, ABlockClearedBetweenSlicesTakesNothingMoreOfTheWalk)
{
    // A block whose inline page changes is emptied and filled anew while the page around it is still built:
    // the list that waited for its options, or the header for its section, went with its old content.
    const Elements list = {
        Node(E::ListBox, {{A::Name, u"l"}},
             {Leaf(E::ListBoxItem, u"甲"), Leaf(E::ListBoxItem, u"乙"), Leaf(E::ListBoxItem, u"丙")})};
    const Elements header = {Node(E::Block, {{A::Select, 3}}, {Text(u"标题")}),
                             Node(E::Block, {}, {Text(u"正文")})};
    // Three elements stop either walk at a point where something waits: block, list and first
    // option in one, block, header and its text in the other.
    for (const auto& [children, before] : {std::pair(list, 3), std::pair(header, 3)}) {
        const ZQCPageElement root = Node(E::Root, {}, {Node(E::Block, {}, children), Text(u"后面")});
        frame->ClearContent();
        CompiledPageBuilder builder({*page, state, resources, update, PageOrigin(kPortal)});
        builder.Begin(root, {frame, nullptr, frame});
        ASSERT_FALSE(builder.BuildSome(before));
        auto& block = Child<ZQCBlock>(0);
        block.ClearContent();
        // The removed objects are really freed here, so the walk cannot get by on one that is
        // merely waiting to be deleted.
        ZQCWindowMgr::FreeDiscarded();
        while (!builder.BuildSome(1)) {
        }
        // The block was only emptied and is still in the frame. The rest of its children are
        // dropped, and the walk goes on with the text behind it.
        EXPECT_EQ(block.GetChildCount(), 0);
        EXPECT_EQ(Outline(*frame), u"[]/后面");
    }
}

TEST(LinkCommandTest, TokensMatchWholeOrAsAPrefix)
{
    const auto read = [](std::u16string_view text) {
        ItemPageCommand item;
        SetLinkCommand(item, text);
        return std::tuple(item.command, item.searchType, item.parameter);
    };
    // Some tokens must be the whole text, and others pass what follows them on as the parameter.
    // Letter case counts, and a whole token with something behind it is no command, which leaves
    // all the fields at their defaults.
    EXPECT_EQ(read(u"{tsearch}"), std::tuple(ViewCommand::Search, 2, u""));
    EXPECT_EQ(read(u"{sms}hello"), std::tuple(ViewCommand::SendSms, 0, u"hello"));
    EXPECT_EQ(read(u"{logout2}"), std::tuple(ViewCommand::LogoutAndReload, 0, u""));
    EXPECT_EQ(read(u"{Collect}"), std::tuple(0, 0, u""));
    EXPECT_EQ(read(u"{refresh}x"), std::tuple(0, 0, u""));
}

TEST(PromptReaderTest, TheLastKeyOfASideCountsAndTheTextOnlyComesFirst)
{
    // Two keys have type 1, and the later one replaces the earlier completely: the old link does
    // not survive under the new label. The key of type 3 does not fill the right side.
    const Elements keys = {Node(E::PKey, {{A::Type, 1}, {A::Label, u"旧"}, {A::Link, u"old"}}),
                           Node(E::PKey, {{A::Type, 1}, {A::Label, u"新"}}), Node(E::PKey, {{A::Type, 3}})};
    const ZQCPagePrompt prompt = ReadPagePrompt(Node(E::Prompt, {{A::Label, u"好吗"}}, keys));
    EXPECT_EQ(prompt.m_strText, u"好吗");
    EXPECT_EQ(prompt.m_Left.m_strLabel, u"新");
    EXPECT_EQ(prompt.m_Left.m_strLink, u"");
    EXPECT_EQ(prompt.m_Right.m_nType, PromptKeyType::None);
    // With another attribute before the label, the prompt has no text.
    EXPECT_EQ(ReadPagePrompt(Node(E::Prompt, {{A::Type, 0}, {A::Label, u"好吗"}})).m_strText, u"");
}

} // namespace
