/*
 * Checks what prompts answer and to whom, how they wait, and how they lay out their text. A prompt
 * for a page returns None at once and later sends WM_PROMPT_RESULT, which the fixture's hook
 * records with its cookie. A modal one blocks and returns the answer itself, so its input has to
 * be queued on the display before it is shown. Several can be open at a time, even from another
 * thread, and the one in front gets the keys.
 */
#include "shell/Prompt.h"

#include "platform/system/Screen.h"
#include "platform/window/Window.h"
#include "shell/LableCtrl.h"
#include "shell/PagePrompt.h"
#include "support/UiTest.h"
#include "ui/Messages.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class PromptTest : public UiTest {
protected:
    PromptTest()
    {
        page->hook = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_PROMPT_RESULT) results.emplace_back(ToPromptAnswer(wParam), lParam);
            return 0;
        };
    }

    ~PromptTest() override { EXPECT_EQ(display.TakeFailure(), ""); }

    static PromptAnswer Ask(std::u16string_view text, PromptStyle style = PromptStyle::YesNo)
    {
        // There is no parent to notify, so the answer comes back only as the return value.
        return ShowPrompt(nullptr, text, style, {.modal = true});
    }

    /// The lines on the screen that hold one of `letters`.
    std::vector<std::u16string> LinesWith(std::u16string_view letters)
    {
        display.Run();
        std::vector<std::u16string> lines;
        for (const ScreenText& shown : display.Texts()) {
            // Any one of the letters is enough for a match. Choosing letters that occur only in
            // the message keeps titles and key labels out of the result.
            if (shown.text.find_first_of(letters) != std::u16string::npos) lines.push_back(shown.text);
        }
        return lines;
    }

    std::vector<std::pair<PromptAnswer, LPARAM>> results;
};

TEST_F(PromptTest, EachKeyOfEachStyleAnswersWithTheCookie)
{
    const struct {
        PromptStyle style;
        std::u16string_view key;
        PromptAnswer answer;
    } cases[] = {
        {PromptStyle::Ok, u"确定", PromptAnswer::Ok},
        {PromptStyle::Error, u"确定", PromptAnswer::Ok},
        {PromptStyle::OkCancel, u"确定", PromptAnswer::Ok},
        {PromptStyle::OkCancel, u"取消", PromptAnswer::Cancel},
        {PromptStyle::YesNo, u"是", PromptAnswer::Yes},
        {PromptStyle::YesNo, u"否", PromptAnswer::No},
        {PromptStyle::Cancel, u"取消", PromptAnswer::Cancel},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ShowPrompt(page, u"问题", each.style, {.cookie = 42}), PromptAnswer::None);
        // The click on the text, Return and the tap beside the keys must not answer. Exactly one
        // result is expected, so an answer from any of them would show.
        display.Click(u"问题").Key(VK_RETURN).Tap({100, 100}).Click(each.key).Run();
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(Pair(each.answer, 42)));
        EXPECT_EQ(Manager().GetCurrentView(), page);
    }
}

TEST_F(PromptTest, BackAnswersAsTheRightKeyDoes)
{
    const struct {
        PromptStyle style;
        PromptAnswer answer;
    } cases[] = {
        {PromptStyle::Ok, PromptAnswer::Ok},           {PromptStyle::Error, PromptAnswer::Ok},
        {PromptStyle::OkCancel, PromptAnswer::Cancel}, {PromptStyle::YesNo, PromptAnswer::No},
        {PromptStyle::Cancel, PromptAnswer::Cancel},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ShowPrompt(page, u"问题", each.style, {.cookie = 42}), PromptAnswer::None);
        // As the shell hands the Back key to the view in front.
        display.WaitFor(u"问题").Then(
            [] { ZQCWindowMgr::SendCall(Manager().GetCurrentView(), WM_KEYDOWN, VK_BACK); });
        ASSERT_TRUE(display.Run());
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(Pair(each.answer, 42)));
        EXPECT_EQ(Manager().GetCurrentView(), page);
    }
}

TEST_F(PromptTest, APagesPromptAnswersWithTheChosenKeyEvenAfterTheRecordChanged)
{
    ZQCPagePrompt record{u"现在升级？",
                         {PromptKeyType::Left, u"好", u"http://a/"},
                         {PromptKeyType::Right, u"不", u"http://b/"}};
    std::u16string link;
    // Takes the place of the fixture's hook. The link is copied while the message is being
    // handled, so the test does not rely on the key outliving it.
    page->hook = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_PROMPT_RESULT) link = FromParam<const ZQCPromptKey>(lParam)->m_strLink;
        return 0;
    };
    // The record is emptied while the prompt is up, so the link can be right only if the prompt
    // kept its own copy of the keys.
    display.Then([&] { record.Reset(); }).Click(u"不");
    EXPECT_EQ(ShowPrompt(page, record), PromptAnswer::RightKey);
    EXPECT_EQ(link, u"http://b/");
}

TEST_F(PromptTest, AWindowGetsItsTextBack)
{
    std::u16string stored;
    const HWND window =
        CreateWindowEx({.className = u"OWNER", .procedure = [&](HWND, UINT message, WPARAM id, LPARAM text) {
                            if (message == WM_PROMPT_RESULT && ToPromptAnswer(id) == PromptAnswer::Yes)
                                stored = *FromParam<const std::u16string>(text);
                            return LRESULT{0};
                        }});
    ShowPromptForWindow(window, u"a.cab", u"安装？", PromptStyle::YesNo);
    display.Key(VK_F1).Run();
    EXPECT_EQ(stored, u"a.cab");
    DestroyWindow(window);
}

TEST_F(PromptTest, TheWindowTabsCannotBeReachedFromBeneathIt)
{
    // The tabs appear with a second window, which also becomes the current one, with index 1. The
    // tap below aims at the first tab and must not switch back.
    Manager().OpenWindow(u"第二", std::make_unique<TestPage>(u"第二"));
    display.Run();
    const RECT tabs = ZQCLableCtrl::GetInstance().GetAbsRect();
    ShowPrompt(page, u"问题");
    display.Tap({tabs.left + 10, tabs.Centre().y}).Run();

    EXPECT_EQ(Manager().GetCurWindow(), 1);
    EXPECT_TRUE(display.Shows(u"问题"));
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(PromptTest, AParentThatIsGoneIsNotAnswered)
{
    TestPage& parent = Push(std::make_unique<TestPage>());
    // The parent gets the recording hook too, so an answer sent to it would be noticed.
    parent.hook = page->hook;
    ShowPrompt(&parent, u"已保存");
    // The prompt outlives its parent and can still be closed, but its answer has nowhere to go.
    Manager().RemoveView(&parent);
    display.Click(u"确定").Run();
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(Manager().GetCurrentView(), page);
}

TEST_F(PromptTest, ModalPromptsInsideOneAnotherAndFromAWorkerGetTheirOwnAnswers)
{
    PromptAnswer inner = PromptAnswer::None;
    PromptAnswer fromWorker = PromptAnswer::None;
    Thread worker;
    // This step does not return until the inner prompt is answered, so the later steps run inside
    // it. The worker's prompt ends up in front: the first F2 answers that one, the second the
    // inner one with No, and F1 the outer one with Yes.
    display.Then([&] { inner = Ask(u"里面"); })
        .Then([&] { worker.Start([&] { fromWorker = Ask(u"后台", PromptStyle::Cancel); }); })
        .WaitFor(u"后台")
        .Then(RotateScreen)
        .Key(VK_F2)
        .Key(VK_F2)
        .Key(VK_F1);

    EXPECT_EQ(Ask(u"外面"), PromptAnswer::Yes);
    // The worker writes its answer after its prompt has closed, so it has to be joined before the
    // variable is read.
    worker.Join();
    EXPECT_EQ(inner, PromptAnswer::No);
    EXPECT_EQ(fromWorker, PromptAnswer::Cancel);
}

TEST_F(PromptTest, AModalPromptBlocksWhileTimersAndDeferredCallsGoOn)
{
    int ticks = 0;
    page->hook = [&](UINT message, WPARAM, LPARAM) { return message == WM_TIMER && ++ticks; };
    ZQCWindowMgr::SetTimer(page, 1, Milliseconds{1});
    ZQCWindowMgr::PostCall(page, WM_COMMAND, 5);
    display.WaitUntil([&] { return ticks >= 2; }).Click(u"是");

    EXPECT_EQ(Ask(u"等待"), PromptAnswer::Yes);
    EXPECT_GE(ticks, 2);
    // The call was posted before the prompt was shown and is delivered while Ask is still waiting.
    EXPECT_THAT(page->commands, ElementsAre(5));
    ZQCWindowMgr::KillTimer(page, 1);
}

TEST_F(PromptTest, TheWaitEndsWithoutAnAnswer)
{
    Thread worker;
    // Starts with a value other than the expected one, so None can only have come from the call
    // that was stopped.
    PromptAnswer stopped = PromptAnswer::Ok;
    worker.Start([&] { stopped = Ask(u"后台"); });
    display.WaitFor(u"后台").Run();
    worker.Stop();
    EXPECT_EQ(stopped, PromptAnswer::None);

    // Removing the prompt's view from beneath the waiting call has to end the wait as well.
    display.Then([] { Manager().PopToFirstView(); });
    EXPECT_EQ(Ask(u"被关掉"), PromptAnswer::None);
    EXPECT_TRUE(display.Run());

    // Comes last, since it ends the message loop that the steps before it still need.
    display.Then(PostQuitMessage);
    EXPECT_EQ(Ask(u"退出中"), PromptAnswer::None);
}

TEST_F(PromptTest, BreaksParagraphsAtLineFeedsAndAfterTheLastAtTheirWrittenForm)
{
    // The first paragraph keeps its backslash and n as text because real line feeds follow it.
    // After the last real one, the written form breaks lines too, so two separate lines come out.
    ShowPrompt(page, u"甲\\n乙\n\n丙\\n丁\\n");
    EXPECT_THAT(LinesWith(u"甲乙丙丁"), ElementsAre(u"甲\\n乙", u"丙", u"丁"));
}

TEST_F(PromptTest, WrapsAgainWhenTheScreenTurnsAndDarkensWhatIsBeneath)
{
    const std::u16string text(22, u'长');
    ShowPrompt(page, text);
    // The 22 characters need two lines on the upright screen and fit on one when it is turned, so
    // the prompt has to wrap its text anew.
    EXPECT_EQ(LinesWith(u"长").size(), 2u);

    RotateScreen();
    EXPECT_THAT(LinesWith(u"长"), ElementsAre(text));
    // The screen's size is asked for again after the turn, so this pixel is in the last column of
    // the wider screen, which the darkening has to reach as well.
    EXPECT_NEAR(GetRValue(display.Pixel({GetScreenRect().right - 1, 100})), 155, 1);
}

} // namespace
