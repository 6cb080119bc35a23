/*
 * Checks the stores behind history, clipboard, logins, saved files, typed sites, bookmarks and
 * downloads, mostly by comparing their files byte by byte. The four stores in Exit read their file
 * when GetInstance first makes them and write it in DestroyInstance, so Exit followed by an
 * accessor acts as a restart. The site list and bookmarks are plain objects with their own Load
 * and Save. Tables of callbacks put the stores through the same failures: a full disk, an
 * unreadable file and a damaged one.
 */
#include "document/compiled/PageInfo.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Format.h"
#include "platform/display/MemoryDisplay.h"
#include "screens/StoreFiles.h"
#include "screens/downloads/DownloadMgr.h"
#include "screens/downloads/DownloadRecord.h"
#include "screens/downloads/FavoriteStore.h"
#include "screens/stores/BookmarkStore.h"
#include "screens/stores/Clipboard.h"
#include "screens/stores/History.h"
#include "screens/stores/SiteList.h"
#include "screens/stores/UserInfo.h"
#include "support/FileSizeLimit.h"
#include "support/TestDevice.h"
#include "support/UnreadableFile.h"

#include <optional>

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class StoresTest : public testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the stores save while `device`
    // still exists, and the next test starts without instances.
    ~StoresTest() override { Exit(); }

    // Saves and drops the four stores; the next accessor call makes a new one that reads the file
    // again. It is also called when a test has used only some of them, or none.
    static void Exit()
    {
        ZQCHistory::DestroyInstance();
        ZQCClipboard::DestroyInstance();
        ZQCUserInfo::DestroyInstance();
        ZQCFavoriteStore::DestroyInstance();
    }

    static ZQCHistory& History() { return ZQCHistory::GetInstance(); }
    static ZQCClipboard& Clips() { return ZQCClipboard::GetInstance(); }
    static ZQCUserInfo& Logins() { return ZQCUserInfo::GetInstance(); }
    static ZQCFavoriteStore& Saved() { return ZQCFavoriteStore::GetInstance(); }

    TestDevice device;
};

// Eight numbers make a header of 32 bytes and the text adds 12, hence the size of 44. The label
// starts at 32 and takes 6 bytes, two characters and a null; "ab" starts at 38 and takes another
// 6.
const std::string kSiteRecord =
    U32(32) + U32(44) + U32(0) + U32(1) + U32(32) + U32(6) + U32(38) + U32(6) + Utf16(u"搜索\0ab\0"s);
/// Site "ab", user "u" and password "pw", with the key byte 1.
const std::string kScrambledLogin = "\2cb\1v\2xq\1";
// Kind in two bytes, id, path, file name and extra text. Kind 0x11 is a picture and 0x10 another
// file; -1 is the id of an entry that was given none.
const std::string kSavedPicture = "\x11\0"s + U32(-1) + Sized(u"\\a.png") + Sized(u"a.png") + Sized(u"");
const std::string kSavedVersion = "\1\0\1\0"s;

TEST_F(StoresTest, HistoryMovesARevisitedPageToTheEnd)
{
    History().Add(u"甲", u"http://a");
    History().Add(u"乙", u"http://a");
    // Title and address must both match for an entry to count as revisited. The first 甲 moves
    // behind 乙, and 乙 stays although its address is the same.
    History().Add(u"甲", u"http://a");
    EXPECT_FALSE(History().Add(u"", u"http://b"));
    EXPECT_FALSE(History().Add(u"丙", u""));
    Exit();
    EXPECT_EQ(device.ReadAppFile("Data/History.dat"),
              Sized(u"乙") + Sized(u"http://a") + Sized(u"甲") + Sized(u"http://a"));

    History().Add(u"丙", u"http://c");
    // Once cleared, the store has nothing to write, and Exit must delete the file rather than
    // leave an empty or old one.
    History().Clear();
    Exit();
    EXPECT_FALSE(exists(device.AppPath("Data/History.dat")));
}

TEST_F(StoresTest, HistoryKeepsTheLastHundredWholeEntries)
{
    std::string file = Sized(u"") + Sized(u"http://untitled");
    for (int i = 0; i < 150; ++i)
        file += Sized(Format(u"%d", i)) + Sized(u"http://a");
    device.WriteAppFile("Data/History.dat", file);

    History().Add(u"new", u"http://a");
    EXPECT_EQ(History().GetCount(), 100);
    // The numbered entries run from 0 to 149. The last hundred are 51 to 149, which is 99 entries,
    // and "new".
    EXPECT_EQ(History().GetAt(0).title, u"51");
}

TEST_F(StoresTest, AnOverlongTextCostsTheHistoryNoLaterEntry)
{
    // One unit short of 5120, the longest text kept. The emoji takes two units, so cutting the
    // title at 5120 would split it, and it goes as a whole. An address is not cut: with "yz" it
    // has 5121 units and is refused, with "y" it has 5120 and fits.
    const std::u16string filler(5119, u'x');
    History().Add(filler + u"😀", u"http://a");
    EXPECT_FALSE(History().Add(u"long address", filler + u"yz"));
    History().Add(u"later", filler + u"y");
    Exit();
    EXPECT_THAT(History().GetItems(),
                ElementsAre(ZQCHistoryItem{filler, u"http://a"}, ZQCHistoryItem{u"later", filler + u"y"}));
}

TEST_F(StoresTest, AFullDiskLeavesTheOldFile)
{
    const std::string old = Sized(u"old") + Sized(u"http://a");
    device.WriteAppFile("Data/History.dat", old);
    History().Add(u"new", u"http://b");
    {
        // The old file has 30 bytes and the new one needs 60, so writing fails at 34, past the old
        // length. A store that wrote straight into its file would have spoilt the old record by
        // then.
        const FileSizeLimit full(old.size() + 4);
        Exit();
    }
    EXPECT_EQ(device.ReadAppFile("Data/History.dat"), old);
}

TEST_F(StoresTest, AStoreThatCouldNotBeReadIsNotWrittenOverInThatRun)
{
    ZQCSiteList sites;
    ZQCBookmarkStore bookmarks;
    // `load` runs while the file cannot be read, `changeAndSave` once it can be again. The latter
    // gives the result of the save, which for the singletons is that of DestroyInstance.
    const struct {
        std::string name;
        std::function<void()> load;
        std::function<bool()> changeAndSave;
    } stores[] = {
        {"History.dat", [] { History(); },
         [] { return History().Add(u"a", u"http://a") && ZQCHistory::DestroyInstance(); }},
        {"Clipboard.dat", [] { Clips(); },
         [] { return Clips().Add(u"a") && Clips().Remove(u"a", 0) && ZQCClipboard::DestroyInstance(); }},
        {"UserInfo.dat", [] { Logins(); },
         [] { return Logins().SetLogin(u"a", u"u", u"p") && ZQCUserInfo::DestroyInstance(); }},
        {"fav.dat", [] { Saved(); },
         [] { return Saved().Add({.path = u"\\a"}) == 0 && ZQCFavoriteStore::DestroyInstance(); }},
        {"Site.dat", [&] { sites.Load(); },
         [&] {
             sites.Submit(u"a");
             return sites.Save();
         }},
        {"BookMark.dat", [&] { bookmarks.Load(); },
         [&] {
             bookmarks.Append(ZQCBookmarkStore::MakeBookmark(u"a", u"http://a", nullptr));
             return bookmarks.Save();
         }},
        {"cList.dat", [] { ZQCDownloadMgr::GetInstance().LoadList(); },
         [] {
             return ZQCDownloadMgr::GetInstance().AddTask(u"http://a/", u"a", {.start = false}) == 0 &&
                    ZQCDownloadMgr::DestroyInstance();
         }},
    };

    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        const std::string path = "Data/" + store.name;
        // The content need not be a valid record, as only its survival is checked.
        device.WriteAppFile(path, "kept");
        {
            const UnreadableFile unreadable(device.AppPath(path));
            // The accessors alone are enough here, because making the instance is what reads the
            // file. It has to happen inside this block for the read to fail.
            store.load();
        }
        // The file is readable and writable again, so only the store's memory of the failed read
        // can stop the save. Writing would replace records that the store never saw.
        EXPECT_FALSE(store.changeAndSave());
        EXPECT_EQ(device.ReadAppFile(path), "kept");
    }
}

TEST_F(StoresTest, AStoreThatDidNotChangeIsSavedWithoutWriting)
{
    // Each store is written with one record, loaded again and saved unchanged: on a full disk, then after a
    // read that could not take the file. Neither save has lost anything, so neither may fail.
    std::optional<ZQCSiteList> sites;
    // Optional, so that emplace can start each load from an empty object; loading into the old one
    // would not show what the file gives.
    std::optional<ZQCBookmarkStore> bookmarks;
    const auto loadBookmarks = [&] {
        bookmarks.emplace();
        bookmarks->Load();
        // After the unreadable load the store is empty and the folder is made anew. The save must
        // still succeed and leave the file as it was, so this folder alone may not count as a
        // change.
        bookmarks->CreateRecentFolder();
    };
    const struct {
        std::string name;
        std::function<void()> fill;
        std::function<void()> load;
        std::function<bool()> save;
    } stores[] = {
        {"BookMark.dat",
         [&] {
             loadBookmarks();
             bookmarks->Append(ZQCBookmarkStore::MakeBookmark(u"a", u"http://a", nullptr));
             bookmarks->Save();
         },
         loadBookmarks, [&] { return bookmarks->Save(); }},
        {"Site.dat",
         [&] {
             sites.emplace();
             sites->Submit(u"a");
             sites->Save();
         },
         [&] {
             sites.emplace();
             sites->Load();
         },
         [&] { return sites->Save(); }},
        {"fav.dat", [] { Saved().Add({.path = u"\\a"}); }, [] { Saved(); },
         ZQCFavoriteStore::DestroyInstance},
        {"cList.dat", [] { ZQCDownloadMgr::GetInstance().AddTask(u"http://a/", u"a", {.start = false}); },
         [] { ZQCDownloadMgr::GetInstance().LoadList(); }, ZQCDownloadMgr::DestroyInstance},
        {"History.dat", [] { History().Add(u"a", u"http://a"); }, [] { History(); },
         ZQCHistory::DestroyInstance},
        {"Clipboard.dat", [] { Clips().Add(u"a"); }, [] { Clips(); }, ZQCClipboard::DestroyInstance},
        {"UserInfo.dat", [] { Logins().SetLogin(u"a", u"u", u"p"); }, [] { Logins(); },
         ZQCUserInfo::DestroyInstance},
        {"login.pkg",
         [] {
             ZQCInlinePageMgr::GetInstance().AddLogin(
                 ZQCPageElement(ElementId::Param)
                     .NewAttr(AttrId::Id, static_cast<int>(ParamId::Login))
                     .NewAttr(AttrId::Value, u"1"));
         },
         [] { ZQCInlinePageMgr::GetInstance().LoadLoginPkg(); }, ZQCInlinePageMgr::DestroyInstance},
    };

    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        const std::string path = "Data/" + store.name;
        store.fill();
        store.save();
        const std::string written = device.ReadAppFile(path);
        // An empty file would make the final comparison pass without proving anything.
        ASSERT_FALSE(written.empty());

        // Each save below needs its own load before it: for the singletons, saving destroys the
        // instance, and the next load makes a new one.
        store.load();
        {
            // With no byte allowed, a save that tried to write would fail, so success shows that
            // it wrote nothing.
            const FileSizeLimit fullDisk(0);
            EXPECT_TRUE(store.save()) << "on a full disk";
        }
        {
            const UnreadableFile unreadable(device.AppPath(path));
            store.load();
        }
        EXPECT_TRUE(store.save()) << "not read";
        EXPECT_EQ(device.ReadAppFile(path), written);
    }
}

TEST_F(StoresTest, ClipboardTellsEqualTextsApartByTheirIndex)
{
    MemoryDisplay display;
    EXPECT_FALSE(Clips().AddFromSystem());
    display.SetClipboardText(u"同");
    Clips().AddFromSystem();
    Clips().Add(u"b");
    Clips().Add(u"同");

    // The list is now 同, b, 同 at 0, 1 and 2. The first call marks the last one as a phrase, and
    // repeating it changes nothing and gives false. Index 1 holds b, so the removal is refused.
    // Replacing at any index takes the first match, at 0.
    EXPECT_TRUE(Clips().SetPhrase(u"同", true, 2));
    EXPECT_FALSE(Clips().SetPhrase(u"同", true, 2));
    EXPECT_FALSE(Clips().Remove(u"同", 1));
    EXPECT_TRUE(Clips().Replace(u"同", u"a", ZQCClipboard::kAnyIndex));
    Exit();
    // Each record ends in one byte, 1 for a phrase and 0 for a plain copy.
    EXPECT_EQ(device.ReadAppFile("Data/Clipboard.dat"),
              Sized(u"a") + '\0' + Sized(u"b") + '\0' + Sized(u"同") + '\1');

    // Drops a and b but keeps the phrase. Removing that as well leaves the store empty, and its
    // file has to go.
    Clips().RemoveCopies();
    Exit();
    EXPECT_THAT(Clips().GetItems(), ElementsAre(ZQCClipItem{u"同", true}));
    Clips().Remove(u"同", 0);
    Exit();
    EXPECT_FALSE(exists(device.AppPath("Data/Clipboard.dat")));
}

TEST_F(StoresTest, TypedSitesAreCountedAndLabelled)
{
    ZQCSiteList sites;
    sites.Submit(u"ab");
    // The second submission adds to the count of the first and makes no second record.
    sites.Submit(u"ab");
    sites.Save();
    EXPECT_EQ(device.ReadAppFile("Data/Site.dat"), kSiteRecord);

    // Case matters: "AB" becomes an entry of its own beside "ab".
    EXPECT_FALSE(sites.Submit(u"AB").IsAddress());
    const ZQCSiteEntry address = sites.Submit(u"example.com");
    EXPECT_EQ(address.m_nKind, 4095);
    // An address without a label gets this placeholder, and an empty label is refused.
    EXPECT_EQ(address.m_strLabel, u"<空>");
    EXPECT_FALSE(sites.SetLabel(u"example.com", u""));
    EXPECT_TRUE(sites.SetLabel(u"example.com", u"例子"));
    sites.Submit(u"example.com");
    sites.Save();

    ZQCSiteList reloaded;
    reloaded.Load();
    ASSERT_EQ(reloaded.GetEntries().size(), 3);
    // example.com was submitted after "AB" but twice, so its higher use count puts it ahead.
    EXPECT_EQ(reloaded.GetEntries()[1].m_strLabel, u"例子");
    EXPECT_EQ(reloaded.GetEntries()[2].m_strText, u"AB");
}

TEST_F(StoresTest, EachGroupOfTypedSitesHasItsOwnCapacity)
{
    ZQCSiteList all;
    for (const char16_t* text : {u"a.com", u"b.com", u"c.com", u"one", u"two"})
        all.Submit(text);
    all.Save();

    const auto texts = [](const ZQCSiteList& list) {
        std::u16string joined;
        for (const ZQCSiteEntry& entry : list.GetEntries())
            joined += entry.m_strText + u' ';
        return joined;
    };
    // Room for two addresses and three other texts. Loading leaves out c.com, the third address,
    // but keeps both words.
    ZQCSiteList few(2, 3);
    few.Load();
    EXPECT_EQ(texts(few), u"a.com b.com one two ");
    few.Submit(u"d.com");
    // The addresses are full, so b.com, the last of them, makes way for d.com at the end. The
    // words lose nothing, since they are counted apart.
    EXPECT_EQ(texts(few), u"a.com one two d.com ");
}

TEST_F(StoresTest, TypedSitesAreSortedByExchange)
{
    const struct {
        std::vector<std::pair<const char16_t*, int>> entries;
        std::u16string sorted;
    } cases[] = {
        {{{u"aa", 0}, {u"bb", 0}, {u"cc", 1}}, u"cc bb aa "},
        {{{u"a", 0}, {u"b", 1}, {u"c", 0}, {u"d", 2}}, u"d b c a "},
        {{{u"x", 3}, {u"y", 1}, {u"z", 1}}, u"x y z "},
    };
    for (const auto& [entries, sorted] : cases) {
        ZQCSiteList sites;
        for (const auto& [text, useCount] : entries)
            sites.Add(text, {}, useCount);
        sites.Sort();
        std::u16string texts;
        for (const ZQCSiteEntry& entry : sites.GetEntries())
            texts += entry.m_strText + u' ';
        EXPECT_EQ(texts, sorted);
    }
}

TEST_F(StoresTest, PasswordsAreSealed)
{
    EXPECT_FALSE(Logins().SetLogin(u"a.cn", u"", u"x"));
    // 86 characters of three UTF-8 bytes each make 258, more than the single length byte in front
    // of a name can hold.
    EXPECT_FALSE(Logins().SetLogin(u"a.cn", std::u16string(86, u'名'), u"x"));
    Logins().SetLogin(u"a.cn", u"old", u"old");
    Logins().SetLogin(u"A.cn", u"other", u"");
    Logins().SetLogin(u"a.cn", u"名", u"open sesame");
    Exit();

    std::string file = device.ReadAppFile("Data/UserInfo.dat");
    // Two logins, not three: the later one for a.cn replaced "old" in its place, and A.cn is a
    // separate site. Lengths count UTF-8 bytes, hence 3 for 名.
    const std::string head = "TLG2" + U32(2) + "\4a.cn\3名";
    EXPECT_TRUE(file.starts_with(head));
    EXPECT_THAT(file, Not(HasSubstr("sesame")));
    // Looks for the password in UTF-16 too, the form it has in memory.
    EXPECT_THAT(file, Not(HasSubstr(Utf16(u"sesame"))));
    EXPECT_EQ(Logins().GetLogin(u"a.cn").value().password, u"open sesame");
    EXPECT_EQ(Logins().GetLogin(u"A.cn").value().userName, u"other");
    Exit();

    // Flips one bit behind the user name, in the sealed part. The login must still be found, but
    // with an empty password instead of a garbled one.
    file[head.size() + 30] ^= 1;
    device.WriteAppFile("Data/UserInfo.dat", file);
    EXPECT_EQ(Logins().GetLogin(u"a.cn").value().password, u"");
}

TEST_F(StoresTest, ScrambledLoginsAreSealedAtTheNextChange)
{
    // No "TLG2" in front marks the scrambled form. Reading it leaves the file alone; the next
    // change writes all logins sealed, the untouched one included.
    device.WriteAppFile("Data/UserInfo.dat", U32(1) + kScrambledLogin);
    EXPECT_EQ(Logins().GetLogin(u"ab").value().userName, u"u");
    Exit();
    EXPECT_EQ(device.ReadAppFile("Data/UserInfo.dat"), U32(1) + kScrambledLogin);

    Logins().SetLogin(u"cd", u"v", u"x");
    Exit();
    EXPECT_TRUE(device.ReadAppFile("Data/UserInfo.dat").starts_with("TLG2"));
    EXPECT_EQ(Logins().GetLogin(u"ab").value().password, u"pw");
}

TEST_F(StoresTest, ASavedPathIsListedOnceForEachKind)
{
    // Holds the same picture twice with an entry of another kind between them. The second copy is
    // dropped on loading, which leaves two entries.
    device.WriteAppFile("Data/fav.dat", kSavedVersion + U32(3) + kSavedPicture + "\7\0"s + kSavedPicture);
    EXPECT_EQ(Saved().Add({.isPicture = true, .path = u"\\a.png"}), -1);
    // The same path is accepted as a file because its kind differs from the picture's. New entries
    // go to the front, index 0, unless the second argument is false, which puts "\b" at the end,
    // index 3.
    EXPECT_EQ(Saved().Add({.id = 5, .path = u"\\a.png", .fileName = u"名", .extra = u"!"}), 0);
    EXPECT_EQ(Saved().Add({.path = u"\\b"}, false), 3);
    EXPECT_TRUE(Saved().Remove(Saved().GetAt(3)));
    // Index 3 is now past the end, and removing what GetAt gives for it must simply report false.
    EXPECT_FALSE(Saved().Remove(Saved().GetAt(3)));
    Exit();

    // An entry of a kind that the program does not make stays, as its kind alone.
    const std::string file = "\x10\0"s + U32(5) + Sized(u"\\a.png") + Sized(u"名") + Sized(u"!");
    EXPECT_EQ(device.ReadAppFile("Data/fav.dat"), kSavedVersion + U32(3) + file + kSavedPicture + "\7\0"s);

    // Another version number in front means that no entry is read, though a valid one follows.
    device.WriteAppFile("Data/fav.dat", U32(2) + U32(1) + kSavedPicture);
    EXPECT_EQ(Saved().GetCount(), 0);
}

TEST_F(StoresTest, ADamagedFileGivesTheRecordsBeforeTheDamage)
{
    const auto countSites = [] {
        ZQCSiteList sites;
        sites.Load();
        return Count(sites.GetEntries());
    };
    const auto countBookmarks = [] {
        ZQCBookmarkStore store;
        store.Load();
        return Count(store.GetItems(nullptr));
    };
    const auto countLogins = [] {
        // Adds two yes-or-no answers. "ab" is in the intact part, "c" in the next record, and each
        // temporary object reads the file afresh.
        return ZQCUserInfo().GetLogin(u"ab").has_value() + ZQCUserInfo().GetLogin(u"c").has_value();
    };
    // `intact` is a file with one good record, `next` the bytes of a second. Logins and saved
    // files state a count of -1 in front, so reading has to end with the data and not trust that
    // count.
    const struct {
        std::string name;
        std::string intact;
        std::string next;
        std::function<int()> count;
    } stores[] = {
        {"History.dat", Sized(u"a") + Sized(u"b"), Sized(u"c") + Sized(u"de"),
         [] { return ZQCHistory().GetCount(); }},
        {"Clipboard.dat", Sized(u"a") + '\0', Sized(u"bc") + '\1',
         [] { return Count(ZQCClipboard().GetItems()); }},
        {"Site.dat", kSiteRecord, kSiteRecord, countSites},
        {"UserInfo.dat", U32(-1) + kScrambledLogin, "\1d\1v\1x\1", countLogins},
        {"BookMark.dat", U32(1) + U32(11) + "a\r\nu\r\n/\r\n\0\0"s, U32(1) + U32(11) + "b\r\nu\r\n/\r\n\0\0"s,
         countBookmarks},
        {"fav.dat", kSavedVersion + U32(-1) + kSavedPicture, "\x10" + kSavedPicture.substr(1),
         [] { return ZQCFavoriteStore().GetCount(); }},
        {"cList.dat", std::string(32, '\0'), std::string(28, '\0') + Counted(u"ab"),
         [&] { return Count(ParseDownloadList(AsBytes(device.ReadAppFile("Data/cList.dat")))); }},
    };

    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        const auto countWith = [&](const std::string& tail) {
            device.WriteAppFile("Data/" + store.name, store.intact + tail);
            return store.count();
        };
        // First shows that the second record is good when whole; otherwise the cuts below would
        // prove nothing.
        EXPECT_EQ(countWith(store.next), 2);
        for (size_t i = 0; i < store.next.size(); ++i) {
            // A record cut at any byte must be left out entirely, without costing the one before
            // it.
            EXPECT_EQ(countWith(store.next.substr(0, i)), 1) << "cut at " << i;
            // Puts 0xFF over four bytes at each position, which turns a length into a huge one.
            // Where only text is hit the second record may survive, so the test asks for at least
            // one.
            EXPECT_GE(countWith(std::string(store.next).replace(i, 4, U32(-1))), 1) << "garbled at " << i;
        }
    }
}

} // namespace
