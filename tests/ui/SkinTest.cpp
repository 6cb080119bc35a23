/*
 * Checks ZQCSkin from finding packages to drawing widgets. AddSkin packs XML and a tiny picture
 * into an archive on the test device, Load names a skin in the options and has the singleton load
 * it, and Draw paints an image and reads it back as rows of letters. A letter survives the trip
 * because its character code serves as the pixel colour. The skin, the options and the global
 * icons outlive a single test, so each test loads what it relies on. The last one runs over the
 * shipped skins instead.
 */
#include "ui/skin/Skin.h"

#include "foundation/Options.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Shapes.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Resources.h"
#include "support/TestDevice.h"
#include "support/ZipBuilder.h"
#include "ui/BuiltinImages.h"
#include "ui/image/Image.h"
#include "ui/skin/SkinPackage.h"

#include <thread>

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Pictures are written as rows of letters. "." is transparent, and so is what was not drawn on.
using Rows = std::vector<std::string>;

std::string EncodeRows(const Rows& rows)
{
    // The width comes from the first row, so the rows have to be equally long.
    Bitmap bitmap({Count(rows[0]), Count(rows)});
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Row(y)[x] = ToPixel(rows[y][x] == '.' ? kMagentaKey : rows[y][x]);
    return std::string(AsText(EncodePng(bitmap)));
}

Rows Draw(std::u16string_view image, SIZE size, SkinImageFormat across = {}, SkinImageFormat down = {})
{
    MemoryDC context(size);
    FillRect(&context, context.GetBitmap().Bounds(), '.');
    ZQCSkinState state;
    // The image is chosen by the argument of DrawImage; the state only brings the two formats, and
    // its own image name stays empty.
    state.image = {u"", across, down};
    EXPECT_TRUE(ZQCSkin::GetInstance().DrawImage(&context, image, context.GetBitmap().Bounds(), &state));
    Rows rows(size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            rows[y] += static_cast<char>(context.GetBitmap().GetPixel(x, y));
    return rows;
}

// In the sheet that AddSkin writes, grid spans all 5 x 4 pixels with a middle of 3 x 2, and plain
// is the 2 x 2 block of pq over PQ. The other two test the limits: far starts more than a million
// rows below the picture, and wild has a negative corner and sizes at the top of the int range,
// which would overflow if doubled as plain ints.
constexpr std::string_view kImageset = R"(<imageset imagefile="s.png">
    <image name="grid"><exrect x="0" y="0" w="5" h="4"/><inrect x="1" y="1" w="3" h="2"/></image>
    <image name="plain"><exrect x="1" y="1" w="2" h="2"/></image>
    <image name="far"><exrect x="0" y="1048575" w="5" h="4"/><inrect x="1" y="1" w="3" h="2"/></image>
    <image name="wild"><exrect x="-9" y="-9" w="2147483647" h="2147483647"/><inrect x="1" y="1" w="999999" h="1"/></image>
  </imageset>)";

class SkinTest : public testing::Test {
protected:
    void AddSkin(std::string_view file, const std::string& name, const std::string& widgets = {})
    {
        // The name s.png has to match the imagefile attribute in kImageset, or the images have no
        // picture to draw from.
        device.WriteAppFile(file, BuildZip({{"skin.xml", "<skin name='" + name + "'>" + widgets + "</skin>"},
                                            {"imageset.xml", std::string(kImageset)},
                                            {"s.png", EncodeRows({"AabcB", "lpq.r", "LPQ.R", ".xyzD"})}}));
    }

    std::u16string Load(std::u16string_view wanted = {})
    {
        // Loading writes the name it settled on back to the options, so the result can differ from
        // the wanted name. It is empty if there is no skin at all.
        ZQCOptions::GetInstance().m_strSkin = wanted;
        skin.Load();
        return ZQCOptions::GetInstance().m_strSkin;
    }

    TestDevice device;
    // This refers to the singleton, so what one test loaded is still there when the next begins.
    ZQCSkin& skin = ZQCSkin::GetInstance();
};

TEST_F(SkinTest, ChoosesTheWantedSkinElseTheDefaultElseTheFirst)
{
    EXPECT_EQ(Load(u"X"), u"");
    AddSkin("Skin/1.zip", "B");
    // The search goes into subfolders and ignores the case of the extension. A comes first by the
    // name of the skin, although the file of B has the lower name.
    AddSkin("Skin/deep/2.ZIP", "A");
    EXPECT_EQ(Load(u"X"), u"A");
    AddSkin("Skin/3.zip", "默认皮肤");
    EXPECT_EQ(Load(u"X"), kDefaultSkinName);
    EXPECT_EQ(Load(u"B"), u"B");
    EXPECT_THAT(skin.GetSkinNames(), ElementsAre(u"A", u"B", kDefaultSkinName));
}

TEST_F(SkinTest, PassesOverWhatIsNoSkin)
{
    AddSkin("Skin/good.zip", "good");
    AddSkin("Skin/nameless.zip", "");
    AddSkin("Skin/twice.zip.zip", "twice");
    device.WriteAppFile("Skin/empty.zip", "");
    // A ZIP keeps its directory at the end, so a file cut after 200 bytes has lost it.
    device.WriteAppFile("Skin/cut.zip", device.ReadAppFile("Skin/good.zip").substr(0, 200));
    // The entry claims 4 GB while holding a few bytes; the claim alone must be enough to pass it
    // over.
    device.WriteAppFile(
        "Skin/huge.zip",
        BuildZip({{.name = "skin.xml", .content = "<skin name='huge'/>", .claimedSize = 0xFFFFFFFF}}));
    Load();
    EXPECT_THAT(skin.GetSkinNames(), ElementsAre(u"good"));
}

TEST_F(SkinTest, TilesAndStretchesNineGrids)
{
    constexpr auto kStretch = SkinImageFormat::Stretch;
    AddSkin("Skin/a.zip", "a");
    Load();
    // The corners stay single while the middle repeats. A size of 7 x 5 leaves 5 x 3 between the
    // borders, hence abcab across and the rows pq, PQ, pq down.
    EXPECT_THAT(Draw(u"grid", {7, 5}), ElementsAre("AabcabB", "lpq.pqr", "LPQ.PQR", "lpq.pqr", ".xyzxyD"));
    // Stretched down, the four middle rows show each of the two source rows twice, while the
    // pattern across still repeats.
    EXPECT_THAT(Draw(u"grid", {6, 6}, {}, kStretch),
                ElementsAre("AabcaB", "lpq.pr", "lpq.pr", "LPQ.PR", "LPQ.PR", ".xyzxD"));
    // Two rows leave no height for the middle, so only the top and bottom borders remain.
    EXPECT_THAT(Draw(u"grid", {3, 2}), ElementsAre("AaB", ".xD"));
    // By default a plain image repeats across but stretches down: the rows are p, p, P, P and not
    // p, P, p, P.
    EXPECT_THAT(Draw(u"plain", {3, 4}), ElementsAre("pqp", "pqp", "PQP", "PQP"));
    EXPECT_THAT(Draw(u"plain", {4, 2}, kStretch, kStretch), ElementsAre("ppqq", "PPQQ"));
    // The pixels do not matter here; Draw itself expects DrawImage to cope with the rectangle and
    // return true.
    Draw(u"wild", {40, 40});
    // No part of the sheet lies at that height, yet DrawImage reports success and paints nothing.
    EXPECT_THAT(Draw(u"far", {4, 3}), ElementsAre("....", "....", "...."));

    // The pattern runs on across the seams of the cached tiles.
    const Rows large = Draw(u"grid", {302, 252});
    // Without the borders, 300 x 250 pixels remain. Row 250 is the last of the middle rows and
    // falls on the second source row, PQ and a transparent pixel; x - 1 is the column within the
    // middle.
    for (int x = 1; x <= 300; ++x)
        ASSERT_EQ(large[250][x], "PQ."[(x - 1) % 3]) << x;
}

TEST_F(SkinTest, TellsThePainterWhenToFallBack)
{
    // The normal state has a colour but no image, and hover names an image that the imageset does
    // not contain.
    AddSkin("Skin/a.zip", "a",
            "<widget name='w'><normal forecolor='FF'/><hover><image name='absent'/></hover></widget>");
    Load();
    MemoryDC context({4, 4});
    const auto draw = [&](std::u16string_view name, WidgetState state) {
        const ZQCDrawnWidget result = skin.DrawWidget(&context, name, {0, 0, 4, 4}, state);
        return std::pair(result.drawn, result.state.has_value());
    };
    // The first value tells whether the drawing counts as done, the second whether the state is
    // defined. A state without an image and a missing state of a known widget both count as done.
    // The absent image of hover does not, nor does W, since names are matched by case.
    EXPECT_EQ(draw(u"w", WidgetState::Normal), std::pair(true, true));
    EXPECT_EQ(draw(u"w", WidgetState::Push), std::pair(true, false));
    EXPECT_EQ(draw(u"w", WidgetState::Hover), std::pair(false, true));
    EXPECT_EQ(draw(u"W", WidgetState::Normal), std::pair(false, false));
    EXPECT_FALSE(skin.DrawWidget(nullptr, u"w", {}));
}

TEST_F(SkinTest, IconsChangeInPlaceAndOutlastTheirSkin)
{
    LoadBuiltinImages();
    // This is a plain pointer to the image object. It stays valid only if loading a skin changes
    // the picture inside that object and does not replace the object itself.
    const ZQCImage* heldByAButton = g_pIconBack.get();
    AddSkin("Skin/a.zip", "a",
            "<widget name='icon_menu_back'><normal><image name='grid'/></normal></widget>"
            "<widget name='page'><normal backcolor='123456'/></widget>");
    AddSkin("Skin/bare.zip", "bare");
    Load(u"a");
    EXPECT_EQ(skin.GetPageBrush(), WebColor(0x123456));
    Load(u"bare");
    // Pixel (4, 0) of the grid is its top right corner, B. The bare skin brings no icon, so the
    // one from the skin before stays.
    EXPECT_EQ(heldByAButton->GetBitmap().GetPixel(4, 0), 'B');
    // The page colour stays in the same way, whereas the brush follows the current skin and is
    // gone.
    EXPECT_EQ(g_clrPage, WebColor(0x123456));
    EXPECT_EQ(skin.GetPageBrush(), kNoColor);
}

TEST_F(SkinTest, LoadsDescriptionsFromPlainFiles)
{
    device.WriteAppFile("images.xml", kImageset);
    device.WriteAppFile("widgets.xml", "<skin><widget name='w'><normal/></widget></skin>");
    skin.LoadFromFiles(u"images.xml", u"widgets.xml");
    MemoryDC context({4, 4});
    // The descriptions are enough to look up states and rectangles. Drawing fails because s.png
    // was not written, so there is no sheet to copy from.
    EXPECT_TRUE(skin.GetWidgetState(u"w"));
    EXPECT_EQ(skin.GetImageRect(u"plain"), (RECT{1, 1, 3, 3}));
    EXPECT_FALSE(skin.DrawImage(&context, u"plain", {0, 0, 4, 4}));
}

TEST_F(SkinTest, AnotherThreadReadsWhileTheSkinChanges)
{
    AddSkin("Skin/a.zip", "a", "<widget name='w'><normal><image name='grid'/></normal></widget>");
    Load();
    // The reader has a drawing context of its own and shares only the skin. A Load has to swap in
    // a complete skin, because a draw that met a half-loaded one would fail the assertion. The
    // jthread asks for a stop and joins when it goes out of scope, before the fixture is torn
    // down.
    const std::jthread reader([this](const std::stop_token& stop) {
        MemoryDC context({20, 20});
        while (!stop.stop_requested())
            ASSERT_TRUE(skin.DrawWidget(&context, u"w", {0, 0, 20, 20}));
    });
    for (int round = 0; round < 20; ++round)
        Load();
}

TEST(HighResolutionSkin, UsesItsDoubleSizeBitmapElseDoublesThePixels)
{
    const TestDevice device(DeviceKind::TouchVga);
    // On this device the coordinates are doubled, so plain covers x 2 to 6 of the double-size
    // sheet, which are the columns abcd. If that sheet is unusable, the pixels p and q of s.png
    // are widened to two each.
    const auto drawWith = [&](const std::string& doubleSize) {
        device.WriteAppFile("Skin/a.zip", BuildZip({{"skin.xml", "<skin name='a'/>"},
                                                    {"imageset.xml", std::string(kImageset)},
                                                    {"s.png", EncodeRows({"...", ".pq", ".pq"})},
                                                    {"s@2x.png", doubleSize}}));
        ZQCSkin::GetInstance().Load();
        return Draw(u"plain", {4, 1});
    };
    EXPECT_THAT(drawWith(EncodeRows(Rows(6, "..abcd"))), ElementsAre("abcd"));
    // The entry exists but cannot be decoded, which has to lead to s.png just like a missing one.
    EXPECT_THAT(drawWith("no picture"), ElementsAre("ppqq"));
}

/// What painters ask a skin for before they fall back to plain shapes.
constexpr std::u16string_view kAskedWidgets[] = {u"page",
                                                 u"common_text",
                                                 u"link",
                                                 u"preread",
                                                 u"select_area",
                                                 u"find_word",
                                                 u"titlebar",
                                                 u"bottombar",
                                                 u"bottom_push_left",
                                                 u"bottom_push_right",
                                                 u"system_tabbar_bg",
                                                 u"tabbar",
                                                 u"tabbar_line",
                                                 u"tabbar_arrow_left",
                                                 u"tabbar_arrow_right",
                                                 u"window_tab",
                                                 u"window_tab_loading",
                                                 u"download_tab_bg",
                                                 u"download_tab",
                                                 u"linkgroup_bg",
                                                 u"linkgroup_tab",
                                                 u"linkgroup_mark",
                                                 u"menu",
                                                 u"menu_item",
                                                 u"menu_arrow_left",
                                                 u"tooltip_in_rect",
                                                 u"icon_menu_menu",
                                                 u"icon_menu_switch",
                                                 u"icon_menu_home",
                                                 u"icon_menu_back",
                                                 u"icon_menu_forward",
                                                 u"icon_menu_new",
                                                 u"icon_menu_close",
                                                 u"icon_menu_cancel",
                                                 u"textbox",
                                                 u"search_bg",
                                                 u"search_icon",
                                                 u"button",
                                                 u"checkbox",
                                                 u"checkbox_checked",
                                                 u"radiobox",
                                                 u"radiobox_checked",
                                                 u"listbox",
                                                 u"listbox_item",
                                                 u"listbox_arrow",
                                                 u"combobox",
                                                 u"image_ctrl",
                                                 u"symbol",
                                                 u"scrollbar_bg",
                                                 u"scrollbar_bg_line",
                                                 u"scrollbar",
                                                 u"processbar_bg",
                                                 u"processbar",
                                                 u"download_progress_bg",
                                                 u"download_progress",
                                                 u"dialog",
                                                 u"block_content",
                                                 u"stretch_block",
                                                 u"stretch_block_content",
                                                 u"stretch_block_arrow",
                                                 u"stretch_block_arrow_hide"};

// Each name must have a rectangle in the imageset of both shipped skins. Only the names listed are
// looked up, so one that painters start to use has to be added here.
constexpr std::u16string_view kAskedImages[] = {
    u"001",        u"002",        u"004",        u"005",        u"006",         u"008",        u"009",
    u"010",        u"012",        u"013",        u"014",        u"015",         u"016",        u"017",
    u"020",        u"021",        u"022",        u"023",        u"024",         u"026",        u"028",
    u"030",        u"bar",        u"button004",  u"tab",        u"tab03",       u"tab04",      u"tab05",
    u"tab06",      u"tabbar",     u"titlebar",   u"jiantou001", u"jiantou002",  u"jiantou003", u"jiantou004",
    u"jiantou005", u"jiantou006", u"jiantou010", u"gundongtao", u"gundongtao01"};

// A widget counts as present if a single state is defined, since a skin need not describe all
// five.
bool HasWidget(const ZQCSkin& skin, std::u16string_view name)
{
    for (const WidgetState state : {WidgetState::Normal, WidgetState::Push, WidgetState::Disable,
                                    WidgetState::Hover, WidgetState::Acting})
        if (skin.GetWidgetState(name, state)) return true;
    return false;
}

TEST(ShippedSkins, DrawEveryImageAndChooseTheirIcons)
{
    const TestDevice device(DeviceKind::TouchVga);
    ASSERT_TRUE(InstallShippedFiles());
    // A skin changes the icons in place, so the built-in ones are loaded before it.
    LoadBuiltinImages();
    ZQCSkin& skin = ZQCSkin::GetInstance();
    const ZQCSkinPackages packages = EnumSkins(u"\\Program Files\\Tarno\\Skin\\");
    ASSERT_EQ(packages.size(), 2);

    MemoryDC context({60, 60});
    for (const auto& [name, package] : packages) {
        ZQCOptions::GetInstance().m_strSkin = name;
        skin.Load();
        // The XML is read again, apart from the loaded skin, to learn which widgets there are to
        // draw.
        const ZQCSkinWidgets widgets = ReadWidgets(package->GetSkinXml());
        // The index in the array is cast to WidgetState, so both have to keep the same order.
        // States that a widget leaves out pass as well, because DrawWidget reports them as drawn.
        for (const auto& [widget, states] : widgets.byName)
            for (int state = 0; state < Count(states); ++state)
                EXPECT_TRUE(
                    skin.DrawWidget(&context, widget, {0, 0, 60, 60}, static_cast<WidgetState>(state)))
                    << WideToUtf8(widget);

        for (const std::u16string_view widget : kAskedWidgets)
            EXPECT_TRUE(HasWidget(skin, widget)) << WideToUtf8(name) << ": " << WideToUtf8(widget);
        for (const std::u16string_view image : kAskedImages)
            EXPECT_TRUE(skin.GetImageRect(image)) << WideToUtf8(name) << ": " << WideToUtf8(image);

        // Two skins were asserted above, so the one that does not have the default name is the
        // dark one.
        const bool isDark = name != kDefaultSkinName;
        EXPECT_EQ(g_pIconFolder->GetBitmap().Size(), (isDark ? SIZE{24, 28} : SIZE{32, 32}));
        EXPECT_EQ(g_pIconBookmark->GetBitmap().Size(), (isDark ? SIZE{30, 24} : SIZE{32, 32}));
        // The key colour in the corner shows that the icon is still see-through there after the
        // skin has changed it.
        EXPECT_EQ(g_pIconBookmark->GetBitmap().GetPixel(0, 0), kMagentaKey);
    }
}

} // namespace
