/*
 * Turns calls into a queue of steps and feeds them to the window system as input. Wait takes at
 * most one step a call, so the loop handles what a step queued before the next one runs; PollInput
 * takes the steps meant to arrive while the program is busy. Both look at the front step alone,
 * which keeps the script in order even when an action runs a loop of its own. m_waitingSince
 * measures patience with that step, or with an empty script. Questions about the screen read the
 * compositor's bitmap and its text record, not what Present is given.
 */
#include "platform/display/MemoryDisplay.h"

#include "platform/gdi/Picture.h"
#include "platform/kernel/CodePage.h"
#include "platform/system/TaskBar.h"
#include "platform/window/Gesture.h"
#include "platform/window/Input.h"
#include "platform/window/core/Desktop.h"

#include <fstream>
#include <iostream>
#include <utility>

namespace {

/// How often a condition that nobody announces is looked at.
constexpr Milliseconds kPollInterval{2};

/// How often a pen on the move reports.
constexpr Milliseconds kPenInterval{16};

const Bitmap& Screen()
{
    return Desktop::Get().compositor.GetScreen();
}

/// How many windows lie before the one at `point`. The task bar counts as lying behind them all.
int DepthAt(POINT point, const std::vector<WindowTree::Placed>& frontToBack)
{
    // The search goes on past the task bar, so a point that lies only on it, or on no window,
    // yields the count of windows.
    for (int depth = 0; depth < Count(frontToBack); ++depth) {
        const WindowTree::Placed& placed = frontToBack[depth];
        if (placed.area.Contains(point.x, point.y) && placed.window->className != TaskBar::kClassName)
            return depth;
    }
    return Count(frontToBack);
}

} // namespace

MemoryDisplay::MemoryDisplay()
{
    TextRecord::Enable();
}

// Steps

MemoryDisplay& MemoryDisplay::Key(int key, bool shift)
{
    return KeyDown(key, shift).KeyUp(key);
}

MemoryDisplay& MemoryDisplay::KeyDown(int key, bool shift)
{
    return Then([=] { QueueKeyDown(key, shift); });
}

MemoryDisplay& MemoryDisplay::KeyUp(int key)
{
    return Then([=] { QueueKeyUp(key); });
}

MemoryDisplay& MemoryDisplay::Type(std::u16string_view text)
{
    // Owns a copy, because the step runs after the caller's view may have ended.
    return Then([typed = std::u16string(text)] { QueueText(typed); });
}

MemoryDisplay& MemoryDisplay::Tap(POINT point)
{
    return PenDown(point).PenUp(point);
}

MemoryDisplay& MemoryDisplay::Hold(POINT point)
{
    // Timed from the step after the pen went down, so the recogniser's own wait is always over first.
    const auto start = std::make_shared<uint32_t>();
    PenDown(point).Then([start] { *start = GetTickCount(); });
    return PauseUntil(start, kHoldTime + kPenInterval).PenUp(point);
}

MemoryDisplay& MemoryDisplay::Drag(POINT from, POINT to, Milliseconds duration)
{
    // Shared between steps, since they run after this call has returned.
    const auto start = std::make_shared<uint32_t>();
    PenDown(from).Then([start] { *start = GetTickCount(); });

    // A drag of 100 ms makes 100 / 16 = 6 moves, due 16, 33, 50, 66, 83 and 100 ms after the pen
    // went down. One shorter than an interval still makes a single move, straight to the end.
    const int moves = std::max(1, static_cast<int>(duration / kPenInterval));
    for (int move = 1; move <= moves; ++move) {
        // Each move is timed from the common start, so delays do not add up; a late move follows
        // at once.
        PauseUntil(start, duration * move / moves);
        PenMove({from.x + (to.x - from.x) * move / moves, from.y + (to.y - from.y) * move / moves});
    }
    return PenUp(to);
}

MemoryDisplay& MemoryDisplay::Pause(Milliseconds duration)
{
    const auto start = std::make_shared<uint32_t>();
    Then([start] { *start = GetTickCount(); });
    return PauseUntil(start, duration);
}

MemoryDisplay& MemoryDisplay::PenDown(POINT point)
{
    return Then([=] { QueuePenDown(point); });
}

MemoryDisplay& MemoryDisplay::PenMove(POINT point)
{
    return Then([=] { QueuePenMove(point); });
}

MemoryDisplay& MemoryDisplay::PenUp(POINT point)
{
    return Then([=] { QueuePenUp(point); });
}

MemoryDisplay& MemoryDisplay::ThenWhileBusy(std::function<bool()> when, std::function<void()> action)
{
    // PollInput calls `when` without checking that there is one, so it must not be empty.
    return Add({.isReady = std::move(when), .action = std::move(action), .isPolled = true});
}

MemoryDisplay& MemoryDisplay::Then(std::function<void()> action)
{
    return Add({.action = std::move(action)});
}

MemoryDisplay& MemoryDisplay::WaitUntil(std::function<bool()> condition)
{
    return Add({.isReady = std::move(condition), .failure = "the condition was not met"});
}

MemoryDisplay& MemoryDisplay::WaitFor(std::u16string_view text)
{
    return Add({.isReady = [this, wanted = std::u16string(text)] { return Shows(wanted); },
                .failure = "no visible text contains \"" + WideToUtf8(text) + '"'});
}

MemoryDisplay& MemoryDisplay::Click(std::u16string_view text)
{
    // The pen goes down in the very step that sees the text. If none is seen, lifting it does nothing.
    const auto point = std::make_shared<POINT>();
    WaitFor(text);
    // Extends the step that WaitFor has just added. Wait runs the action right after the condition
    // has held, so FindText has a result to dereference. The point is kept for the release, as the
    // text may have moved by then.
    m_script.back().action = [this, point, wanted = std::u16string(text)] {
        *point = FindText(wanted)->rect.Centre();
        QueuePenDown(*point);
    };
    return Then([point] { QueuePenUp(*point); });
}

MemoryDisplay& MemoryDisplay::SleepUntil(std::function<bool()> condition)
{
    return Add({.isReady = std::move(condition), .isAnnounced = true});
}

MemoryDisplay& MemoryDisplay::PauseUntil(const std::shared_ptr<const uint32_t>& start, Milliseconds offset)
{
    // The unsigned difference stays right when the tick count wraps round to zero.
    return Add({.isReady = [=] { return Milliseconds(GetTickCount() - *start) >= offset; }});
}

MemoryDisplay& MemoryDisplay::Add(Step step)
{
    m_script.push_back(std::move(step));
    // Patience starts afresh, so time spent idle before this step was added does not count against
    // it.
    m_waitingSince.reset();
    return *this;
}

// Running the script

bool MemoryDisplay::Run()
{
    // Shared with the marker step, which stays in the script if the loop ends early.
    const auto isDone = std::make_shared<bool>(false);
    MarkEnd(isDone);
    // A failure that TakeFailure has not yet fetched makes this run false too, even if it came
    // from an earlier one.
    return RunModalLoop([&isDone] { return *isDone; }) && m_failure.empty();
}

void MemoryDisplay::MarkEnd(const std::shared_ptr<bool>& isDone)
{
    // The marker is off the queue when it runs, so an empty script means that nothing follows.
    // Otherwise it queues itself again behind the steps that were added meanwhile.
    Then([this, isDone] {
        *isDone = m_script.empty();
        if (!*isDone) MarkEnd(isDone);
    });
}

std::string MemoryDisplay::TakeFailure()
{
    return std::exchange(m_failure, {});
}

void MemoryDisplay::PollInput()
{
    if (m_script.empty() || !m_script.front().isPolled || !m_script.front().isReady()) return;
    // The step leaves the queue before its action runs, so a loop inside the action meets the next
    // step and not this one again.
    if (const std::function<void()> action = TakeStep().action) action();
}

void MemoryDisplay::Wait(std::optional<Milliseconds> timeout)
{
    // Set by the first wait for a step and kept over later ones, so that short polls add up to the
    // whole of kPatience.
    if (!m_waitingSince) m_waitingSince = GetTickCount();
    const Milliseconds patienceLeft = kPatience - Milliseconds(GetTickCount() - *m_waitingSince);
    const bool isPatient = patienceLeft > Milliseconds::zero();
    // The caller's time-out can shorten a wait but not lengthen it: with a limit of 2 ms, no
    // time-out gives 2 and a time-out of 0 gives 0.
    const auto waitAtMost = [&](Milliseconds limit) {
        m_wake.Wait(std::min(timeout.value_or(limit), limit));
    };

    if (m_script.empty()) return isPatient ? waitAtMost(patienceLeft) : GiveUp();

    const Step& step = m_script.front();
    // The clock moves on, and with it the next turn polls.
    if (step.isPolled) return waitAtMost(kPollInterval);
    // Returns without sleeping once a step is taken. `step` refers into the queue and must not be
    // used after TakeStep.
    if (!step.isReady || step.isReady()) {
        if (const std::function<void()> action = TakeStep().action) action();
    } else if (step.isAnnounced) {
        m_wake.Wait(timeout);
    } else if (isPatient || step.failure.empty()) {
        // A step without a failure text, such as a pause, comes here however long it lasts.
        waitAtMost(kPollInterval);
    } else {
        // The action is dropped with its step.
        Fail(TakeStep().failure);
    }
}

MemoryDisplay::Step MemoryDisplay::TakeStep()
{
    Step step = std::move(m_script.front());
    m_script.pop_front();
    m_waitingSince.reset();
    return step;
}

void MemoryDisplay::Fail(std::string reason)
{
    // Keeps the first reason, as later failures often follow from it.
    if (m_failure.empty()) m_failure = std::move(reason);
}

void MemoryDisplay::GiveUp()
{
    Fail("a message loop was left waiting after the end of the script");
    // May print an earlier step's failure, since Fail does not replace one.
    std::cerr << m_failure << '\n';
    PostQuitMessage();
}

// The screen

std::vector<ScreenText> MemoryDisplay::Texts() const
{
    std::vector<ScreenText> texts;
    for (VisibleText& visible : Screen().Texts().GetVisible())
        texts.push_back({visible.rect, std::move(visible.text)});
    // Being stable, the sort leaves texts with the same corner in their recorded order.
    std::ranges::stable_sort(texts, {},
                             [](const ScreenText& text) { return std::pair(text.rect.top, text.rect.left); });
    return texts;
}

std::optional<ScreenText> MemoryDisplay::FindText(std::u16string_view text) const
{
    std::vector<ScreenText> matches = Texts();
    std::erase_if(matches,
                  [text](const ScreenText& shown) { return shown.text.find(text) == std::u16string::npos; });
    if (matches.empty()) return std::nullopt;

    const std::vector<WindowTree::Placed> windows = Desktop::Get().windows.FrontToBack();
    // The smallest tuple wins: an equal text two windows down, (false, false, 2), beats a longer
    // one in front, (false, true, 0). Among equal tuples min returns the first, which Texts has
    // put highest.
    return std::ranges::min(matches, {}, [&](const ScreenText& match) {
        const int depth = DepthAt(match.rect.Centre(), windows);
        return std::tuple(depth == Count(windows), match.text != text, depth);
    });
}

COLORREF MemoryDisplay::Pixel(POINT point) const
{
    return Screen().GetPixel(point.x, point.y);
}

bool MemoryDisplay::SavePng(const std::filesystem::path& file) const
{
    std::ofstream stream(file, std::ios::binary);
    // Flushed first, so that good() also reports a failure to write the last bytes.
    stream << AsText(EncodePng(Screen())) << std::flush;
    return stream.good();
}
