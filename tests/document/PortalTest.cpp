// The stand-in portal's encoder and decoder share nothing with the browser's, so each checks the other.

#include "support/Portal.h"

#include "document/FormTest.h"
#include "document/WritePage.h"
#include "document/compiled/PagePackage.h"
#include "foundation/Format.h"
#include "foundation/Url.h"
#include "net/Http.h"
#include "platform/kernel/CodePage.h"

#include <set>

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

// Visits a parent before its children, in page order. The element passed in first is not visited
// itself.
template <typename Visitor>
void Walk(const ZQCPageElement& parent, const Visitor& visit)
{
    for (const ZQCPageElement& element : parent.GetChildren()) {
        visit(element);
        Walk(element, visit);
    }
}

// Joins the forms of FormTest with a running portal, so that requests built by the browser's code
// are decoded by the portal and its answers are parsed by the browser's code again.
class StandInPortal : public FormTest {
protected:
    static Bytes Post(std::u16string_view url, ByteView records)
    {
        ZQCHttp http;
        // The download must be over when DownLoad returns, since the body is read straight after
        // it.
        http.m_fAsync = false;
        http.m_Request.SetPostData(records);
        EXPECT_EQ(http.DownLoad(url, {.post = true}), NetResult::Success) << WideToUtf8(url);
        return ToBytes(http.m_Body.Snapshot().bytes);
    }

    /// All pages of the package under one root. Each must write back to its own bytes.
    static ZQCPageElement ReadPages(ByteView answer)
    {
        ZQCPagePackage package;
        EXPECT_TRUE(package.Feed(answer));
        ZQCPageElement pages;
        for (int index = 0; index < package.GetPageCount(); ++index) {
            const SharedBytes data = package.GetPageData(index);
            // A damaged page makes value throw, which ends the test at once instead of giving an
            // incomplete tree.
            const ZQCPageElement& root = pages.AddChild(ZQCPageElement::Parse(data.bytes).value());
            EXPECT_EQ(WritePage(root), ToBytes(data.bytes));
        }
        return pages;
    }

    std::vector<std::string> AskForTexts(ByteView records) const
    {
        std::vector<std::string> texts;
        // The texts of all elements are listed, including empty ones, so callers look for the ones
        // they expect and do not compare the whole list.
        Walk(ReadPages(Post(portal.Url("/parse/"), records)),
             [&](const ZQCPageElement& element) { texts.push_back(WideToUtf8(element.GetContentText())); });
        return texts;
    }

    RequestOrigin From(std::string_view path) const
    {
        // The portal shows this parameter again as 参数7=值, and the cookie gives it the user name
        // tarno.
        RequestOrigin origin{.cookies = u"user=tarno", .params = {{2, 7, u"值"}}};
        origin.page.complete = portal.Url(path);
        return origin;
    }

    Portal portal;
};

TEST_F(StandInPortal, EveryPageWritesBackToTheSameBytes)
{
    std::vector<std::u16string> addresses = {portal.Url("/tabinfo.gbza"), portal.Url("/bbs-common/mobile.mo"),
                                             portal.Url("/sample/resume.gbza?user=me"),
                                             portal.Url("/s?word=WAP")};
    std::set<ElementId> used;
    // The visitor adds addresses while this loop runs, so it goes by index; an iterator could be
    // left dangling. The count below keeps out addresses already listed, and that is why the loop
    // ends. Post has finished with its view of the address before the visitor can make the vector
    // grow.
    for (size_t next = 0; next < addresses.size(); ++next) {
        SCOPED_TRACE(WideToUtf8(addresses[next]));
        Walk(ReadPages(Post(addresses[next], {})), [&](const ZQCPageElement& element) {
            used.insert(element.GetId());
            const std::u16string& link = element.GetText(AttrId::Link);
            if (IsGbzaUrl(link) && std::ranges::count(addresses, link) == 0) addresses.push_back(link);
        });
    }
    // Works both ways: an element with a name must turn up on some page, and one without a name on
    // none.
    for (uint16_t id = 0; id < static_cast<uint16_t>(ElementId::Root); ++id)
        EXPECT_EQ(used.contains(ElementId{id}), !FindPageElementName(ElementId{id}).empty()) << id;
    // One request for each address shows that no page was fetched twice.
    EXPECT_EQ(portal.Requests().size(), addresses.size());
    EXPECT_THAT(portal.Requests(), testing::Each(testing::EndsWith(" 200")));
}

TEST_F(StandInPortal, DecodesRequestsForPagesPicturesAndCodes)
{
    // The relative address is resolved against the page in the origin, so from /sample/text.gbza
    // it leads to /tab/home.gbza.
    EXPECT_THAT(
        AskForTexts(MakePageRequest(From("/sample/text.gbza"), u"../tab/home.gbza", u"http://before/")),
        testing::Contains("你好，tarno "));
    // A picture comes back as the bare file and not in a package, so the answer is compared
    // directly with the PNG signature.
    EXPECT_THAT(std::string(AsText(Post(portal.Url("/parse/"), MakeTextRecord5(portal.Url("/picture.png"))))),
                testing::StartsWith("\x89PNG"));

    ZQCPagePackage code;
    EXPECT_TRUE(code.Feed(Post(portal.Url("/parse/"), MakeTextRecord6(portal.Url("/sample/code.gbza")))));
    EXPECT_EQ(code.GetResourceCount(), 1);
}

/// Search words come in the code page, as the browser sends them, and the address of the automatic login in
/// UTF-8, as the portal wrote it.
TEST_F(StandInPortal, ReadsWordsInTheCharsetThatTheyWereWrittenIn)
{
    const auto texts = [&](std::string_view path) {
        std::vector<std::string> shown;
        Walk(ReadPages(Post(portal.Url(path), {})),
             [&](const ZQCPageElement& element) { shown.push_back(WideToUtf8(element.GetContentText())); });
        return shown;
    };
    // CD BC C6 AC is 图片 in GBK, while E5 B0 8F E5 A1 94 in the next check is 小塔 in UTF-8. Read in
    // the other charset, neither would give these words.
    EXPECT_THAT(texts("/s?word=%CD%BC%C6%AC"), Contains("搜索“图片”"));
    EXPECT_THAT(texts("/sample/resume.gbza?user=%E5%B0%8F%E5%A1%94"), Contains(HasSubstr("小塔，")));
}

TEST_F(StandInPortal, DecodesBothKindsOfSubmission)
{
    AddOneOfEachKind();
    form.SetAction(u"echo.gbza");
    // A submission goes by names and an upload by control ids, so the same button shows as go=y
    // here and as #11=y below. The 4 bytes are the content DATA, and the file that does not exist
    // arrives with 0.
    EXPECT_THAT(AskForTexts(form.BuildSubmitRequest(From("/sample/form.gbza")).value()),
                IsSupersetOf({"nick=塔", "note=a\nb", "city=hz", "go=y", "参数7=值", "f.txt", "4 字节",
                              "none", "0 字节"}));
    // Here 11 is the id of the pressed button. The radio that is not checked is sent as 0, and the
    // list is represented by its chosen item, 7.
    EXPECT_THAT(AskForTexts(forms.MakeUploadRequest(2, 11, From("/sample/commands.gbza"))),
                IsSupersetOf({"#1=塔", "#2=a\nb", "#3=0", "#7=1", "#11=y", "参数7=值", "f.txt", "4 字节"}));
}

TEST_F(StandInPortal, TranscodesWebPagesAndNothingElse)
{
    const Nginx site;
    const auto file =
        site.Publish("index.html", "<title>题</title><h1>Head</h1><script>x</script><a href=b>link</a>");
    // The title, the heading and the link text must come through, but not the script's body, x.
    const auto texts = AskForTexts(MakePageRequest({}, site.Url("/index.html")));
    EXPECT_THAT(texts, IsSupersetOf({"题", "Head", "link"}));
    EXPECT_THAT(texts, testing::Not(testing::Contains("x")));
    // The file does exist, so the message shows that the scheme was turned down and not that
    // nothing was found.
    EXPECT_THAT(AskForTexts(MakePageRequest({}, Format(u"file://%s", file.string()))),
                testing::Contains(HasSubstr("只支持 http")));

    // The published bytes are a real answer of the portal, so the relay cannot fail because of a
    // damaged page. It must refuse a ready-made page that comes from another site.
    site.Publish("forged.gbz", AsText(Post(portal.Url("/tabinfo.gbza"), {})));
    ZQCHttp http;
    http.m_fAsync = false;
    EXPECT_EQ(http.DownLoad(portal.Url("/relay?url=") + site.Url("/forged.gbz")), NetResult::Failed);
}

} // namespace
