#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

struct SDL_Keysym;

/// Turns the host's keyboard into the phone's keys and text.
///
/// The keypad's digits, * and # are recognised by what a key types and not by where it is, so that they
/// work with every layout and leave an input method's own use of them alone.
class SdlKeyboard {
public:
    void OnKeyDown(const SDL_Keysym& hostKey, uint32_t time);
    void OnKeyUp(const SDL_Keysym& hostKey, uint32_t time);
    void OnText(std::string_view utf8, uint32_t time);

private:
    void Press(int scancode, int key, bool shift, uint32_t time);

    /// The host's key that is down and may be about to type something.
    std::optional<int> m_typingScancode;

    /// The phone's key that each of the host's holds down.
    std::map<int, int> m_keysDown;
};
