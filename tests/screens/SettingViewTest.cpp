/*
 * Plays taps and keys on the settings screen of a simulated device, then checks ZQCOptions, the
 * chosen access point and what a fresh load reads back. A test opens the screen, lines up its
 * input on `display` and calls Run before it looks at the outcome. The options and g_guidNetDest
 * are shared by the whole process, so the fixture and Restart reset them to keep one run's values
 * from passing for another's.
 */
#include "screens/SettingView.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "platform/system/Screen.h"
#include "screens/ScreenTest.h"
#include "screens/stores/Settings.h"
#include "support/FileSizeLimit.h"
#include "ui/FontMgr.h"

namespace {

constexpr std::u16string_view kUnsaved = u"您还没有保存，是否保存？";

class SettingViewTest : public ScreenTest {
protected:
    // Registers one access point, CMWAP; its GUID is the one the tests expect in g_guidNetDest
    // after choosing that name.
    SettingViewTest()
        : ScreenTest(DeviceKind::Touch,
                     "[connection CMWAP]\ndestination={7022E968-5A97-4051-BC1C-C578E2FBA5D9}\n")
    {
        // What an earlier run chose; this device has no settings yet.
        g_guidNetDest = {};
    }

    static ZQCOptions& Options() { return ZQCOptions::GetInstance(); }

    // Finds a box through its label: the tap lands 10 to the left of the text, level with its
    // middle. It calls Run itself, so input lined up earlier is played too. A label that is not on
    // the screen makes value() throw.
    void Toggle(std::u16string_view label)
    {
        const RECT text = display.FindText(label).value().rect;
        display.Tap({text.left - 10, text.Centre().y});
        Run();
    }

    // Resets memory before loading, so any value that differs from its default afterwards must
    // have come from the file.
    static void Restart()
    {
        Options().SetDefaults();
        g_guidNetDest = {};
        LoadSettings();
    }
};

TEST_F(SettingViewTest, SavedChoicesTakeEffectAndSurviveARestart)
{
    const int size = Options().m_nFontSize;
    const int width = ZQCFontMgr::GetInstance().GetTextExtent(kFontContent, kFontPlain, u"塔诺");
    Open<ZQCSettingView>();
    display.Click(u"系统默认").Click(u"CMWAP");
    display.Key(VK_DOWN).Key(VK_DOWN).Key(VK_RETURN).Key(VK_DOWN).Key(VK_RETURN);
    Run();
    Toggle(u"粗体");
    Toggle(u"分块浏览模式");
    // Bold is already toggled on the screen, yet the option is still false: choices reach
    // ZQCOptions only on saving.
    EXPECT_FALSE(Options().m_bFontBold);

    Menu(kUnsaved).WaitFor(u"保存成功！").Key(VK_F2);
    Run();
    EXPECT_TRUE(IsClosed());
    // Measured before Restart, so saving must also renew the font in use, not just the stored
    // size.
    EXPECT_GT(ZQCFontMgr::GetInstance().GetTextExtent(kFontContent, kFontPlain, u"塔诺"), width);

    Restart();
    EXPECT_EQ(StringFromGUID2(g_guidNetDest), u"{7022E968-5A97-4051-BC1C-C578E2FBA5D9}");
    EXPECT_EQ(Options().m_nFontSize, size + 1);
    EXPECT_TRUE(Options().m_bFontBold);
    EXPECT_FALSE(Options().m_bBlockMode);
    EXPECT_FALSE(Options().m_bClearType);
}

TEST_F(SettingViewTest, TheKeysReachEveryCheckBoxThoughTheScreenIsTurned)
{
    Open<ZQCSettingView>();
    const auto press = [this](int downs) {
        for (int step = 0; step < downs; ++step)
            KeyAndScroll(VK_DOWN);
        display.Key(VK_RETURN);
    };
    press(5);
    // Turning the screen between two presses must keep the focus, since the next counts start from
    // it.
    display.Then(RotateScreen);
    // With the first press these are stops 5, 6, 7, 8, 11, 12, 14 and 15, one for each of the
    // eight options checked below.
    for (const int downs : {1, 1, 1, 3, 1, 2, 1})
        press(downs);
    display.Key(VK_F2).Click(u"是").Click(u"确定");
    Run();

    Restart();
    EXPECT_TRUE(Options().m_bFontBold && Options().m_bClearType && Options().m_bPreRead);
    EXPECT_FALSE(Options().m_bLinkUnderline || Options().m_bBlockMode || Options().m_bDownImage ||
                 Options().m_bSaveHistory || Options().m_bPreReadImageCache);
}

TEST_F(SettingViewTest, CancellingAsksOnlyAboutChanges)
{
    Open<ZQCSettingView>();
    display.Key(VK_F2);
    Run();
    EXPECT_TRUE(IsClosed());

    Open<ZQCSettingView>();
    Toggle(u"平滑");
    // Answering no must leave both the option and the disk alone: no settings file exists even
    // afterwards.
    display.Key(VK_TBACK).WaitFor(kUnsaved).Click(u"否");
    Run();
    EXPECT_TRUE(IsClosed());
    EXPECT_FALSE(Options().m_bClearType);
    EXPECT_EQ(device.ReadAppFile("Data/Setting.ini"), "");
}

TEST_F(SettingViewTest, BackClosesAnOpenListFirst)
{
    Open<ZQCSettingView>();
    display.Click(u"系统默认").WaitFor(u"CMWAP").Key(VK_TBACK);
    Run();
    EXPECT_FALSE(IsClosed());
    EXPECT_FALSE(display.Shows(u"CMWAP"));
}

TEST_F(SettingViewTest, AFontSizeOutOfRangeIsKept)
{
    Options().m_nFontSize = 8;
    Open<ZQCSettingView>();
    Menu(kUnsaved).Click(u"确定");
    Run();
    Restart();
    EXPECT_EQ(Options().m_nFontSize, 8);
}

TEST_F(SettingViewTest, RestoredDefaultsAreSavedAndAskOnlyAboutTheAccessPointChosenAtOpen)
{
    const struct {
        const char16_t* destination;
        bool asks;
    } cases[] = {
        {u"{7022E968-5A97-4051-BC1C-C578E2FBA5D9}", true},
        {nullptr, false},
    };
    for (const auto& [destination, asks] : cases) {
        SCOPED_TRACE(asks);
        g_guidNetDest = destination ? *CLSIDFromString(destination) : GUID{};
        Options().m_bFontBold = true;
        SaveSettings();
        Open<ZQCSettingView>();
        EXPECT_EQ(display.Shows(u"CMWAP"), asks);

        // Yes writes the defaults at once, so the later no takes nothing back: both rows end with
        // bold off and no access point.
        Menu(u"恢复默认设置").Click(u"是").WaitFor(u"系统默认").Key(VK_F2);
        if (asks) display.WaitFor(kUnsaved).Click(u"否");
        Run();
        EXPECT_TRUE(IsClosed());
        Restart();
        EXPECT_FALSE(Options().m_bFontBold);
        EXPECT_TRUE(g_guidNetDest.IsNull());
    }
}

TEST_F(SettingViewTest, AFailedWriteIsReported)
{
    Open<ZQCSettingView>();
    {
        const FileSizeLimit fullDisk(0);
        Menu(u"恢复默认设置").Click(u"是").WaitFor(u"保存失败。").Click(u"确定");
        // Run has to be called inside this block; afterwards the limit is gone and the save would
        // succeed.
        Menu(kUnsaved).WaitFor(u"保存失败。").Click(u"确定").Run();
    }
    EXPECT_EQ(display.TakeFailure(), "");
}

} // namespace
