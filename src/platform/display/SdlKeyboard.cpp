/*
 * Sorts the host's key events into phone keys and typed text. SDL reports a key press before the
 * text that it types, so OnKeyDown notes the scancode and OnText decides what the key was. Press
 * and OnKeyUp share m_keysDown, which lets a release match the phone key that went down, whatever
 * the host key would type by then.
 */
#include "platform/display/SdlKeyboard.h"

#include "platform/kernel/CodePage.h"
#include "platform/window/Caret.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"

#include <SDL.h>

namespace {

std::optional<int> PhoneKeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: return VK_TBACK;
    case SDLK_F1: return VK_F1;
    case SDLK_F2: return VK_F2;
    case SDLK_F8: return VK_F8;
    case SDLK_F9: return VK_F9;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAGEUP: return VK_VOLUME_UP;
    case SDLK_PAGEDOWN: return VK_VOLUME_DOWN;
    default: return std::nullopt;
    }
}

std::optional<int> KeypadKeyOf(std::string_view typed)
{
    if (typed == "*") return VK_F8;
    if (typed == "#") return VK_F9;
    // A digit's key code is its character code.
    if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') return typed[0];
    return std::nullopt;
}

} // namespace

void SdlKeyboard::OnKeyDown(const SDL_Keysym& hostKey, uint32_t time)
{
    m_typingScancode.reset();
    // Ctrl with a letter becomes a control character: C gives 3 and V gives 22.
    if (const std::optional<int> key = PhoneKeyOf(hostKey.sym))
        Press(hostKey.scancode, *key, (hostKey.mod & KMOD_SHIFT) != 0, time);
    else if ((hostKey.mod & KMOD_CTRL) != 0 && hostKey.sym >= SDLK_a && hostKey.sym <= SDLK_z)
        QueueText(std::u16string(1, static_cast<char16_t>(hostKey.sym - SDLK_a + 1)));
    else
        m_typingScancode = hostKey.scancode;
}

void SdlKeyboard::OnKeyUp(const SDL_Keysym& hostKey, uint32_t time)
{
    if (m_typingScancode == hostKey.scancode) m_typingScancode.reset();
    // A host key that only typed text has no entry, and so queues no release.
    if (const auto pressed = m_keysDown.extract(hostKey.scancode)) QueueKeyUp(pressed.mapped(), time);
}

void SdlKeyboard::OnText(std::string_view utf8, uint32_t time)
{
    const std::optional<int> key = KeypadKeyOf(utf8);
    // Digits, * and # are keys only while no caret exists; with one they are text. Text that
    // arrives with no key noted is passed on as text too.
    if (key && m_typingScancode && !GetCaretPos())
        Press(*m_typingScancode, *key, false, time);
    else
        QueueText(Utf8ToWide(utf8));
}

void SdlKeyboard::Press(int scancode, int key, bool shift, uint32_t time)
{
    // A repeating key types something else once Shift is pressed or let go.
    int& held = m_keysDown.try_emplace(scancode, key).first->second;
    // On a US layout, holding 8 and then pressing Shift makes the repeats type *, so the 8 is
    // released before VK_F8 goes down. A plain repeat queues another key down only.
    if (held != key) QueueKeyUp(held, time);

    held = key;
    QueueKeyDown(key, shift, time);
}
