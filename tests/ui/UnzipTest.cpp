/*
 * Checks how ZIP archives are opened, searched and extracted, with archives that BuildZip makes in
 * memory or the `zip` command writes to disk. Extract opens an archive and reads one entry, and
 * returns nothing if either step fails. Tests that need the exact result call Unzip with the index
 * of an entry and either a buffer, filled piece by piece, or a path below the root given to
 * ZipOpen. Where files are involved, a TestDevice is created first.
 */
#include "ui/skin/zip/Unzip.h"

#include "foundation/Files.h"
#include "support/TestDevice.h"
#include "support/ZipBuilder.h"

#include <gmock/gmock.h>

namespace {

/// Longer than one piece of an extraction into a file.
std::string LongText()
{
    // The squares up to 8999 * 8999 = 80,982,001 fit in an int and make about 67,000 characters.
    std::string text;
    for (int number = 0; number < 9000; ++number)
        text += std::to_string(number * number);
    return text;
}

template <typename Source>
std::optional<std::string> Extract(const Source& source, std::u16string_view name)
{
    const auto zip = ZipOpen(u"\\", source);
    const auto content = zip ? zip->ReadItem(name, 1 << 20) : std::nullopt;
    return content ? std::optional<std::string>(AsText(*content)) : std::nullopt;
}

TEST(Unzip, FindsTheArchiveBetweenAPrefixAndALongComment)
{
    const std::vector<ZipItem> items = {{"stored", "abc", false}, {"deflated", LongText()}, {"empty"}};
    // The end record of a ZIP file takes 22 bytes, and 22 + 65513 = 65535. With one more byte
    // behind it the record starts 65536 bytes before the end, and the archive no longer opens. The
    // prefix shifts the data by 7 bytes against the offsets in the archive.
    const std::string file = "MZ stub" + BuildZip(items, std::string(65513, 'c'));
    EXPECT_EQ(Extract(AsBytes(file), u"stored"), "abc");
    EXPECT_EQ(Extract(AsBytes(file), u"deflated"), LongText());
    EXPECT_EQ(Extract(AsBytes(file), u"empty"), "");
    EXPECT_FALSE(ZipOpen(u"\\", AsBytes(file + "c")));
}

TEST(Unzip, ReadsWhatInfoZipWrites)
{
    const TestDevice device;
    device.WriteAppFile("a.txt", LongText());
    // Written to a pipe, the archive has its sizes after the data.
    const std::string command = "cd '" + device.AppPath("").string() +
                                "' && zip -q plain.zip a.txt && zip -q - a.txt | cat > piped.zip";
    // Needs a shell that finds `zip`; without the two archives there is nothing to read, so the
    // test stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Extract(GetAppDirectory() + u"plain.zip", u"a.txt"), LongText());
    EXPECT_EQ(Extract(GetAppDirectory() + u"piped.zip", u"a.txt"), LongText());
}

TEST(Unzip, FindsEntriesByNameAndDeliversThemInPieces)
{
    const std::string file =
        BuildZip({{"folder/", "", false, 0x40000001}, {"Skin.xml", "abcde", true, 0x23}});
    const auto zip = ZipOpen(u"\\", AsBytes(file));
    // Bit 0x01 is dropped and 0x80 is added, here and for 0x23, which becomes 0xA2. The high bit
    // 0x40000000 turns into 0x10.
    EXPECT_EQ(zip->GetItem(0)->attributes, 0x90);
    EXPECT_FALSE(zip->FindItem(u"skin.xml"));
    const auto entry = zip->FindItem(u"skin.xml", true);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, u"Skin.xml");
    EXPECT_EQ(entry->attributes, 0xA2);

    Bytes buffer(3);
    EXPECT_EQ(zip->Unzip(1, buffer), ZipResult::More);
    EXPECT_EQ(AsText(buffer), "abc");
    EXPECT_EQ(zip->Unzip(1, buffer), ZipResult::More);
    // Only "de" was left of the five bytes, so the "c" remains from the piece before. The result
    // is still More; Ok comes with the next call, which has nothing left to deliver.
    EXPECT_EQ(AsText(buffer), "dec");
    EXPECT_EQ(zip->Unzip(1, buffer), ZipResult::Ok);
    // The archive has the entries 0 and 1, so 2 is just past the end.
    EXPECT_EQ(zip->Unzip(2, buffer), ZipResult::BadArgument);
}

TEST(Unzip, ADamagedEntryFails)
{
    const TestDevice device;
    const std::string file = BuildZip({
        {.name = "checksum", .content = "abc", .claimedCrc = 1},
        {.name = "short stream", .content = "abc", .claimedSize = 4},
        {.name = "short data", .content = "abc", .deflate = false, .claimedSize = 4},
        {.name = "no stream", .content = "\xFF\xFF\xFF", .deflate = false, .claimedMethod = 8},
        {.name = "unknown method", .content = "abc", .claimedMethod = 12},
        {.name = "absurd size", .content = "abc", .claimedSize = 0xFFFFFFFF},
    });
    const auto zip = ZipOpen(u"\\", AsBytes(file));
    Bytes buffer(16);
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(zip->Unzip(index, buffer), ZipResult::ReadFailed) << index;
        // The same damage is reported as WriteFailed when the target is a file.
        EXPECT_EQ(zip->Unzip(index, u"out"), ZipResult::WriteFailed) << index;
    }
    // The claimed size is above the limit of 1 << 20 bytes, so nothing is returned.
    EXPECT_FALSE(zip->ReadItem(u"absurd size", 1 << 20));
}

TEST(Unzip, NoCutOrChangedByteYieldsWrongContent)
{
    const std::string content = "to be or not to be or not to be";
    const std::string file = BuildZip({{"a", content}});
    for (size_t position = 0; position < file.size(); ++position) {
        EXPECT_FALSE(Extract(ByteView(ToBytes(AsBytes(file).first(position))), u"a")) << position;
        Bytes changed = ToBytes(AsBytes(file));
        changed[position] = ~changed[position];
        // A change may go unnoticed if it hits a field that reading does not use, so both a
        // failure and the right content pass; only different content fails.
        EXPECT_EQ(Extract(ByteView(changed), u"a").value_or(content), content) << position;
    }
}

TEST(Unzip, ExtractsOnlyBelowItsRoot)
{
    const TestDevice device;
    device.WriteAppFile("root/keep", "");
    const std::string file =
        BuildZip({{"text", LongText()}, {"x/y/", "", false, 0x10}, {"../x/", "", false, 0x10}});
    const auto zip = ZipOpen(GetAppDirectory() + u"root", AsBytes(file));

    // The folders a and b do not exist yet; the extraction has to create them.
    EXPECT_EQ(zip->Unzip(0, u"a/b/text"), ZipResult::Ok);
    EXPECT_EQ(device.ReadAppFile("root/a/b/text"), LongText());
    EXPECT_EQ(GetFileInfo(GetAppDirectory() + u"root\\a\\b\\text")->lastWriteTime, ZQCZipEntry::kTime);
    // An empty path stands for the entry's own name, so this creates the folder x/y below the
    // root.
    EXPECT_EQ(zip->Unzip(1, u""), ZipResult::Ok);
    EXPECT_TRUE(is_directory(device.AppPath("root/x/y")));

    // The second path enters a and then climbs two levels, which ends one above the root. The
    // others climb at once, start at a root or name a drive.
    for (const auto* path : {u"../x", u"a\\..\\..\\x", u"\\x", u"/x", u"c:x"})
        EXPECT_EQ(zip->Unzip(0, path), ZipResult::BadArgument);
    // The entry's own name is checked too, so a path within the root does not help an entry called
    // "../x/".
    EXPECT_EQ(zip->Unzip(2, u"harmless"), ZipResult::BadArgument);
    EXPECT_FALSE(exists(device.AppPath("x")));
}

} // namespace
