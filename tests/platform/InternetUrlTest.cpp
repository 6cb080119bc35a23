/*
 * Covers splitting an address into its fields and resolving a relative address against a base. The
 * expected fields are scheme, user, password, host, port, path, and the query together with the
 * fragment.
 */
#include "platform/kernel/InternetUrl.h"

#include <gmock/gmock.h>

using testing::FieldsAre;
using testing::Optional;

TEST(InternetUrl, CracksAnAddress)
{
    // The first colon ends the user name, so the password may contain another. The @ and / after
    // the question mark belong to the query.
    EXPECT_THAT(InternetCrackUrl(u"http://me:p:w@h.cn:81/a%20b?x=@/#f"),
                Optional(FieldsAre(u"http", u"me", u"p:w", u"h.cn", 81, u"/a%20b", u"?x=@/#f")));
    // The default port is found whatever the scheme's case, and the scheme is returned as written.
    EXPECT_THAT(InternetCrackUrl(u"HTTPS://h?q"),
                Optional(FieldsAre(u"HTTPS", u"", u"", u"h", 443, u"", u"?q")));
    EXPECT_THAT(InternetCrackUrl(u"http://[::1]/"),
                Optional(FieldsAre(u"http", u"", u"", u"[::1]", 80, u"/", u"")));
    for (const char16_t* bad : {u"", u"h.cn/a", u"/a:b", u"http://h:65536/", u"http://h:8x/"})
        EXPECT_FALSE(InternetCrackUrl(bad));
}

TEST(InternetUrl, DecodesOnlyWhatIsText)
{
    // D6 D0 is 中 in code page 936. E4 B8 AD ends in half a character there and stays escaped, as
    // do the line break and the slash in the host.
    EXPECT_THAT(InternetCrackUrl(u"http://a%2Fb/%D6%D0%20x%0D%0A?%41-%E4%B8%AD", UrlEscapes::Decode),
                Optional(FieldsAre(u"http", u"", u"", u"a%2Fb", 80, u"/中 x%0D%0A", u"?A-%E4%B8%AD")));
}

TEST(InternetUrl, CombinesLikeRfc3986)
{
    // The slash in the base's query does not count as a folder, so g replaces d. Surplus steps
    // upwards stop at the root.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"g", u"http://a/b/c/g"},      {u" ./g/ ", u"http://a/b/c/g/"},
        {u"/g", u"http://a/g"},         {u"//g", u"http://g"},
        {u"?y", u"http://a/b/c/d?y"},   {u"#s", u"http://a/b/c/d?q/r#s"},
        {u"", u"http://a/b/c/d?q/r"},   {u"..", u"http://a/b/"},
        {u"../../../g", u"http://a/g"}, {u"g?y/../中 x", u"http://a/b/c/g?y/../中 x"},
        {u"..g", u"http://a/b/c/..g"},  {u"wtai://wp/mc;1", u"wtai://wp/mc;1"},
    };
    for (const auto& [relative, expected] : cases)
        EXPECT_EQ(InternetCombineUrl(u"http://a/b/c/d?q/r#f", relative), expected);
    EXPECT_EQ(InternetCombineUrl(u"http://a", u"g"), u"http://a/g");
    // A base without a scheme cannot be combined, and the relative address comes back unchanged.
    EXPECT_EQ(InternetCombineUrl(u"/b/c", u"g"), u"g");
}
