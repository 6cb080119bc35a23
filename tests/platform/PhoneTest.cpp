/*
 * Runs the phone's services against temporary devices: starting programs, taking pictures, sealing
 * data and checking signed updates. Each test builds a TestDevice, often from configuration text,
 * and then calls free functions that take no device argument, so the device set up last decides
 * what they find. Where a program has to be started, EchoProgram takes its place and sends its
 * arguments back through a named pipe. Refusals show as false or empty results.
 */
#include "platform/kernel/DeviceConfigKeys.h"
#include "platform/kernel/FileSystem.h"
#include "platform/phone/Camera.h"
#include "platform/phone/DataProtection.h"
#include "platform/phone/Programs.h"
#include "platform/phone/SignedPackage.h"
#include "support/TestDevice.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

/// A program that hands its arguments back through a pipe.
class EchoProgram {
public:
    EchoProgram()
    {
        // printf repeats its format for every argument, so the two arguments a and "b c" come back
        // as <a><b c>. A text that a shell had split or expanded would show up as different
        // brackets or contents.
        std::ofstream(Path()) << "#!/bin/sh\nprintf '<%s>' \"$@\" > \"$0.pipe\"\n";
        chmod(Path().c_str(), S_IRWXU);
        mkfifo((Path() + ".pipe").c_str(), S_IRWXU);
    }

    std::string Path() const { return m_folder.Path() / "echo"; }

    std::string WaitForArguments() const
    {
        // Opening the pipe blocks until the program opens its own end, and the read ends when the
        // program closes it. That is all the synchronisation there is: if no program is started,
        // this call does not return.
        std::ostringstream arguments;
        arguments << std::ifstream(Path() + ".pipe").rdbuf();
        return arguments.str();
    }

private:
    TemporaryFolder m_folder;
};

} // namespace

TEST(Phone, ProgramsGetTheirTextsAsSingleArguments)
{
    const EchoProgram echo;
    const TestDevice device(DeviceKind::Phone, "[programs]\nsms=" + echo.Path() + "\ncall=" + echo.Path() +
                                                   "\ninstaller=" + echo.Path());

    ASSERT_TRUE(ComposeTextMessage(u"10086", u"", u"你好\" -to \"$(id)"));
    EXPECT_EQ(echo.WaitForArguments(), "<-transport><SMS><-to><10086><-body><你好\" -to \"$(id)>");

    EXPECT_FALSE(PlaceCall(u"-1"));
    EXPECT_FALSE(PlaceCall(u"1|id"));
    ASSERT_TRUE(PlaceCall(u"+86 10-1#"));
    EXPECT_EQ(echo.WaitForArguments(), "<+86 10-1#>");

    device.WriteAppFile("a.cab", "x");
    EXPECT_FALSE(StartInstaller(u"\\missing.cab"));
    // The file was written as a.cab, so finding A.CAB shows that device paths ignore case. The
    // program receives the host's real path instead of the device path.
    ASSERT_TRUE(StartInstaller(u"\\Program Files\\Tarno\\A.CAB"));
    EXPECT_EQ(echo.WaitForArguments(), "</delete><1><" + canonical(device.AppPath("a.cab")).string() + ">");
}

TEST(Phone, WhatIsNotConfiguredFails)
{
    const TestDevice device(DeviceKind::Phone, "[programs]\nsms = /no/such/program");
    EXPECT_FALSE(PlaceCall(u"110"));
    EXPECT_FALSE(ComposeTextMessage(u"110", u"", u""));
    EXPECT_FALSE(TakePicture());
    EXPECT_FALSE(VerifySignedPackage(Bytes(100)));
}

TEST(Phone, EachPhotographIsANewFile)
{
    const TestDevice device(DeviceKind::Touch, "[camera]\npicture = Program Files/Tarno/view.jpg");
    device.WriteAppFile("view.jpg", "pixels");
    EXPECT_EQ(TakePicture(), u"\\My Documents\\My Pictures\\IMG0001.jpg");
    EXPECT_EQ(GetFileInfo(TakePicture().value()).value().name, u"IMG0002.jpg");
}

TEST(Phone, SealedDataOpensOnlyUnchangedAndOnItsDevice)
{
    const TestDevice device;
    const Bytes sealed = CryptProtectData(AsBytes("secret")).value();
    EXPECT_EQ(AsText(sealed).find("secret"), std::string_view::npos);
    // Sealing the same text twice gives different bytes, so sealed data cannot be compared to find
    // out whether the contents are equal.
    EXPECT_NE(CryptProtectData(AsBytes("secret")), sealed);
    EXPECT_EQ(CryptUnprotectData(sealed), ToBytes(AsBytes("secret")));
    EXPECT_EQ(CryptUnprotectData(CryptProtectData({}).value()), Bytes{});

    Bytes changed = sealed;
    changed.back() ^= std::byte{1};
    EXPECT_FALSE(CryptUnprotectData(changed));
    EXPECT_FALSE(CryptUnprotectData(AsBytes("short")));

    const TestDevice another;
    EXPECT_FALSE(CryptUnprotectData(sealed));
}

TEST(Phone, AnUpdateMustBeSignedWithTheConfiguredKey)
{
    // The second test vector of RFC 8032: the message is "r".
    const TestDevice device(
        DeviceKind::Touch,
        "[update]\nkey = 3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    // One message byte, 0x72 or 'r', comes first and the 64-byte signature follows it. Replacing
    // the first byte below leaves the signature whole but no longer matching.
    Bytes package = ParseConfigBytes("72"
                                     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                                     "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00")
                        .value();
    EXPECT_EQ(AsText(VerifySignedPackage(package).value()), "r");
    package.front() = std::byte{'s'};
    EXPECT_FALSE(VerifySignedPackage(package));
    EXPECT_FALSE(VerifySignedPackage(AsBytes("r")));
}
