#pragma once

#include "platform/display/Display.h"
#include "platform/kernel/Event.h"
#include "platform/system/Device.h"
#include "platform/window/Keys.h"

#include <deque>
#include <filesystem>
#include <functional>

/// A text that can be read on the screen.
struct ScreenText {
    RECT rect;
    std::u16string text;
};

/// The device in memory, worked by a script. While it exists, the thread that made it is the UI thread.
///
/// The calls that return the display only add steps to the script. One step is taken whenever a message
/// loop has handled and painted everything, so a script carries on inside menus and modal prompts:
///
///     display.Key(VK_F1).Then([&] { EXPECT_TRUE(display.Shows(u"书签")); }).Click(u"书签").Run();
///
///     display.Click(u"是");
///     const int answer = AskInAModalLoop();
///
/// A loop that is left waiting for kPatience after the script's end makes the program quit.
class MemoryDisplay final : public Display {
public:
    static constexpr Milliseconds kPatience{10'000};

    MemoryDisplay();

    // Steps. Points are on the screen.

    /// Press and release. The soft keys are VK_F1 and VK_F2, Back is VK_TBACK.
    MemoryDisplay& Key(int key, bool shift = false);
    /// A second KeyDown before the KeyUp is the key repeating.
    MemoryDisplay& KeyDown(int key, bool shift = false);
    MemoryDisplay& KeyUp(int key);
    MemoryDisplay& Type(std::u16string_view text);

    MemoryDisplay& Tap(POINT point);
    MemoryDisplay& Hold(POINT point);
    MemoryDisplay& Drag(POINT from, POINT to, Milliseconds duration);
    MemoryDisplay& PenDown(POINT point);
    MemoryDisplay& PenMove(POINT point);
    MemoryDisplay& PenUp(POINT point);
    /// Gives the input that `action` queues once `when` holds, as input that comes while the program is busy:
    /// the next poll finds it, and no wait sees it come.
    MemoryDisplay& ThenWhileBusy(std::function<bool()> when, std::function<void()> action);
    /// Lets the program run for `duration` with no input.
    MemoryDisplay& Pause(Milliseconds duration);

    /// `action` may itself run a loop, which then takes the steps that follow.
    MemoryDisplay& Then(std::function<void()> action);
    /// Lets the program run until the condition holds. Fails after kPatience.
    MemoryDisplay& WaitUntil(std::function<bool()> condition);
    /// Until a visible text contains `text`. Fails after kPatience.
    MemoryDisplay& WaitFor(std::u16string_view text);
    /// WaitFor, then taps the middle of what FindText finds.
    MemoryDisplay& Click(std::u16string_view text);
    /// WaitUntil without a limit, for a condition whose change is announced by Wake.
    MemoryDisplay& SleepUntil(std::function<bool()> condition);

    /// Runs a message loop until the script is done and everything is handled and painted. False when a
    /// step has failed or the program is quitting.
    bool Run();
    bool RunUntil(std::function<bool()> condition) { return WaitUntil(std::move(condition)).Run(); }

    /// Why a step has failed since the last call; empty when none has. The script goes on after a failure.
    std::string TakeFailure();

    // The screen

    /// From top to bottom, then from left to right.
    std::vector<ScreenText> Texts() const;
    /// Of the texts that contain `text`: one that equals it before any other, then the one in the
    /// frontmost window, then the highest. The task bar's caption comes last.
    std::optional<ScreenText> FindText(std::u16string_view text) const;
    bool Shows(std::u16string_view text) const { return FindText(text).has_value(); }
    COLORREF Pixel(POINT point) const;
    bool SavePng(const std::filesystem::path& file) const;

    /// How often the screen has changed.
    int GetPresentCount() const { return m_presentCount; }

    void Present(const Bitmap&) override { ++m_presentCount; }
    void PollInput() override;
    void Wait(std::optional<Milliseconds> timeout) override;
    void Wake() override { m_wake.Set(); }
    std::u16string GetClipboardText() override { return m_clipboard; }
    void SetClipboardText(std::u16string_view text) override { m_clipboard = text; }

private:
    /// Waits until it is ready, then acts. Either part may be missing.
    struct Step {
        std::function<bool()> isReady;
        std::function<void()> action;
        std::string failure;      ///< With one, the step is given up after kPatience.
        bool isAnnounced = false; ///< Wake tells when to look again.
        bool isPolled = false;    ///< Taken by a poll for input, never by a wait.
    };

    MemoryDisplay& Add(Step step);
    MemoryDisplay& PauseUntil(const std::shared_ptr<const uint32_t>& start, Milliseconds offset);
    /// Sets the flag once no step is left, counting those that other steps add.
    void MarkEnd(const std::shared_ptr<bool>& isDone);
    Step TakeStep();
    void Fail(std::string reason);
    void GiveUp();

    std::deque<Step> m_script;
    std::optional<uint32_t> m_waitingSince;
    std::string m_failure;
    std::u16string m_clipboard;
    int m_presentCount = 0;
    Event m_wake;
    WindowSession m_session{*this};
};
