/*
 * Checks the readers of skin descriptions: colour text, the widget XML, and the imageset XML,
 * whose coordinates are scaled on reading. The samples mix valid and odd input to pin down what is
 * ignored and what replaces an earlier entry.
 */
#include "ui/skin/SkinDescription.h"

#include <gmock/gmock.h>

namespace {

TEST(SkinDescription, ParsesColours)
{
    // Digits fill the colour from the left and missing ones count as 0, so FF is pure red. Reading
    // stops after six digits or at the first character that is no hex digit, hence 0 for a leading
    // #.
    const std::pair<std::u16string_view, uint32_t> cases[] = {
        {u"12abEF", 0x12ABEF}, {u"FF", 0xFF0000},     {u"123", 0x123000},
        {u"#FF0000", 0},       {u"11zz33", 0x110000}, {u"11223344", 0x112233},
    };
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(ParseHexColor(text), WebColor(colour));
}

TEST(SkinDescription, BuildsWidgetsUpToTheFirstError)
{
    const ZQCSkinWidgets widgets = ReadWidgets(AsBytes(R"(
        <skin IgnoreFontColor="1"><a href="is not collected"/>
          <widget name="w"><push/></widget>
          <WIDGET name="w">
            <normal forecolor="FF0000" BackColor="00FF00">
              <image name="first"/><image name="i" horzformat="2" vertformat="3" fill="0x1F"/>
            </normal>
            <note><line/></note>
            <Hover><gradient start="000001" type="1"/></Hover>
          </WIDGET>
          <widget><normal/></widget>
          <widget name="broken"><normal></widget>)"));

    EXPECT_TRUE(widgets.ignoreFontColor);
    // The nameless widget and the broken one are not kept, and the second w replaces the first, so
    // push is empty below.
    ASSERT_EQ(widgets.byName.size(), 1);
    const auto& [normal, push, disable, hover, acting] = widgets.byName.at(u"w");
    ASSERT_TRUE(normal && normal->image && hover && hover->gradient);
    EXPECT_FALSE(push || disable || acting);
    EXPECT_EQ(normal->foreColor, RGB(255, 0, 0));
    // BackColor is passed over because of its capitals, although the tag WIDGET is accepted.
    EXPECT_EQ(normal->backColor, kNoColor);
    EXPECT_EQ(normal->image->name, u"i");
    EXPECT_EQ(normal->image->horzFormat, SkinImageFormat::Stretch);
    EXPECT_EQ(normal->image->vertFormat, SkinImageFormat::Default);
    EXPECT_EQ(normal->image->fill, 0x1F);
    EXPECT_TRUE(hover->gradient->vertical);
    EXPECT_EQ(hover->gradient->end, kNoColor);
}

TEST(SkinDescription, CutsAndScalesImages)
{
    const ZQCSkinImageset imageset = ReadImageset(AsBytes(R"(
        <IMAGESET ImageFile="s.png">
          <image name="grid"><exrect x="0" y="0" w="9" h="9"/><inrect x="2" y="3" w="4" h="5"/></image>
          <image name="plain"><exrect x="0" y="0" w="1" h="1"/></image>
          <image name="plain"><exrect x="10" y="0" w="30" h="20"/></image>
          <image name="width first"><inrect w="30" x="10" h="1"/></image>
        </IMAGESET>)"),
                                                  2);

    EXPECT_EQ(imageset.imageFile, u"s.png");
    // Scaled by 2, the inner rect spans x 4 to 12 and y 6 to 16 within an outer one of 18 x 18.
    // Column 2, row 1 is the piece to its right.
    EXPECT_EQ(imageset.images.at(u"grid").GetPiece(2, 1), (RECT{12, 6, 18, 16}));
    EXPECT_TRUE(imageset.images.at(u"plain").IsPlain());
    EXPECT_EQ(imageset.images.at(u"plain").outer, (RECT{20, 0, 80, 40}));
    // Attributes apply in the order written: w sets the right side to 30 while x is still 0, and x
    // then moves only the left side to 10. Doubled, that is 20 to 60.
    EXPECT_EQ(imageset.images.at(u"width first").outer, (RECT{20, 0, 60, 2}));
}

} // namespace
