/*
 * Tests the search screen on a keypad phone and on a touch device: its choices and suggestions,
 * how text becomes an address, and how keys reach the input field. The helpers open the screen
 * over the test page, type into the field and, for a search, submit with Enter; the resulting
 * address arrives in the fixture's list of opened addresses. Submitted texts are kept in
 * Data/Site.dat and come back as suggestions, so the order of searches within a test matters.
 */
#include "screens/SearchView.h"

#include "controls/fields/InputEdit.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/files/StoreWriter.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Event.h"
#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "screens/ScreenTest.h"
#include "screens/stores/Clipboard.h"
#include "ui/ViewCommand.h"

#include <fstream>
#include <sstream>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SearchViewTest : public ScreenTest, public testing::WithParamInterface<DeviceKind> {
protected:
    SearchViewTest() : ScreenTest(GetParam()) {}

    void Type(std::u16string_view text, int kind = 0)
    {
        Open<ZQCSearchView>(kind, page);
        // Enter opens the field first, as a phone would otherwise take digits and some signs for
        // shortcuts.
        display.Key(VK_RETURN).Type(text);
        Run();
    }

    void Search(std::u16string_view text)
    {
        Type(text);
        display.Key(VK_RETURN);
        Run();
    }
};

// The empty prefix is allowed, and every test of the suite runs once for each device.
INSTANTIATE_TEST_SUITE_P(, SearchViewTest, testing::Values(DeviceKind::Phone, DeviceKind::Touch));

TEST_P(SearchViewTest, WordsAreSearchedForAndSuggestedNextTime)
{
    Open<ZQCSearchView>(0, page);
    display.Type(u"a b");
    Run();
    // The first entry is the field itself; after it come the choices, each followed by the text it
    // would search for.
    EXPECT_THAT(Content(), ElementsAre(u"a b", u"网页搜索", u"a b", u"WAP搜索", u"a b", u"图片搜索", u"a b",
                                       u"进入岚坡", u"a b"));
    display.Key(VK_RETURN);
    Run();
    EXPECT_THAT(opened, ElementsAre(g_strSearchUrls[0] + u"a%20b"));
    EXPECT_TRUE(wasTyped);
    EXPECT_TRUE(IsClosed());
    EXPECT_FALSE(GetInputEdit());

    Open<ZQCSearchView>(0, page);
    // With an empty field the earlier text is offered, and tapping it puts it into the field for
    // another kind of search.
    EXPECT_THAT(Content(), ElementsAre(u"搜索", u"a b"));
    display.Click(u"a b").Click(u"WAP搜索");
    Run();
    EXPECT_EQ(opened.back(), g_strSearchUrls[1] + u"a%20b");
}

TEST_P(SearchViewTest, WordsAreEscapedAndAddressesAreNot)
{
    // Chinese words are escaped byte by byte in GBK, where 塔 is CB FE. Reserved signs such as + &
    // # % ? = ; are escaped as well, while those in the last case pass unchanged.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"c++ & c# 100% 塔诺\x7F", u"c%2B%2B%20%26%20c%23%20100%25%20%CB%FE%C5%B5%7F"},
        {u"what?", u"what%3F"},
        {u"a=b;c", u"a%3Db%3Bc"},
        {u"\"<>\\^`{|}[]~", u"%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D%7E"},
        {u"-._!$'()*,/:@", u"-._!$'()*,/:@"},
    };
    for (const auto& [words, escaped] : cases) {
        Search(words);
        EXPECT_EQ(opened.back(), g_strSearchUrls[0] + std::u16string(escaped));
    }
    // With its scheme any host is an address.
    const std::u16string_view addresses[] = {u"www.company.com", u"www.company.com/?a=%41&b#c",
                                             u"http://intranet/x", u"HTTPS://wap.localhost:10000/index.wml"};
    for (const std::u16string_view address : addresses)
        Search(address);
    // The word searches above have filled the front of the list, so only the last four entries are
    // compared.
    EXPECT_THAT(std::span(opened).last(4), testing::ElementsAreArray(addresses));

    // Whatever the site's charset, a typed address is in the charset of the web's addresses.
    Search(u"wap.site.cn/搜 索?q=%41");
    // In an address the space and the Chinese characters are escaped, the latter in UTF-8, where 搜
    // is E6 90 9C. The existing %41 must not become %2541.
    EXPECT_EQ(opened.back(), u"wap.site.cn/%E6%90%9C%20%E7%B4%A2?q=%41");
}

TEST_P(SearchViewTest, SuggestsLongerTextsThatBeginAlike)
{
    for (const std::u16string_view text : {u"www.a.com", u"www.a.com.cn", u"other"})
        Search(text);
    ZQCSearchView::SetSiteTitle(u"www.a.com.cn", u"首页");

    Type(u"WWW.A.COM", 4);
    EXPECT_THAT(Content(), ElementsAre(u"WWW.A.COM", u"搜索新闻", u"WWW.A.COM", u"网页搜索", u"WWW.A.COM",
                                       u"WAP搜索", u"WWW.A.COM", u"首页", u"www.a.com.cn"));

    for (int deleted = 0; deleted < 9; ++deleted)
        display.Key(VK_TBACK);
    Run();
    EXPECT_THAT(Content(), testing::UnorderedElementsAre(u"<空>", u"www.a.com", u"首页", u"www.a.com.cn",
                                                         u"搜索", u"other"));
}

// The title comes while the page is built, which goes on without waiting for the disk: the list reads what
// waits to be written, and the file takes it once the disk is free.
TEST_P(SearchViewTest, APagesTitleIsKeptWithoutWaitingForTheDisk)
{
    Search(u"www.a.cn");
    // Reads the file directly, because this check has to work while the writer is held up.
    const auto onDisk = [&] {
        std::ostringstream content;
        content << std::ifstream(device.AppPath("Data/Site.dat"), std::ios::binary).rdbuf();
        return content.str();
    };
    const std::string untitled = device.ReadAppFile("Data/Site.dat");

    Event diskFree(Event::Mode::Latch);
    // The callback of an unrelated write blocks the writer, so the title's write has to queue
    // behind it. It refers to the local event, which must therefore be set before the test ends.
    StoreWriter::Get().Write(GetDataPath(u"other.dat"), ToBytes(AsBytes("x")),
                             [&](bool) { diskFree.Wait(); });
    ZQCSearchView::SetSiteTitle(u"www.a.cn", u"首页");
    EXPECT_EQ(onDisk(), untitled);
    Type(u"www");
    EXPECT_THAT(Content(), testing::Contains(u"首页"));

    diskFree.Set();
    // The writer is free again, and the file must now contain the title.
    EXPECT_NE(device.ReadAppFile("Data/Site.dat"), untitled);
}

// On a touch screen whatever is typed goes into the field, the first character too; a keypad phone keeps
// its number keys for shortcuts until the field is opened.
TEST_P(SearchViewTest, TheFirstTypedCharacterOpensTheField)
{
    const bool touch = GetParam() != DeviceKind::Phone;
    struct Case {
        int key; ///< Pressed before the text is typed, or 0.
        std::u16string_view typed;
        std::u16string_view touchField;
        std::u16string_view phoneField;
    };
    const Case cases[] = {
        {0, u"127.0.0.1:10000/x.html", u"127.0.0.1:10000/x.html", u":10000/x.html"},
        {0, u"*#06# 塔诺", u"*#06# 塔诺", u"塔诺"},
        {'1', u"27.0.0.1/y", u"127.0.0.1/y", u"y"},
        {'5', u"a", u"5a", u"a"},
        {VK_F8, u"06#", u"*06#", u""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(WideToUtf8(test.typed));
        Open<ZQCSearchView>(0, page);
        if (test.key) display.Key(test.key);
        display.Type(test.typed);
        Run();
        const std::u16string_view expected = touch ? test.touchField : test.phoneField;
        // Without an open field there is no text at all, which counts as the empty text of the
        // last phone case.
        EXPECT_EQ(GetInputEditText().value_or(u""), expected);
        // The screen is removed without a search, so that no case leaves a suggestion for the
        // next.
        Manager().RemoveView(Manager().GetCurrentView());
        Run();
        ASSERT_TRUE(IsClosed());
    }
}

TEST_P(SearchViewTest, TheKeysGoBetweenTheFieldAndTheChoices)
{
    Type(u"a", 7);
    // Down and up return to the field with its text intact, and turning the screen must not lose
    // it either, so the three letters join to abc.
    display.Key(VK_DOWN).Key(VK_UP).Type(u"b").Then(RotateScreen).Type(u"c");
    for (int row = 0; row < 3; ++row)
        KeyAndScroll(VK_DOWN);
    display.Key(VK_RETURN);
    Run();
    EXPECT_THAT(opened, ElementsAre(g_strSearchUrls[13] + u"abc"));
    EXPECT_TRUE(IsClosed());
}

TEST_P(SearchViewTest, NothingIsSubmittedWithoutAText)
{
    Type(u"");
    // The view is deactivated between the two keys, so the left soft key is also tried on an
    // inactive screen. Neither key may submit or save an empty text.
    display.Key(VK_RETURN).Then([] { Manager().GetCurrentView()->Deactivate(); }).Key(VK_F1);
    Run();
    EXPECT_FALSE(IsClosed());

    display.Key(VK_F2);
    Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(device.AppPath("Data/Site.dat")));
}

TEST_P(SearchViewTest, APhraseIsPastedFromTheClipboardScreen)
{
    ZQCClipboard::GetInstance().Add(u"塔诺\nb", true);
    Type(u"a");
    // The command is posted and so handled once the display runs. It brings up the clipboard
    // screen, where the phrase is picked; the phrase goes in after the a, and its line break ends
    // up as a space, %20 in the address.
    ZQCWindowMgr::PostCall(Manager().GetCurrentView(), WM_COMMAND, EditCommand::Paste);
    display.Click(u"塔诺").WaitFor(u"a塔诺").Click(u"图片搜索");
    Run();
    EXPECT_THAT(opened, ElementsAre(g_strSearchUrls[2] + u"a%CB%FE%C5%B5%20b"));
}

} // namespace
