// Answers that are slow, stopped, left behind or in the wrong form, and what is fetched after a page's text.

#include "browser/Packages.h"
#include "e2e/SiteTest.h"
#include "foundation/Format.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Event.h"
#include "ui/ViewCommand.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

using Peer = ScriptedServer::Peer;

// The tests take this color anywhere on the screen for the picture, so neither the skin nor a
// served page may contain it.
constexpr COLORREF kPictureColor = WebColor(0xC81E96);
// Shows that the next page has been read ahead, which the test waits for before it follows the
// link.
constexpr COLORREF kReadAheadColor = WebColor(0x237F46); ///< In the default skin.
constexpr uint32_t kPicturePart = 2;

class LoadingTest : public SiteTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// Sends the answer up to each of the texts in turn, and waits for `goOn` before each of them.
    void Trickle(const std::string& path, std::string answer, std::vector<std::string> pauses)
    {
        // The handler runs when a request comes in, after this function has returned, so it holds
        // copies of its own and shares the event.
        site.Serve(path, [answer, pauses, goOn = goOn](const Peer& peer) {
            size_t sent = 0;
            for (const std::string& pause : pauses) {
                // The search goes on from what has been sent, so the pauses must occur in the
                // answer and in this order. For <p>上半</p><p>下半 with the pause <p>下半, everything up
                // to </p> goes out first.
                const size_t end = answer.find(pause, sent);
                peer.Send(answer.substr(sent, end - sent));
                sent = end;
                // A Set must let a single pause pass: the test with two of them expects the last
                // part to be held back until its second Set.
                goOn->Wait();
            }
            peer.Send(answer.substr(sent));
        });
    }

    // Polls, because a picture may arrive and be drawn well after the text of its page.
    bool ShowsPicture()
    {
        return Eventually([this] { return ShowsColor(kPictureColor); });
    }

    // Shared with the server's handlers, which may still be waiting on it when the test is over.
    const std::shared_ptr<Event> goOn = std::make_shared<Event>();
};

INSTANTIATE_TEST_SUITE_P(, LoadingTest, KeypadAndTouch());

TEST_P(LoadingTest, ATrickledPackageShowsEachPartBeforeTheNextIsSent)
{
    ZQCPageElement top = TextPage(u"上半");
    top.AddChild(ElementId::Img)
        .NewAttr(AttrId::Stock, u"@1")
        .NewAttr(AttrId::Width, 24)
        .NewAttr(AttrId::Height, 24);
    // The two pages stand before the picture, so the text can be shown while the picture that the
    // first page refers to is still to come.
    const std::vector<Part> parts = {PagePart(AsText(WritePage(top))),
                                     PagePart(AsText(WritePage(TextPage(u"下半")))),
                                     {kPicturePart, ToBytes(AsBytes(PlainPicture(kPictureColor)))}};
    // The pauses are the second and third part's own bytes, so each stop falls exactly between two
    // parts. This relies on Pack leaving the bytes of a part as they are.
    Trickle("/a.gbza", HttpAnswer(AsText(Pack(parts))),
            {std::string(AsText(parts[1].bytes)), std::string(AsText(parts[2].bytes))});

    ASSERT_TRUE(Enter(site.Url("/a.gbza")));
    ASSERT_TRUE(drive->Wait("上半"));
    EXPECT_FALSE(drive->Shows("下半"));

    goOn->Set();
    ASSERT_TRUE(drive->Wait("下半"));
    EXPECT_TRUE(drive->Wait("读取图片"));
    EXPECT_FALSE(ShowsColor(kPictureColor));

    goOn->Set();
    EXPECT_TRUE(ShowsPicture());
    EXPECT_TRUE(ComesToRest());
}

TEST_P(LoadingTest, ASecondVisitTakesPicturesFromTheCacheAlsoAfterARestart)
{
    site.Serve("/page", WmlAnswer("<p>相册<img src='photo'/></p>"));
    site.Serve("/photo", HttpAnswer(PlainPicture(kPictureColor)));
    // The picture's color counts as part of a visit, so a page that came back without its picture
    // would fail here.
    const auto visit = [&] { return Enter(site.WapUrl("/page")) && drive->Wait("相册") && ShowsPicture(); };

    ASSERT_TRUE(visit());
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    ASSERT_TRUE(visit());
    // Starts the browser anew, so the third visit can take the picture from nothing but what was
    // stored on disk.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(visit());

    EXPECT_THAT(site.Requests("/page"), SizeIs(3));
    // One matcher in ElementsAre also means one request: three visits fetch the page three times
    // but the picture once, with the page as its referrer.
    EXPECT_THAT(site.Requests("/photo"), ElementsAre(HasSubstr("Referer: " + site.WapUrl("/page"))));
}

TEST_P(LoadingTest, CancelStopsAStalledPageOrPictureWithoutAPromptOrAnythingStale)
{
    site.Serve("/links", WmlAnswer("<p><a href='slow'>慢页</a><br/><a href='album'>相册</a><br/>"
                                   "<a href='quick'>快页</a></p>"));
    site.Serve("/album", WmlAnswer("<p><img src='photo'/><a href='quick'>继续</a></p>"));
    site.Serve("/quick", WmlAnswer("<p>新鲜<img src='missing'/></p>"));
    // Stalls before the root element, so there is nothing of the page to show yet.
    Trickle("/slow", WmlAnswer("<p>过时</p>"), {"<wml>"});
    // Stalls at the PNG chunk that holds the pixels, so the picture has begun to arrive but cannot
    // be drawn.
    Trickle("/photo", HttpAnswer(PlainPicture(kPictureColor)), {"IDAT"});
    // Waits until the server has the request, so that the key stops a load under way and not one
    // still to begin. A failed ASSERT in here leaves the lambda alone; the test itself goes on.
    const auto cancelAt = [&](std::string_view path) {
        ASSERT_TRUE(Eventually([&] { return !site.Requests(path).empty(); }));
        ASSERT_TRUE(drive->Key("soft2"));
        EXPECT_FALSE(drive->Shows("等待响应") || drive->Shows("读取") || drive->Shows("无应答"));
        // Releases the rest of the answer after the cancelling, so that it comes late and has to
        // be dropped.
        goOn->Set();
    };

    ASSERT_TRUE(Enter(site.WapUrl("/links")));
    ASSERT_TRUE(drive->Click("慢页"));
    cancelAt("/slow");
    ASSERT_TRUE(drive->Click("相册"));
    cancelAt("/photo");
    ASSERT_TRUE(drive->Click("继续"));
    ASSERT_TRUE(drive->Wait("新鲜"));
    ASSERT_TRUE(ComesToRest());

    // Walks back from the last page over the album to the links. The slow page is no step on this
    // way, as it was cancelled before it showed anything.
    for (const char* text : {"新鲜", "继续", "快页"}) {
        EXPECT_TRUE(drive->Shows(text)) << text;
        EXPECT_FALSE(drive->Shows("过时") || ShowsColor(kPictureColor)) << text;
        ASSERT_TRUE(drive->Command(ViewCommand::Back));
    }
}

TEST_P(LoadingTest, AfterBackTheRestOfAPageAndItsPicturesStayOutOfTheOlderOne)
{
    // The older page has a picture of its own that is not served, an empty place in which the
    // other page's picture could wrongly turn up.
    site.Serve("/old", WmlAnswer("<p><img src='missing'/><a href='new'>旧页</a></p>"));
    site.Serve("/photo", HttpAnswer(PlainPicture(kPictureColor)));
    Trickle("/new", WmlAnswer("<p>上半</p><p>下半<img src='photo'/></p>"), {"<p>下半"});

    ASSERT_TRUE(Enter(site.WapUrl("/old")));
    ASSERT_TRUE(drive->Click("旧页"));
    ASSERT_TRUE(drive->Wait("上半"));
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    // The page gone back to has its own keys and no loading status, while the other's request runs on.
    ASSERT_TRUE(drive->Wait("旧页"));
    EXPECT_FALSE(drive->Shows("读取") || drive->Shows("取消") || drive->Shows("等待响应"));
    goOn->Set();
    ASSERT_TRUE(ComesToRest());
    EXPECT_TRUE(drive->Shows("旧页"));
    EXPECT_FALSE(drive->Shows("下半") || ShowsColor(kPictureColor));

    ASSERT_TRUE(drive->Command(ViewCommand::Forward));
    EXPECT_TRUE(drive->Wait("下半"));
    EXPECT_TRUE(ShowsPicture());
    // Forward showed the second half without another request, so what arrived while the page was
    // out of sight was kept for it.
    EXPECT_THAT(site.Requests("/new"), SizeIs(1));
}

TEST_P(LoadingTest, BackWhileAPagesPicturesComeShowsThePageGoneBackToWithItsOwnKeys)
{
    site.Serve("/old", WmlAnswer("<p><a href='new'>旧页</a></p>"));
    site.Serve("/new", WmlAnswer("<p>新页<img src='photo'/></p>"));
    // Holds back the whole answer, headers included, where Trickle would send the part before the
    // first pause.
    site.Serve("/photo", [picture = HttpAnswer(PlainPicture(kPictureColor)), goOn = goOn](const Peer& peer) {
        goOn->Wait();
        peer.Send(picture);
    });

    ASSERT_TRUE(Enter(site.WapUrl("/old")));
    ASSERT_TRUE(drive->Click("旧页"));
    ASSERT_TRUE(drive->Wait("新页"));
    // Back must come while the picture is on its way, so the server has to have its request first.
    ASSERT_TRUE(Eventually([&] { return !site.Requests("/photo").empty(); }));
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    ASSERT_TRUE(drive->Wait("旧页"));
    EXPECT_FALSE(drive->Shows("读取") || drive->Shows("取消") || drive->Shows("连接服务器"));

    // The status comes back with the page whose pictures are still coming, and goes when they have come.
    ASSERT_TRUE(drive->Command(ViewCommand::Forward));
    EXPECT_TRUE(drive->Wait("读取"));
    goOn->Set();
    ASSERT_TRUE(ComesToRest());
    EXPECT_TRUE(ShowsPicture());
    EXPECT_FALSE(drive->Shows("读取"));
}

/// What the transcoding service answers for an address that turns out to be a WAP page.
std::string WapAttachment(std::string_view address)
{
    ZQCPageElement page;
    page.AddChild(ElementId::Attachment)
        .NewAttr(AttrId::Link, Utf8ToWide(address))
        .NewAttr(AttrId::CType, u"text/vnd.wap.wml");
    return HttpAnswer(PackageOf({page}), "Content-Type: application/zq-gbz\r\n");
}

TEST_P(LoadingTest, AWapPageThatIsOfferedAsAnAttachmentIsShownInItsPlace)
{
    site.Serve("/offer.gbza", WapAttachment(site.Url("/deck")));
    site.Serve("/deck", WmlAnswer("<p>正文</p>"));

    ASSERT_TRUE(Enter(site.Url("/offer.gbza")));
    ASSERT_TRUE(drive->Wait("正文"));
    // One step back leads to the start page, so the offer has left no step of its own behind.
    ASSERT_TRUE(drive->Command(ViewCommand::Back));
    EXPECT_TRUE(drive->Shows("首页"));
}

/// Then the page could not be read.
TEST_P(LoadingTest, AnAnswerInTheWrongFormIsFollowedUpFiveTimesAndNoMore)
{
    // A WAP page at an address where a package is expected; the circle below is a package that
    // offers itself as the attachment.
    site.Serve("/gateway.gbza", WmlAnswer("<p>资费提示</p>"));
    site.Serve("/circle.gbza", WapAttachment(site.Url("/circle.gbza")));

    for (const char* path : {"/gateway.gbza", "/circle.gbza"}) {
        ASSERT_TRUE(Enter(site.Url(path)));
        ASSERT_TRUE(ComesToRest());
        // The first request and five that follow it up.
        EXPECT_THAT(site.Requests(path), SizeIs(6)) << path;
        EXPECT_FALSE(drive->Shows("资费提示"));
        ASSERT_TRUE(drive->Wait("网页无法读取。"));
        // Closes the prompt, which would otherwise stand in the way of the next address.
        ASSERT_TRUE(drive->Click("确定"));
    }
}

TEST_P(LoadingTest, AFileFromAWapSiteIsOfferedWithoutBeingReadAndAPictureIsViewed)
{
    site.Serve("/links", WmlAnswer("<p><a href='get'>文件</a><br/><a href='photo'>照片</a></p>"));
    site.Serve("/photo", HttpAnswer(PlainPicture(kPictureColor), "Content-Type: image/png\r\n"));
    // The body is held back and no Set follows in this test, so the name and the size of 5 can
    // come from the headers alone.
    Trickle("/get",
            HttpAnswer("12345", "Content-Type: application/zip\r\nContent-Disposition: attachment; "
                                "filename=\"a b.zip\"\r\n"),
            {"12345"});

    ASSERT_TRUE(Enter(site.WapUrl("/links")));
    ASSERT_TRUE(drive->Click("文件"));
    ASSERT_TRUE(drive->Wait("文件名: a b.zip"));
    ASSERT_TRUE(ComesToRest());
    EXPECT_TRUE(drive->Shows("大小: 5"));

    ASSERT_TRUE(drive->Key("soft2"));
    ASSERT_TRUE(drive->Click("照片"));
    EXPECT_TRUE(ShowsPicture());
}

TEST_P(LoadingTest, TheNextPageIsReadAheadAndOpensWithoutARequest)
{
    // Ends the browser that SetUp started before its settings file is written, so that the next
    // start reads the new one.
    drive.reset();
    ByteWriter settings;
    settings.Utf16(u"[OP_PRE_READ]\r\nPRE_READ_ENABLE=1\r\n");
    Write(kAppFolder / "Data/Setting.ini", AsText(settings.View()));
    ASSERT_TRUE(Start());

    site.Serve("/1", WmlAnswer("<p><a href='index'>目录</a><br/><a href='2'>下一页</a></p>"));
    // In another encoding than the other chapters, declared in its prolog, so that a page read
    // ahead must be decoded by its own declaration.
    site.Serve("/2", HttpAnswer(WideToAnsi(u"<?xml version='1.0' encoding='gb2312'?>"
                                           u"<wml><card><p>第二章<a href='3'>下一页</a></p></card></wml>"),
                                kWmlType));
    site.Serve("/3", WmlAnswer("<p>第三章</p>"));

    ASSERT_TRUE(Enter(site.WapUrl("/1")));
    for (const char* chapter : {"第二章", "第三章"}) {
        ASSERT_TRUE(Eventually([this] { return ShowsColor(kReadAheadColor); }));
        ASSERT_TRUE(drive->Click("下一页"));
        // Shows and not Wait: a page that has been read ahead must be there at once.
        EXPECT_TRUE(drive->Shows(chapter));
    }
    EXPECT_THAT(site.Requests("/2"), SizeIs(1));
    // Both links stand on the first page, but just the one named 下一页 is read ahead.
    EXPECT_THAT(site.Requests("/index"), SizeIs(0));
}

TEST_P(LoadingTest, ARealWebSiteIsReadThroughTheTranscodingService)
{
    // Needs the Debian reference manual installed on the machine that runs the test.
    const Nginx web("location /manual/ { alias /usr/share/debian-reference/; }");
    ASSERT_TRUE(Enter(WideToUtf8(web.Url("/manual/ch12.zh-cn.html"))));
    ASSERT_TRUE(drive->Wait("编程"));
    ASSERT_TRUE(ComesToRest());

    // Into the text, which lies far below the table of contents.
    ASSERT_TRUE(drive->Click("Shell 脚本"));
    EXPECT_TRUE(drive->Wait("是指包含"));

    // The arrow below the heading leads to the chapter before.
    ASSERT_TRUE(drive->Command(ViewCommand::ScrollToTop));
    const RECT heading = drive->Texts().at(2).rect;
    // The arrow has no text to be found by, so its place is measured from the heading, the page's
    // third text: one heading height in from the left and two below the bottom.
    ASSERT_TRUE(drive->Tap({heading.left + heading.Height(), heading.bottom + 2 * heading.Height()}));
    EXPECT_TRUE(drive->Wait("数据转换"));
    // One for each of the two chapters; the jump from the table of contents stayed within its page
    // and asked for nothing.
    EXPECT_THAT(portal.Requests(), Contains("POST /parse/ 200").Times(2));
}

} // namespace
