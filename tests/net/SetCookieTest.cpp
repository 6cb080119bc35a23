/*
 * Decides which hosts may set a cookie for which domain, and checks that the jar then hands it out
 * to the right hosts. IsCookieDomainOf is asked directly; the second test stores through
 * StoreSetCookie and reads back with GetCookieForUrl while one TestDevice lives.
 */
#include "net/cookies/SetCookie.h"

#include "net/cookies/CookieMgr.h"
#include "platform/kernel/CodePage.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(SetCookieTest, TheDomainIsTheHostOrAParentThatIsNoBareSuffix)
{
    // "ite.com.cn" ends the host's text but starts inside a label, so comparing the tail alone is
    // not enough. A numeric address has no parents and matches itself only.
    const struct {
        std::u16string_view host;
        std::u16string_view domain;
        bool allowed;
    } cases[] = {
        {u"wap.site.com.cn", u"WAP.site.com.cn", true},
        {u"wap.site.com.cn", u".site.com.cn", true},
        {u"wap.site.com.cn", u"site.com.cn", true},
        {u"wap.site.com.cn", u"ite.com.cn", false},
        {u"wap.site.com.cn", u".com.cn", false},
        {u"wap.site.com.cn", u".cn", false},
        {u"wap.site.com.cn", u"bank.cn", false},
        {u"wap.site.com.cn", u"", false},
        {u"wap.school.edu.cn", u".edu.cn", false},
        {u"site.cn", u"wap.site.cn", false},
        {u"10.0.0.1", u"10.0.0.1", true},
        {u"10.0.0.1", u".0.0.1", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsCookieDomainOf(test.host, test.domain), test.allowed) << WideToUtf8(test.domain);
}

TEST(SetCookieTest, OnlyTheDomainAttributeChoosesTheJar)
{
    const TestDevice device;
    const std::u16string longValue(1000, u'x');
    // The name ends in "domain" and the value is another host, so a search for "domain=" would
    // file this cookie under bank.cn.
    StoreSetCookie(u"wap.site.cn", u"subdomain=bank.cn; path=/");
    StoreSetCookie(u"wap.site.cn", u"a=" + longValue + u"; Domain = .site.cn");
    // bank.cn is no parent of the sending host, so b is dropped and none of the reads below shows
    // it.
    StoreSetCookie(u"wap.site.cn", u"b=2; domain=bank.cn");

    EXPECT_EQ(GetCookieForUrl(u"bank.cn"), u"");
    EXPECT_EQ(GetCookieForUrl(u"www.site.cn"), u"a=" + longValue);
    EXPECT_EQ(GetCookieForUrl(u"wap.site.cn"), u"a=" + longValue + u";subdomain=bank.cn");
}

} // namespace
