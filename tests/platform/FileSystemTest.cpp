/*
 * Tests file access under backslash paths that are mapped to a folder of the host. The fixture
 * looks at that folder directly through its TestDevice, so the outcome is checked apart from the
 * calls under test, whose failures leave a reason in GetLastError. The last test covers the
 * meeting of two running copies.
 */
#include "platform/kernel/FileSystem.h"

#include "platform/kernel/Event.h"
#include "platform/kernel/SingleInstance.h"
#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

class FileSystem : public testing::Test {
protected:
    static std::u16string AppFile(std::u16string_view name)
    {
        return std::u16string(kAppDirectory).append(name);
    }

    static std::vector<std::u16string> Find(std::u16string_view pattern)
    {
        std::vector<std::u16string> names;
        for (const FileInfo& file : FindFiles(AppFile(pattern)))
            names.push_back(file.name);
        return names;
    }

    TestDevice m_device;
};

} // namespace

TEST_F(FileSystem, NamesIgnoreCase)
{
    m_device.WriteAppFile("Skin/蓝.zip", "old");
    m_device.WriteAppFile("Skin/a.zip.txt", "");
    m_device.WriteAppFile("Skin/Readme", "");

    // Must find the existing file through differently cased names; creating a second one would
    // show in the listing below.
    ASSERT_TRUE(ReplaceFile(u"\\program files\\TARNO\\skin\\蓝.ZIP", AsBytes("new")));
    EXPECT_EQ(m_device.ReadAppFile("Skin/蓝.zip"), "new");
    // The pattern *.* takes in Readme, which has no dot, and the order ignores case: by character
    // codes Readme would come first.
    EXPECT_THAT(Find(u"skin\\*.*"), ElementsAre(u"a.zip.txt", u"Readme", u"蓝.zip"));
    EXPECT_THAT(Find(u"skin\\*.Z?P"), ElementsAre(u"蓝.zip"));
    EXPECT_THAT(Find(u"missing\\*"), ElementsAre());
}

TEST_F(FileSystem, NoPathLeavesTheRoot)
{
    const TemporaryFolder outside;
    fs::create_directory_symlink(outside.Path(), m_device.Root() / "link");
    // OpenAlways creates a missing file, so following this link would make x in the outside
    // folder.
    fs::create_symlink(outside.Path() / "x", m_device.Root() / "dangling");

    using namespace std::literals;
    // The views carry their length, so the path with a NUL arrives whole. Cut at the NUL, its part
    // "..\0a" would turn into "..".
    for (const auto path :
         {u"\\..\\x"sv, u"a/../../x"sv, u"\\link\\x"sv, u"\\dangling"sv, u"\\..\0a\\x"sv, u""sv}) {
        File file;
        EXPECT_FALSE(file.Open(path, FileDisposition::OpenAlways, FileAccess::Write, FileShare::None));
    }
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_TRUE(FileExists(AppFile(u"Data\\..\\.\\Data")));
}

TEST_F(FileSystem, APathIsShorterThanTheLimit)
{
    const std::u16string folder = AppFile(u"Download\\");
    ASSERT_TRUE(CreateParentDirectories(folder));
    // The limit applies to the full path, folder included, and MAX_PATH - 1 characters is the most
    // it admits.
    const std::u16string longest = folder + std::u16string(MAX_PATH - 1 - folder.size(), u'a');
    EXPECT_TRUE(ReplaceFile(longest, AsBytes("x")));
    EXPECT_FALSE(ReplaceFile(longest + u"a", AsBytes("x")));
    EXPECT_EQ(GetLastError(), FileError::InvalidName);
}

TEST_F(FileSystem, ShareModesGuardAnOpenFile)
{
    const std::u16string path = AppFile(u"a");
    File writer;
    ASSERT_TRUE(writer.Open(path, FileDisposition::CreateAlways, FileAccess::Write, FileShare::Read));
    ASSERT_TRUE(writer.Write(AsBytes("abc")));

    File other;
    // What the new opening shares does not help it: the writer shares reading alone. The refusal
    // must also come before CreateAlways empties the file, since "ab" is read from it below.
    EXPECT_FALSE(other.Open(path, FileDisposition::CreateAlways, FileAccess::Write, FileShare::ReadWrite));
    EXPECT_EQ(GetLastError(), FileError::SharingViolation);
    // Sharing works both ways: this reader does not admit writing, and a writer is already there.
    EXPECT_FALSE(other.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read));
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_FALSE(MoveFile(path, AppFile(u"b")));

    ASSERT_TRUE(other.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::ReadWrite));
    // A read delivers the full count or fails, and a failed one does not move the position: the
    // next still starts at a. With one byte left, asking for two fails again.
    EXPECT_FALSE(other.Read(SIZE_MAX));
    EXPECT_EQ(other.Read(2), ToBytes(AsBytes("ab")));
    EXPECT_FALSE(other.Read(2));

    other.Close();
    writer.Close();
    // DATA names the existing Data folder, and a move does not replace what is there.
    EXPECT_FALSE(MoveFile(path, AppFile(u"DATA")));
    EXPECT_TRUE(MoveFile(path, AppFile(u"b")));
    EXPECT_TRUE(DeleteFile(AppFile(u"b")));
}

TEST_F(FileSystem, AReplacedFileIsPrivateAndSurvivesAFullDisk)
{
    ASSERT_TRUE(ReplaceFile(AppFile(u"Data\\store"), AsBytes("old")));
    EXPECT_EQ(fs::status(m_device.AppPath("Data/store")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    {
        // Writing breaks off after four bytes, as on a full disk. The block lifts the limit before
        // the file is looked at.
        const FileSizeLimit full(4);
        EXPECT_FALSE(ReplaceFile(AppFile(u"Data\\store"), AsBytes("far too long")));
    }
    EXPECT_EQ(GetLastError(), FileError::DiskFull);
    EXPECT_EQ(m_device.ReadAppFile("Data/store"), "old");
    // The store is the single entry, so the failed attempt left no partial file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_device.AppPath("Data")), {}), 1);
}

TEST_F(FileSystem, AFileMarkedReadOnlyIsNotReplaced)
{
    ASSERT_TRUE(ReplaceFile(AppFile(u"Data\\store"), AsBytes("old")));
    fs::permissions(m_device.AppPath("Data/store"), fs::perms::owner_read);
    // Renaming a new file over the old one needs rights on the folder alone, so the mark on the
    // file has to be checked separately.
    EXPECT_FALSE(ReplaceFile(AppFile(u"Data\\store"), AsBytes("new")));
    EXPECT_EQ(GetLastError(), FileError::AccessDenied);
    EXPECT_EQ(m_device.ReadAppFile("Data/store"), "old");
    EXPECT_EQ(fs::status(m_device.AppPath("Data/store")).permissions(), fs::perms::owner_read);
}

TEST(SingleInstance, ASecondStartTellsTheFirstCopy)
{
    const TestDevice device;
    Event told;
    {
        SingleInstance first;
        EXPECT_TRUE(first.IsFirst());
        // This second copy is gone before the first begins to listen, so its notice has to be kept
        // until then.
        EXPECT_FALSE(SingleInstance().IsFirst());
        first.Listen([&] { told.Set(); });
        EXPECT_EQ(told.Wait(Milliseconds(10'000)), WaitResult::Signalled);
    }
    EXPECT_TRUE(SingleInstance().IsFirst());
}
