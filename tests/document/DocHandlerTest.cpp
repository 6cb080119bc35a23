/*
 * Feeds small documents through the parser into the handler and looks at what it collected. The
 * handler gathers one outer element with everything inside it, and `build` runs at that element's
 * end, while the collection still exists; Reset() then drops it. Text that the handler does not
 * take is kept as loose text, which shows where a collection begins and ends.
 */
#include "document/MarkupDocHandler.h"

#include <gmock/gmock.h>

namespace {

/// Drives a handler as the page builder does, calling `build` at the end of each collected element.
class DocHandlerTest : public testing::Test {
protected:
    void Parse(std::string_view document, int expectedBuilds, const std::function<void()>& build)
    {
        int builds = 0;
        XmlParser parser({
            [&](std::u16string_view name, XmlAttributes attributes) {
                handler.StartElement(name, attributes);
                // The depth rises after the start and falls before the end, so the handler sees
                // the same depth at both ends of an element.
                ++handler.m_nDocDepth;
            },
            [&](std::u16string_view name) {
                --handler.m_nDocDepth;
                if (handler.IsCollectionEnd(name)) {
                    ++builds;
                    build();
                    // The elements that `build` looked at are gone after this, so nothing may keep
                    // a pointer to them.
                    handler.Reset();
                }
                handler.EndElement();
            },
            [&](std::u16string_view text) {
                if (!handler.CharacterData(text)) looseText += text;
            },
        });
        EXPECT_TRUE(parser.Parse(AsBytes(document), true)) << parser.DescribeError();
        // The count also proves that `build`, and with it the expectations inside, ran at all.
        EXPECT_EQ(builds, expectedBuilds);
    }

    ZQCMarkupDocHandler handler;
    std::u16string looseText;
};

TEST_F(DocHandlerTest, CollectsAnElementWithAllInsideIt)
{
    Parse("<p>before<A HREF='x' id='y'>50%25 <b>two</b>off<img/></A><widget>after</widget></p>", 1, [&] {
        EXPECT_EQ(handler.m_nKind, DocElementKind::Link);
        // The escape %25 is decoded and the bold text is left out, as "b" has a text of its own.
        // The tag was written in upper case and is found in lower case.
        EXPECT_EQ(handler.GetElementText(u"a"), u"50% off");
        EXPECT_EQ(handler.GetElementText(u"b"), u"two");
        EXPECT_FALSE(handler.FindFirst(u"b"));
        const ZQCDocAttrMap* attributes = handler.FindFirst(u"a");
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->GetAttr(u"id"), u"y");
        // Attribute names, unlike tags, keep their case: HREF is not found as "href".
        EXPECT_FALSE(attributes->GetAttr(u"href"));
    });
    EXPECT_EQ(looseText, u"beforeafter");
}

TEST_F(DocHandlerTest, WalksByLevels)
{
    Parse("<p><select><option>1<i>deep</i></option><i>2</i><option>3</option></select></p>", 1, [&] {
        // Nothing is built of italics: their text is that of the element around them.
        EXPECT_EQ(handler.GetElementText(u"i"), u"");
        EXPECT_EQ(handler.GetElementText(u"select"), u"2");
        // The result is dropped; the call is made for the place from which HasNext() and
        // FindNext() go on.
        handler.FindFirst(u"select");
        ASSERT_TRUE(handler.HasNext());
        // The select element lies at the document's depth here and its options one level below.
        handler.m_nBuildDepth = handler.m_nDocDepth + 1;
        EXPECT_EQ(handler.FindNext()->m_strText, u"1deep");
        EXPECT_FALSE(handler.FindNext());

        std::u16string children;
        for (int counter = 0; const ZQCDocElement* child = handler.NextChild(counter);)
            children += child->m_strText;
        for (const ZQCDocElement* sibling = nullptr; (sibling = handler.FindAtDepth(sibling));)
            children += sibling->m_strText;
        // Both walks give the two options, "1deep" and "3", and pass over the "i" between them,
        // whose text went to the select element.
        EXPECT_EQ(children, u"1deep31deep3");
    });
}

TEST_F(DocHandlerTest, AnInnerElementOfTheSameTagStaysInTheCollectionWithItsTextInPlace)
{
    Parse("<p><b>one<b>two<i>2</i></b>three</b></p>", 1, [&] {
        const ZQCDocAttrMap* attributes = handler.FindFirst(u"b");
        ASSERT_TRUE(attributes);
        handler.m_nBuildDepth = handler.m_nDocDepth;
        const ZQCDocElement& outer = *handler.FindAtDepth(nullptr);
        // The parts keep the order of the document: "one", the inner element, "three". The inner
        // end tag did not end the collection, although its name is the same.
        ASSERT_EQ(outer.m_parts.size(), 3u);
        EXPECT_EQ(outer.m_parts[0].text + outer.m_parts[2].text, u"onethree");
        const ZQCDocElement& inner = handler.GetChild(0, outer.m_parts[1]);
        // The text of the "i" counts towards the element around it and is also kept as a part of
        // its own.
        EXPECT_EQ(inner.m_strText, u"two2");
        ASSERT_EQ(inner.m_parts.size(), 2u);
        EXPECT_EQ(handler.GetChild(1, inner.m_parts[1]).m_parts.at(0).text, u"2");
    });
    EXPECT_EQ(looseText, u"");
}

} // namespace
