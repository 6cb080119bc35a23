#pragma once

#include "platform/display/Display.h"
#include "platform/display/SdlKeyboard.h"

struct SDL_Cursor;
struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

/// The phone's screen as a window of the host, with the mouse for a pen.
class SdlDisplay final : public Display {
public:
    SdlDisplay();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    /// Why there is no window, as one line for the user. The display cannot be used then.
    const std::optional<std::string>& GetError() const { return m_error; }

    void Present(const Bitmap& screen) override;
    void PollInput() override;
    void Wait(std::optional<Milliseconds> timeout) override;
    void Wake() override;
    std::u16string GetClipboardText() override;
    void SetClipboardText(std::u16string_view text) override;
    void SetTextInputRect(const RECT& rect) override;
    void ShowBusy(bool busy) override;
    void Raise() override;

private:
    std::optional<std::string> Open();
    void ShowScreen();
    void OnEvent(const SDL_Event& event);
    void OnWindowEvent(const SDL_WindowEvent& event);

    std::optional<std::string> m_error;
    SDL_Window* m_window = nullptr;
    SDL_Cursor* m_busyCursor = nullptr;
    const Bitmap* m_screen = nullptr;
    SIZE m_size;
    SdlKeyboard m_keyboard;

    /// A burst of posts costs one event of the host's.
    std::atomic<bool> m_isWakePending = false;
};
