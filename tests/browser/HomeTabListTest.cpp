/*
 * Checks how the home tab list takes its tabs from page data, how saved pages are read ahead, and
 * how a thread fetches the tabs that have no saved page. A test describes its tabs with AddTab,
 * then hands them to Rebuild or stores them inside a saved start page. Saved packages lie in files
 * named by the MD5 of their address, which is how the tests find them again.
 */
#include "browser/home/HomeTabList.h"

#include "browser/Packages.h"
#include "browser/home/HomeFrame.h"
#include "browser/home/StartPageReadAhead.h"
#include "foundation/Files.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "platform/kernel/CodePage.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"

namespace {

class HomeTabListTest : public UiTest {
protected:
    HomeTabListTest() { list.Init(); }
    ~HomeTabListTest() override { list.Cleanup(); }

    // Returns the new element, so that a test can chain further attributes such as Checked.
    ZQCPageElement& AddTab(std::u16string_view label, std::u16string_view link)
    {
        return tabData.AddChild(ElementId::PageData)
            .NewAttr(AttrId::Label, label)
            .NewAttr(AttrId::Link, link);
    }

    // Gives an empty string for an address that has no saved file, which the check of the refused
    // answer relies on.
    std::string ReadSaved(std::u16string_view address) const
    {
        return device.ReadAppFile("Data/" + WideToUtf8(Md5HexW(address)));
    }

    ZQCPageElement tabData{ElementId::TabData};
    ZQCHomeFrame frame;
    ZQCHomeTabList list;
};

TEST_F(HomeTabListTest, TheFirstTabsOfARunStayAndKeepInStepWithTheFrame)
{
    AddTab(u"", u"http://untitled/");
    AddTab(u"一", u"http://one/");
    AddTab(u"二", u"").NewAttr(AttrId::Checked, 1);
    list.Rebuild(tabData, &frame);
    EXPECT_EQ(frame.GetCurTab(), 1);
    EXPECT_EQ(list.GetTabUrl(1), u"http://one/");
    EXPECT_EQ(list.GetTabUrl(2), std::nullopt);

    AddTab(u"三", u"http://three/");
    ZQCHomeFrame later;
    list.Rebuild(tabData, &later);
    // The new frame gets three tabs from the four entries, while the list stays at two: a second
    // Rebuild in the same run does not add to it.
    EXPECT_EQ(later.GetTabCount(), 3);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(HomeTabListTest, TheSavedStartPageIsReadAheadAsItOpensOnTheTabThatItSelects)
{
    EXPECT_EQ(StartPageReadAhead::ReadSavedText(100), u"");

    AddTab(u"一", u"http://one/");
    AddTab(u"二", u"http://two/").NewAttr(AttrId::Checked, 1);
    ZQCPageElement start = TextPage(u"塔诺");
    start.AddChild(tabData);
    for (const auto& [address, page] : {std::pair{g_strTabInfoUrl.Get(), start},
                                        {u"http://one/", TextPage(u"第一页")},
                                        {u"http://two/", TextPage(u"第二页")}})
        list.SavePage(address, AsBytes(PackageOf({page})), 0);
    EXPECT_EQ(StartPageReadAhead::ReadSavedText(100), u"塔诺第二页");
    // The limit counts characters over both pages together: two from the start page leave one for
    // the tab.
    EXPECT_EQ(StartPageReadAhead::ReadSavedText(3), u"塔诺第");

    // The unpacked tab goes once, and only to a reader of the same bytes. The start page's own list, which is
    // read before the tab, leaves it for the tab.
    const std::u16string path = GetDataPath(Md5HexW(u"http://two/"));
    const Bytes file = GetFileData(path).value();
    const std::u16string listPath = GetDataPath(Md5HexW(g_strTabInfoUrl.Get()));
    // The first pass reads one byte too few and must get nothing; the second reads the whole file.
    for (const Bytes& read : {Bytes(file.begin(), file.end() - 1), file}) {
        StartPageReadAhead::Begin(GetSystemFont(), false);
        EXPECT_EQ(StartPageReadAhead::Take(listPath, GetFileData(listPath).value(), false), std::nullopt);
        const std::optional<PackageParts> parts = StartPageReadAhead::Take(path, read, false);
        ASSERT_EQ(parts.has_value(), read == file);
        if (parts) {
            const auto page = ZQCPageElement::Parse(parts->pages.at(0).data.bytes);
            EXPECT_EQ(page->FindChild(ElementId::Txt)->GetContentText(), u"第二页");
        }
        // A Take with the wrong bytes uses up the unpacked tab too, so the right bytes come too
        // late.
        EXPECT_EQ(StartPageReadAhead::Take(path, file, false), std::nullopt);
    }
    StartPageReadAhead::End();
}

TEST_F(HomeTabListTest, TheThreadSavesThePackagesOfTheTabsThatAreNotLoaded)
{
    const std::string package = PackageOf({TextPage(u"新")});
    // The answers go out in order of request: /hijacked gets the login page, /fresh the package.
    const ScriptedServer server({HttpAnswer("<html>Please log in</html>"), HttpAnswer(package)});
    for (const char* path : {"/loaded", "/hijacked", "/fresh"})
        AddTab(u"页", server.Url(path));
    list.Rebuild(tabData, &frame);
    // Saved before the thread starts, /loaded needs no request and leaves both answers to the
    // others.
    list.SavePage(server.Url("/loaded"), AsBytes(package), 0);

    list.StartHomeThreadEx(std::nullopt);
    ASSERT_TRUE(display.RunUntil([&] { return list.IsTabLoaded(2); }));
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(ReadSaved(server.Url("/fresh")), package);
    EXPECT_EQ(ReadSaved(server.Url("/hijacked")), "");
    EXPECT_FALSE(list.AllLoaded());
}

} // namespace
