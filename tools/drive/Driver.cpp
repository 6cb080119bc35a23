/*
 * Turns lines of input into actions on a display in memory and prints `ok` or `fail: ` with a
 * reason for each. There is no loop here: AwaitCommand queues a wait for the next line, OnInput
 * starts the command, and a step queued behind it answers and waits again. Start sorts commands by
 * whether they take a name, a text or numbers, and returns a refusal for a bad one. m_owesAnswer
 * is set from the start of a command to its answer, so the destructor can still answer one that
 * ended the program.
 */
#include "Driver.h"

#include "platform/kernel/CodePage.h"
#include "platform/system/Screen.h"
#include "platform/window/Input.h"
#include "platform/window/Message.h"
#include "platform/window/core/Desktop.h"
#include "shell/WindowMgr.h"
#include "ui/Page.h"

#include <iostream>
#include <map>
#include <sstream>

#include <cxxabi.h>

namespace {

/// The button of a prompt that only tells.
constexpr std::u16string_view kPromptOk = u"确定";

std::optional<int> KeyNamed(std::string_view name)
{
    static const std::map<std::string_view, int> keys{
        {"up", VK_UP},      {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT}, {"enter", VK_RETURN},
        {"back", VK_TBACK}, {"soft1", VK_F1},  {"soft2", VK_F2},  {"*", VK_F8},        {"#", VK_F9},
    };
    // The virtual key code of a digit equals its character code, so '5' is returned as it is.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];

    const auto key = keys.find(name);
    return key == keys.end() ? std::nullopt : std::optional(key->second);
}

/// None unless every word is a number that fits a message's parameter.
std::optional<std::vector<int>> ParseNumbers(std::string_view text)
{
    std::istringstream words{std::string(text)};
    std::vector<int> numbers;
    // Empty text gives an empty list, as commands without arguments need. `10 x` fails at the
    // second word, and `70000` exceeds 65535, so both give none.
    for (int number = 0; !(words >> std::ws).eof(); numbers.push_back(number)) {
        if (!(words >> number) || number < 0 || number > UINT16_MAX) return std::nullopt;
    }
    return numbers;
}

std::string ClassName(const ZQCPage& view)
{
    // The demangled name is allocated with malloc, so it has to be released with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

void ListLayers()
{
    for (const WindowTree::Placed& placed : Desktop::Get().windows.FrontToBack()) {
        // The main window is skipped because the class of the current page is printed in its
        // stead, as the last line.
        if (placed.window->handle != ZQCWindowMgr::GetMainWindow())
            std::cout << WideToUtf8(placed.window->className) << '\n';
    }
    if (const ZQCPage* view = ZQCWindowMgr::GetInstance().GetCurrentView())
        std::cout << ClassName(*view) << '\n';
}

} // namespace

// The callback uses m_display, which is declared before m_input and therefore is built first and
// destroyed last.
Driver::Driver() : m_input([this] { m_display.Wake(); })
{
    AwaitCommand();
}

Driver::~Driver()
{
    if (m_owesAnswer) Answer(m_display.TakeFailure());
}

void Driver::AwaitCommand()
{
    m_display.SleepUntil([this] { return m_input.IsReady(); }).Then([this] { OnInput(); });
}

void Driver::OnInput()
{
    const std::optional<std::string> line = m_input.TakeLine();
    if (!line) return CloseAtEnd();

    const std::string_view text = *line;
    const size_t space = text.find(' ');
    // Set before the command starts, since the command may end the program before the step below
    // is reached.
    m_owesAnswer = true;
    // `tap 10 20` is split into `tap` and `10 20`. Without a space the whole line is the command
    // and the argument is empty.
    const Refusal refusal = Start(text.substr(0, space), space == text.npos ? "" : text.substr(space + 1));

    // Queued behind whatever Start has queued, so the answer comes when the actions are done. The
    // argument of value_or is evaluated in any case, so TakeFailure is called even for a refused
    // command.
    m_display.Then([this, refusal] {
        Answer(refusal.value_or(m_display.TakeFailure()));
        AwaitCommand();
    });
}

void Driver::CloseAtEnd()
{
    // No input is left to answer what the close may ask, so its prompt is acknowledged as it comes. A
    // script that wants to see it ends with `close`.
    QueueClose();
    m_display.Then([this] {
        if (m_display.Shows(kPromptOk)) m_display.Click(kPromptOk);
    });
}

void Driver::Answer(const std::string& failure)
{
    m_owesAnswer = false;
    // std::endl flushes, so a script that waits for the answer on a pipe gets it at once.
    std::cout << (failure.empty() ? "ok" : "fail: " + failure) << std::endl;
}

Driver::Refusal Driver::Start(std::string_view command, std::string_view argument)
{
    if (command == "key") return PressKey(argument);
    if (command == "shot") return SaveScreen(argument);
    // These keep their argument as text, spaces included; the commands that follow need it as
    // numbers.
    if (command == "type" || command == "wait" || command == "click") return StartWithText(command, argument);

    const std::optional<std::vector<int>> numbers = ParseNumbers(argument);
    return numbers ? StartWithNumbers(command, *numbers) : "unknown command or bad arguments";
}

Driver::Refusal Driver::StartWithText(std::string_view command, std::string_view text)
{
    if (text.empty()) return "no text";

    const std::u16string wide = Utf8ToWide(text);
    if (command == "type") m_display.Type(wide);
    if (command == "wait") m_display.WaitFor(wide);
    if (command == "click") m_display.Click(wide);
    return std::nullopt;
}

Driver::Refusal Driver::StartWithNumbers(std::string_view command, const std::vector<int>& numbers)
{
    // The count has to match exactly: `tap 5` fits no branch and ends in the refusal, so point
    // never reads past the list.
    const auto is = [&](std::string_view name, size_t count) {
        return command == name && numbers.size() == count;
    };
    // Takes the index of the x: `drag 10 20 30 40 500` gives the points (10, 20) and (30, 40) and
    // 500 milliseconds.
    const auto point = [&](size_t first) { return POINT{numbers[first], numbers[first + 1]}; };

    if (is("tap", 2))
        m_display.Tap(point(0));
    else if (is("hold", 2))
        m_display.Hold(point(0));
    else if (is("drag", 5))
        m_display.Drag(point(0), point(2), Milliseconds(numbers[4]));
    else if (is("pause", 1))
        m_display.Pause(Milliseconds(numbers[0]));
    else if (is("command", 1))
        PostMessage(ZQCWindowMgr::GetMainWindow(), WM_COMMAND, numbers[0]);
    else if (is("close", 0))
        QueueClose();
    else if (is("rotate", 0))
        RotateScreen();
    else if (is("texts", 0))
        ListTexts();
    else if (is("layers", 0))
        ListLayers();
    else
        return "unknown command or bad arguments";
    return std::nullopt;
}

Driver::Refusal Driver::PressKey(std::string_view name)
{
    const std::optional<int> key = KeyNamed(name);
    if (!key) return "unknown key";

    m_display.Key(*key);
    return std::nullopt;
}

Driver::Refusal Driver::SaveScreen(std::string_view file) const
{
    if (m_display.SavePng(file)) return std::nullopt;
    return "cannot write " + std::string(file);
}

void Driver::ListTexts() const
{
    // Control characters such as line breaks become spaces, so each text stays on one line behind
    // its left, top, width and height.
    for (auto [rect, text] : m_display.Texts()) {
        std::ranges::replace_if(
            text, [](char16_t unit) { return unit < u' '; }, u' ');
        std::cout << rect.left << ' ' << rect.top << ' ' << rect.Width() << ' ' << rect.Height() << ' '
                  << WideToUtf8(text) << '\n';
    }
}
