// From the start page that announces a newer version to the installer.

#include "browser/Packages.h"
#include "document/compiled/PageInfo.h"
#include "e2e/SiteTest.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"

#include <array>

#include <sodium.h>

namespace {

constexpr std::string_view kProgram = "the new program";

/// The site is the portal, and the installer copies the package that it is given.
class UpdateTest : public SiteTest {
protected:
    // Does not start the program: AcceptUpdate launches it once the parts are being served. Each
    // test gets a fresh key pair, whose public half goes into device.ini as hex digits while the
    // secret half stays here for Sign.
    void SetUp() override
    {
        ASSERT_GE(sodium_init(), 0);
        std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
        crypto_sign_keypair(key.data(), m_secret.data());
        // Two digits for each byte and one place for the closing zero: 32 bytes need 65.
        std::array<char, 2 * crypto_sign_PUBLICKEYBYTES + 1> digits{};
        sodium_bin2hex(digits.data(), digits.size(), key.data(), key.size());

        const std::filesystem::path installer = root.Path() / "installer";
        // The script copies its third argument to its own path with ".got" added, so installer.got
        // appears in the root folder just when the program has run the installer.
        Write("installer", "#!/bin/sh\ncp \"$3\" \"$0.got\"\n");
        permissions(installer, std::filesystem::perms::owner_all);
        Write(
            "device.ini",
            Format("[portal]\ncontent = %s\ninstaller = %s\n[programs]\ninstaller = %s\n[update]\nkey = %s\n",
                   site.Address(), site.Address(), installer.string(), digits.data()));
        ServeStartPage();
    }

    // The signature is detached: it holds none of `content`, so a test can serve it as a part of
    // its own or append it to the program.
    std::string Sign(std::string_view content) const
    {
        std::string signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                             m_secret.data());
        return signature;
    }

    // Both parts must be in place before the launch, as the program may ask for them as soon as
    // the announcement is accepted with the soft key.
    void AcceptUpdate(std::string firstAnswer, std::string secondAnswer)
    {
        site.Serve("/new.CAB.1", std::move(firstAnswer));
        site.Serve("/new.CAB.2", std::move(secondAnswer));
        Launch();
        ASSERT_TRUE(drive->Wait("更快更省"));
        ASSERT_TRUE(drive->Key("soft1"));
    }

    void ExpectInstalled()
    {
        // The copy has to equal the program's bytes alone, so a signature still attached to the
        // package would fail here.
        ASSERT_TRUE(Eventually([this] { return Read("installer.got") == kProgram; }));
        EXPECT_EQ(drive->WaitForExit(), 0);
    }

private:
    void ServeStartPage()
    {
        // The start page comes in two steps: the tab list names one tab, and that tab's link leads
        // to the page with the announcement.
        ZQCPageElement tabs;
        tabs.AddChild(ElementId::TabData)
            .AddChild(ElementId::PageData)
            .NewAttr(AttrId::Label, u"首页")
            .NewAttr(AttrId::Link, Utf8ToWide(site.Url("/home.gbza")));
        site.Serve("/tabinfo.gbza", HttpAnswer(PackageOf({tabs})));

        // A picture keeps the splash up for a while after the announcement.
        ZQCPageElement home = TextPage(u"欢迎");
        home.AddChild(ElementId::Img).NewAttr(AttrId::Src, u"/logo");
        // Adds one parameter to the page, with its value wrapped as a field: the version becomes
        // "w1=47;".
        const auto announce = [&](ParamId id, std::u16string_view field) {
            home.AddChild(ElementId::Param)
                .NewAttr(AttrId::Id, static_cast<int>(id))
                .NewAttr(AttrId::Value, Format(u"w1=%s;", field));
        };
        announce(ParamId::NewVersion, u"47");
        announce(ParamId::UpdateText, u"更快更省");
        announce(ParamId::UpdatePackage, Format(u"%s|2|1", site.Url("/new.CAB")));
        site.Serve("/home.gbza", HttpAnswer(PackageOf({home})));
    }

    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> m_secret{};
};

INSTANTIATE_TEST_SUITE_P(, UpdateTest, KeypadAndTouch());

TEST_P(UpdateTest, AGenuinePackageIsPutTogetherAndInstalled)
{
    // The first part is the program and the second its signature, so the package is complete only
    // when both are joined in this order.
    AcceptUpdate(HttpAnswer(kProgram), HttpAnswer(Sign(kProgram)));
    ExpectInstalled();
}

TEST_P(UpdateTest, AGatewaysPageInPlaceOfAPartLeadsToTheWholeDefaultPackage)
{
    // This package is whole, with the signature straight after the program, unlike the one in
    // parts. The second part is answered with a WML page under a successful status, so the status
    // alone does not give the failure away.
    site.Serve("/common/DERovezar_wm.cab", HttpAnswer(std::string(kProgram) + Sign(kProgram)));
    AcceptUpdate(HttpAnswer(kProgram), WmlAnswer("<p>资费提示</p>"));
    ExpectInstalled();
}

TEST_P(UpdateTest, AForgedPackageIsDeletedAndTheProgramRunsOn)
{
    // The signature is a real one made with the right key, but for other content, so only a check
    // against the bytes received can refuse it.
    AcceptUpdate(HttpAnswer("another program"), HttpAnswer(Sign(kProgram)));
    // Waiting for this request first keeps ComesToRest from succeeding on a screen where the
    // download has not yet begun.
    ASSERT_TRUE(Eventually([this] { return !site.Requests("/new.CAB.2").empty(); }));
    ASSERT_TRUE(ComesToRest());

    EXPECT_TRUE(drive->Shows("欢迎"));
    EXPECT_TRUE(drive->Shows("升级失败"));
    EXPECT_TRUE(is_empty(root.Path() / kAppFolder / "Software"));
    EXPECT_FALSE(exists(root.Path() / "installer.got"));
}

} // namespace
