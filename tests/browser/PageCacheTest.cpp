#include "browser/loading/PageCache.h"

#include "foundation/ByteWriter.h"
#include "foundation/Format.h"
#include "foundation/Md5.h"
#include "foundation/Time.h"
#include "platform/kernel/Thread.h"
#include "support/TestDevice.h"

#include <gtest/gtest.h>

namespace {

constexpr CacheKind kPages = CacheKind::Pages;
constexpr size_t kThird = ZQCPageCache::kRingSize / 3;

std::string Get(const ZQCPageCache& cache, std::u16string_view address, CacheKind kind = kPages)
{
    const std::optional<Bytes> data = cache.Get(address, kind);
    return data ? std::string(AsText(*data)) : "miss";
}

class PageCacheTest : public testing::Test {
protected:
    bool Put(std::u16string_view address, std::string_view data, CacheKind kind = kPages)
    {
        return cache.Put(address, AsBytes(data), kind);
    }

    TestDevice device;
    ZQCPageCache cache;
};

TEST_F(PageCacheTest, EachKindOutlastsTheRunInItsOwnFiles)
{
    Put(u"http://a/", "old");
    Put(u"http://a/", "new");
    Put(u"http://a/", "home", CacheKind::HomePages);
    cache.SaveIndex(kPages);
    cache.SaveIndex(CacheKind::HomePages);

    EXPECT_EQ(device.ReadAppFile("Cache/cache.dat"), std::string_view("d\0\0\0\x0E\0\0\0oldnew", 14));
    EXPECT_EQ(Get(ZQCPageCache(), u"http://a/"), "new");

    cache.DeleteFiles(kPages);
    EXPECT_EQ(Get(cache, u"http://a/"), "miss");
    EXPECT_EQ(Get(ZQCPageCache(), u"http://a/", CacheKind::HomePages), "home");
}

TEST_F(PageCacheTest, WhatTheRingHasOverwrittenIsAMissAlsoAfterACrash)
{
    for (const char letter : {'a', 'b', 'c'})
        Put(std::u16string(1, letter), std::string(kThird, letter));
    cache.SaveIndex(kPages);
    Put(u"d", "starts the ring over");

    EXPECT_EQ(Get(cache, u"a"), "miss");
    EXPECT_TRUE(Get(cache, u"b") == std::string(kThird, 'b'));
    EXPECT_EQ(Get(cache, u"d"), "starts the ring over");
    EXPECT_EQ(Get(ZQCPageCache(), u"a"), "miss");
}

TEST_F(PageCacheTest, ARecordMayFillTheRingButNoMore)
{
    EXPECT_TRUE(Put(u"full", std::string(ZQCPageCache::kRingSize, 'x')));
    EXPECT_FALSE(Put(u"more", std::string(ZQCPageCache::kRingSize + 1, 'x')));
    EXPECT_EQ(Get(cache, u"full").size(), ZQCPageCache::kRingSize);
}

TEST_F(PageCacheTest, ADamagedDataFileIsAnEmptyCache)
{
    Put(u"a", "first");
    Put(u"b", "second");
    device.WriteAppFile("Cache/cache.dat", "rubbish, and plenty of it");
    EXPECT_EQ(Get(cache, u"b"), "miss");

    Put(u"c", "3");
    EXPECT_EQ(Get(cache, u"b"), "miss");
    EXPECT_EQ(Get(cache, u"c"), "3");
}

TEST_F(PageCacheTest, OnlySoundAndFreshEntriesOfAnIndexCount)
{
    constexpr int64_t kMaxAge = ZQCPageCache::kMaxAgeSeconds;
    const struct {
        std::u16string_view address;
        uint32_t offset, length;
        int64_t age;
        std::string_view expected;
    } entries[] = {{u"aged", 8, 4, kMaxAge - 60, "data"},
                   {u"expired", 8, 4, kMaxAge + 1, "miss"},
                   {u"future", 8, 4, -60, "miss"},
                   {u"header", 4, 4, 0, "miss"},
                   {u"long", 8, 5, 0, "miss"},
                   {u"huge", 8, 0xFFFFFFFF, 0, "miss"},
                   {u"cut short", 8, 4, 0, "miss"}};

    Put(u"any", "data");
    ByteWriter index;
    index.U32(0xFFFFFFFF);
    for (const auto& entry : entries) {
        index.Utf16(Md5HexW(entry.address));
        index.U32(entry.offset);
        index.U32(entry.length);
        index.U32(ZQCTime::GetCurrentTime() - entry.age);
    }
    device.WriteAppFile("Cache/indexofcache.dat", AsText(index.View().first(index.Size() - 1)));

    const ZQCPageCache loaded;
    for (const auto& entry : entries)
        EXPECT_EQ(Get(loaded, entry.address), entry.expected) << Format("%s", entry.address);
}

TEST_F(PageCacheTest, WindowsThatShareItNeverGetEachOthersBytes)
{
    std::array<Thread, 6> windows;
    for (int window = 0; window < Count(windows); ++window) {
        windows[window].Start([this, window] {
            const std::string data(kThird / 2, static_cast<char>('a' + window));
            for (int round = 0; round < 10; ++round) {
                const std::u16string address = Format(u"%d/%d", window, round);
                EXPECT_TRUE(Put(address, data));
                const std::string found = Get(cache, address);
                EXPECT_TRUE(found == data || found == "miss");
            }
        });
    }
    for (Thread& window : windows)
        window.Join();
}

} // namespace
