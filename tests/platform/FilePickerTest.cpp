/*
 * Walks through the file picker by keys, pen and cancelling. GetOpenFileName returns when the
 * dialog ends, so each test queues its whole course of input first and then calls Pick, during
 * which that input is played.
 */
#include "platform/system/FilePicker.h"

#include "WindowFixture.h"
#include "platform/kernel/FileSystem.h"
#include "platform/kernel/FormatArgument.h"
#include "platform/system/Screen.h"

namespace {

class FilePickerTest : public WindowFixture {
protected:
    FilePickerTest()
    {
        AddFile(u"\\A.txt");
        AddFile(u"\\Album\\Trip\\海边.jpg");
        // Makes Album long enough that its last pictures have to be scrolled to.
        for (int number = 10; number < 40; ++number)
            AddFile(FormatArguments(u"\\Album\\%d.png", {number}));
    }

    static void AddFile(std::u16string_view path)
    {
        CreateParentDirectories(path);
        ReplaceFile(path, AsBytes("data"));
    }

    std::optional<std::u16string> Pick()
    {
        const std::optional<std::u16string> path = GetOpenFileName(main.window, u"选择附件");
        // A step of the queued input that failed shows up here, and the focus must be back on the
        // main window however the dialog ended.
        EXPECT_EQ(display.TakeFailure(), "");
        EXPECT_EQ(GetFocus(), main.window);
        return path;
    }
};

TEST_F(FilePickerTest, KeysWalkTheFoldersAndBackReturnsToTheOneThatWasLeft)
{
    // Folders come first: Album, Program Files, A.txt.
    display.WaitFor(u"选择附件").Key(VK_DOWN).Key(VK_RIGHT).WaitFor(u"Tarno").Key(VK_TBACK).Key(VK_UP);
    // Moving up past the first entry goes round to the end of the list.
    display.Key(VK_RETURN).Key(VK_UP).Key(VK_UP).WaitFor(u"39.png").Key(VK_F1);
    EXPECT_EQ(Pick(), u"\\Album\\39.png");
    EXPECT_THAT(main.Take(WM_KEYDOWN), testing::IsEmpty());
}

TEST_F(FilePickerTest, ATapOpensAndADragOnlyScrollsAlsoOnATurnedScreen)
{
    display.Click(u"Album").Click(u"Trip").WaitFor(u"海边.jpg").Click(u"上一级").Then(RotateScreen);
    // Lifting the pen after a drag must not open the entry beneath it, or 38.png would not be
    // there to click.
    for (int drags = 0; drags < 6; ++drags)
        display.PenDown({300, 205}).PenMove({300, 55}).PenUp({300, 55});
    display.Click(u"38.png");
    EXPECT_EQ(Pick(), u"\\Album\\38.png");
}

TEST_F(FilePickerTest, CancelsByItsKeyByBackAtTheRootAndWhenTheProgramQuits)
{
    display.Click(u"Album").Key(VK_F2);
    EXPECT_EQ(Pick(), std::nullopt);
    // Back cancels at once, so the dialog has opened at the root again and not in Album, where the
    // last one ended.
    display.Key(VK_TBACK);
    EXPECT_EQ(Pick(), std::nullopt);
    display.Key(VK_UP).Then(PostQuitMessage);
    EXPECT_EQ(Pick(), std::nullopt);
}

} // namespace
