#include "browser/home/HomeTabList.h"

#include "browser/Packages.h"
#include "browser/home/HomeFrame.h"
#include "foundation/Md5.h"
#include "platform/kernel/CodePage.h"
#include "support/ScriptedServer.h"
#include "support/UiTest.h"

namespace {

class HomeTabListTest : public UiTest {
protected:
    HomeTabListTest() { list.Init(); }
    ~HomeTabListTest() override { list.Cleanup(); }

    ZQCPageElement& AddTab(std::u16string_view label, std::u16string_view link)
    {
        return tabData.AddChild(ElementId::PageData)
            .NewAttr(AttrId::Label, label)
            .NewAttr(AttrId::Link, link);
    }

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
    EXPECT_EQ(later.GetTabCount(), 3);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(HomeTabListTest, TheThreadSavesThePackagesOfTheTabsThatAreNotLoaded)
{
    const std::string package = PackageOf({TextPage(u"新")});
    const ScriptedServer server({HttpAnswer("<html>Please log in</html>"), HttpAnswer(package)});
    for (const char* path : {"/loaded", "/hijacked", "/fresh"})
        AddTab(u"页", server.Url(path));
    list.Rebuild(tabData, &frame);
    list.SavePage(server.Url("/loaded"), AsBytes(package), 0);

    list.StartHomeThreadEx(std::nullopt);
    ASSERT_TRUE(display.RunUntil([&] { return list.IsTabLoaded(2); }));
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(ReadSaved(server.Url("/fresh")), package);
    EXPECT_EQ(ReadSaved(server.Url("/hijacked")), "");
    EXPECT_FALSE(list.AllLoaded());
}

} // namespace
