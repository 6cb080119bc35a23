#include "foundation/Files.h"

#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "foundation/files/FileStream.h"
#include "foundation/files/FindFile.h"
#include "foundation/files/LockedFile.h"
#include "foundation/files/MappedFile.h"
#include "platform/kernel/CodePage.h"
#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"

#include <gmock/gmock.h>

namespace {

class Files : public testing::Test {
protected:
    TestDevice m_device;
    const std::u16string m_app = GetAppDirectory();
};

} // namespace

TEST_F(Files, SaveBufferCreatesFoldersAndStampsTheFile)
{
    const std::u16string path = m_app + u"X\\Y\\a.dat";
    ASSERT_TRUE(SaveBuffer(path, AsBytes("abc"), 1'000'000'019));
    EXPECT_EQ(GetFileData(path), ToBytes(AsBytes("abc")));
    EXPECT_EQ(GetFileInfo(path)->lastWriteTime, 1'000'000'020);

    EXPECT_FALSE(SaveBuffer(path, {}));
    EXPECT_EQ(CreateDirectories(path + u"\\Z\\"), FileError::PathNotFound);
    const FileSizeLimit full(4);
    EXPECT_FALSE(SaveBuffer(path, AsBytes("too long")));
}

TEST_F(Files, EmptyMissingAndHugeFiles)
{
    m_device.WriteAppFile("a", "");
    EXPECT_EQ(GetFileData(m_app + u"a"), Bytes{});
    EXPECT_FALSE(GetFileData(m_app + u"b"));
    EXPECT_FALSE(GetFileData(m_app + u"Data"));

    const std::pair<uint64_t, bool> sizes[] = {
        {0, false}, {0xFFFFF, true}, {0x100000, false}, {0x100000001, false}};
    for (const auto& [size, isUnder] : sizes) {
        resize_file(m_device.AppPath("a"), size);
        EXPECT_EQ(IsFileSizeUnder1MB(m_app + u"a"), isUnder) << size;
    }
}

TEST_F(Files, AUniqueNameAvoidsFilesAndTheirCompanions)
{
    for (const char* name : {"a.b/x.zip", "a.b/x(1).tmp", "a.b/plain"})
        m_device.WriteAppFile(name, "");
    const std::u16string folder = m_app + u"a.b\\";
    EXPECT_EQ(MakeUniqueFileName(folder + u"y.zip", u".tmp"), folder + u"y.zip");
    EXPECT_EQ(MakeUniqueFileName(folder + u"x.zip", u".tmp"), folder + u"x(2).zip");
    EXPECT_EQ(MakeUniqueFileName(folder + u"plain", u".tmp"), folder + u"plain(1)");

    EXPECT_TRUE(IsImageFileName(u"\\a\\B.JPEG"));
    EXPECT_FALSE(IsImageFileName(u"b.jpe"));
    EXPECT_FALSE(IsImageFileName(u"png"));
}

TEST_F(Files, DeletingTheCacheSparesTheStores)
{
    const std::u16string startUpAddress = g_strTabInfoUrl.Get();
    g_strTabInfoUrl.Set(u"http://portal/tabinfo.gbza");
    const std::string savedTabs = "Data/" + WideToUtf8(Md5HexW(g_strTabInfoUrl.Get()));
    for (const char* name : {"Cache/cache.dat", "Cache/nodot", "Data/tabinfo.gbza", "Data/fav.dat"})
        m_device.WriteAppFile(name, "x");
    m_device.WriteAppFile(savedTabs, "x");
    DeleteCacheFiles();
    g_strTabInfoUrl.Set(startUpAddress);

    ZQCFindFile search;
    EXPECT_FALSE(search.FindFirst(m_app + u"Cache\\*"));
    EXPECT_EQ(search.FindFirst(m_app + u"Data\\*").value().name, u"fav.dat");
    EXPECT_FALSE(search.FindNext());
}

TEST_F(Files, AStreamEndsWhereItsWritingStopped)
{
    ZQCFileStream stream;
    EXPECT_FALSE(stream.Write(AsBytes("x")));
    EXPECT_EQ(stream.GetErrorKind(), ZQCFileStream::ErrorKind::InvalidArgument);
    EXPECT_FALSE(
        stream.OpenA("\\missing", FileDisposition::OpenExisting, FileAccess::Write, FileShare::Read));
    EXPECT_EQ(stream.GetErrorKind(), ZQCFileStream::ErrorKind::System);
    EXPECT_EQ(stream.GetErrorCode(), 2U);

    m_device.WriteAppFile("a", "0123456789");
    ASSERT_TRUE(
        stream.Open(m_app + u"a", FileDisposition::OpenAlways, FileAccess::ReadWrite, FileShare::Read));
    EXPECT_EQ(stream.GetSize(), 10U);
    EXPECT_TRUE(stream.Seek(2) && stream.Write(AsBytes("ab")));
    stream.Close();
    EXPECT_EQ(m_device.ReadAppFile("a"), "01ab");
}

TEST_F(Files, ALockedFileStartsAnew)
{
    m_device.WriteAppFile("a", "old text");
    ZQCLockedFile file;
    ASSERT_TRUE(file.Open(m_app + u"a"));
    file.Write("new");
    EXPECT_EQ(m_device.ReadAppFile("a"), "new");
}

TEST_F(Files, AMappedFileIsNotShared)
{
    m_device.WriteAppFile("a", "abc");
    m_device.WriteAppFile("empty", "");
    ZQCMappedFile first;
    ZQCMappedFile second;
    ASSERT_TRUE(OpenSharedMapping(first, m_app + u"a"));
    EXPECT_EQ(AsText(first.view), "abc");
    EXPECT_FALSE(OpenSharedMapping(second, m_app + u"a"));
    EXPECT_FALSE(OpenSharedMapping(second, m_app + u"empty"));
    CloseMappedFile(first);
    EXPECT_TRUE(OpenSharedMapping(second, m_app + u"a"));
}
