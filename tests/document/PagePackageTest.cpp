/*
 * Tests the package reader, which takes a growing prefix of a download and reports each part as it
 * becomes whole, and the inflating beneath it. Feed gets all bytes so far, not just the new ones,
 * together with the full size. Pages are unpacked and kept by the package, while a resource is
 * looked up in bytes that the caller passes in again.
 */
#include "document/compiled/PagePackage.h"

#include "document/WritePackage.h"
#include "document/compiled/Inflate.h"
#include "foundation/ByteWriter.h"
#include "foundation/MimeClass.h"
#include "platform/kernel/Event.h"
#include "platform/kernel/Thread.h"

#include <gmock/gmock.h>

namespace {

std::string PageText(const ZQCPagePackage& package, int index)
{
    return std::string(AsText(package.GetPageData(index).bytes));
}

// Parts 0 and 2 both have type 0, yet the first counts as a page and the other, behind the pages,
// as a resource. Part 3 is empty.
const Bytes kPackage =
    Pack({{0, PagePart("one").bytes}, PagePart("two"), {0, Hex("'png'")}, {9, {}}, {3, Hex("'keyed'")}});

TEST(PagePackage, ReportsEachPartOnceAndInOrderWhenFedAByteAtATime)
{
    ZQCPagePackage package;
    std::vector<int> reported;
    std::vector<PackageState> states;
    for (size_t size = 0; size <= kPackage.size(); ++size) {
        ZQCPackageStatus status;
        const bool hasNews = package.Feed(ByteView(kPackage).first(size), kPackage.size(), status);
        // Reading the table changes the state but completes no part, so Feed returns false for it.
        EXPECT_EQ(hasNews, status.m_nCount > 0);
        if (status.m_nState != PackageState::Unchanged) states.push_back(status.m_nState);
        for (int i = 0; i < status.m_nCount; ++i)
            reported.push_back(status.m_nFirst + i);
        EXPECT_EQ(package.ArePagesDone(), reported.size() >= 2);
    }
    using enum PackageState;
    EXPECT_THAT(reported, testing::ElementsAre(0, 1, 2, 3, 4));
    // Five parts give four reports after the table, because the empty part 3 ends at the same byte
    // as part 2 and is reported with it.
    EXPECT_THAT(states, testing::ElementsAre(TableRead, NewPages, NewPages, NewResources, NewResources));
    // Feeding the same bytes again brings nothing new, so false here does not mean damage.
    EXPECT_FALSE(package.Feed(kPackage));
}

TEST(PagePackage, DescribesItsParts)
{
    ZQCPagePackage package;
    ZQCPackageStatus status;
    ASSERT_TRUE(package.Feed(kPackage, kPackage.size(), status));
    // One call brought both kinds. The state names the resources, and the separate flag tells that
    // pages came too.
    EXPECT_EQ(status.m_nState, PackageState::NewResources);
    EXPECT_TRUE(status.m_fNewPages);
    EXPECT_EQ(std::pair(status.m_nFirst, status.m_nCount), std::pair(0, 5));

    EXPECT_EQ(std::pair(package.GetPageCount(), package.GetResourceCount()), std::pair(2, 3));
    // Index 2 is a resource and -1 is no part at all; both give empty text.
    EXPECT_EQ(PageText(package, 0) + PageText(package, 1) + PageText(package, 2) + PageText(package, -1),
              "onetwo");
    EXPECT_EQ(package.GetPagesSize(), PagePart("one").bytes.size() + PagePart("two").bytes.size());
    // Three letters in each page make 6, whereas GetPagesSize above counts the packed bytes.
    EXPECT_EQ(ZQCPagePackage::GetUnpackedPagesSize(kPackage), 6U);
    // Resources are numbered among all parts, so the last one is 4 and not 2. It ends at the last
    // byte, and with that byte missing the answer is empty.
    EXPECT_EQ(AsText(package.GetResourceData(4, kPackage)), "keyed");
    EXPECT_TRUE(package.GetResourceData(4, ByteView(kPackage).first(kPackage.size() - 1)).empty());
    EXPECT_TRUE(package.GetResourceData(1, kPackage).empty());
    EXPECT_TRUE(package.IsType3Part(4));
    EXPECT_FALSE(package.IsType3Part(2));

    // This share keeps the unpacked page alive after FreeParts and after the package object has
    // taken in another package.
    const SharedBytes held = package.GetPageData(1);
    package.FreeParts();
    ASSERT_TRUE(package.Feed(Pack({PagePart("alone")})));
    EXPECT_EQ(AsText(held.bytes), "two");
    EXPECT_EQ(PageText(package, 0), "alone");
    // The one page can be read, but with no resource behind it the pages are not reported as done
    // and their size is zero.
    EXPECT_FALSE(package.ArePagesDone());
    EXPECT_EQ(package.GetPagesSize(), 0U);
}

TEST(PagePackage, RefusesWhatIsNoSoundPackage)
{
    // Ten bytes come before the table and each entry takes four, so with one entry the data start
    // at 14, or 0E. An offset of 0D lies in the table, and 13 is 19, past the 18 bytes there are.
    // With a count of FFFF the table itself would not fit.
    for (const char* body : {
             "'xq2' 00 00000000 0100 0E000010 'data'",
             "'xq1' 00 00000000 0000",
             "'xq1' 00 00000000 0100 0D000010 'data'",          // A part inside the table.
             "'xq1' 00 00000000 0100 13000010 'data'",          // A part behind the end.
             "'xq1' 00 00000000 0200 14000010 12000020 'data'", // Parts out of order.
             "'xq1' 00 00000000 FFFF 0E000010 'data'",
         }) {
        ZQCPagePackage package;
        EXPECT_FALSE(package.Feed(Hex(body))) << body;
        EXPECT_FALSE(package.GetPart(0)) << body;
        EXPECT_FALSE(ZQCPagePackage::GetUnpackedPagesSize(Hex(body))) << body;
    }
    ZQCPackageStatus status;
    // The stated full size is one less than the bytes given, which cannot be true of any download.
    EXPECT_FALSE(ZQCPagePackage().Feed(kPackage, kPackage.size() - 1, status));
}

TEST(PagePackage, ReportsAPageThatCannotBeUnpackedWithoutData)
{
    ZQCPagePackage package;
    // In turn: too short for the 4-byte size, no compressed stream, four letters with a stated
    // size of 3, and a stated size above the limit. The stated size is an upper bound, so the last
    // page passes with 100 for five letters. A bad page counts as done, or the ones behind it
    // would wait for it.
    ASSERT_TRUE(package.Feed(Pack({{1, Hex("010000")},
                                   {1, Hex("04000000 'junk'")},
                                   PagePart("long", 3),
                                   PagePart("huge", kMaxInflatedSize + 1),
                                   PagePart("short", 100)})));
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(package.GetPart(index).value().m_fDone) << index;
        EXPECT_EQ(package.GetPageLength(index), 0U) << index;
    }
    EXPECT_EQ(PageText(package, 4), "short");
}

TEST(PagePackage, PagesShareOneLimit)
{
    // One page of this size fits, but two exceed the limit together, so the second comes out
    // empty.
    const Part large = PagePart(std::string(kMaxInflatedSize / 2 + 1, 'x'));
    ZQCPagePackage package;
    ASSERT_TRUE(package.Feed(Pack({large, large})));
    EXPECT_GT(package.GetPageLength(0), 0U);
    EXPECT_EQ(package.GetPageLength(1), 0U);
}

TEST(InflateBuffer, TakesWholeStreamsWithinTheLimit)
{
    // A complete gzip stream, whose last four bytes give the unpacked length, 3.
    EXPECT_EQ(InflateBuffer(Hex("1F8B 0800 00000000 0003 4B4C4A0600 C2412435 03000000")), Hex("'abc'"));

    const Bytes data(100'000, std::byte{7});
    const Bytes packed = Deflate(data);
    EXPECT_EQ(InflateBuffer(packed, data.size()), data);
    // A limit one byte too small gives no result at all, not a shortened one.
    EXPECT_FALSE(InflateBuffer(packed, data.size() - 1));
    EXPECT_FALSE(InflateBuffer(ByteView(packed).first(packed.size() - 1)));
    EXPECT_FALSE(InflateBuffer({}));
}

/// Neither unpacks a bomb to the end for a thread that is being stopped.
TEST(InflateBuffer, GivesUpWhenItsThreadIsAskedToStop)
{
    const Bytes data(size_t{8} << 20, std::byte{7});
    const Bytes packed = Deflate(data);
    ByteWriter compressedBody;
    compressedBody.U32(static_cast<uint32_t>(data.size()));
    compressedBody.Append(packed);
    const Bytes wmlz = compressedBody.Release();
    // Shows first that the body is sound, so that the failure further down comes from the stop.
    ASSERT_EQ(UncompressBuffer(wmlz), data);

    // Declared before the worker, which writes to them by reference.
    std::optional<Bytes> inflated, uncompressed;
    Thread worker;
    worker.Start([&] {
        // Until it is asked to stop.
        Event().Wait();
        inflated = InflateBuffer(packed);
        uncompressed = UncompressBuffer(wmlz);
    });
    worker.Stop();
    EXPECT_FALSE(inflated);
    EXPECT_FALSE(uncompressed);
}

} // namespace
