#pragma once

#include "platform/display/MemoryDisplay.h"
#include "platform/kernel/LineInput.h"

/// Works a display in memory by the commands on the standard input, from within the program's own
/// message loops, and answers on the standard output.
class Driver {
public:
    Driver();
    /// Answers the command that ended the program, if one did.
    ~Driver();

private:
    /// What is wrong with a command; nothing when it is under way.
    using Refusal = std::optional<std::string>;

    void AwaitCommand();
    void OnInput();
    void CloseAtEnd();
    void Answer(const std::string& failure);

    Refusal Start(std::string_view command, std::string_view argument);
    Refusal StartWithText(std::string_view command, std::string_view text);
    Refusal StartWithNumbers(std::string_view command, const std::vector<int>& numbers);
    Refusal PressKey(std::string_view name);
    Refusal SaveScreen(std::string_view file) const;
    void ListTexts() const;

    MemoryDisplay m_display;
    LineInput m_input;
    bool m_owesAnswer = false;
};
