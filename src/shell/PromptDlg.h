#pragma once

#include "platform/kernel/Event.h"
#include "shell/LiveRegistry.h"
#include "shell/PagePrompt.h"
#include "shell/Prompt.h"
#include "ui/Page.h"

class MemoryDC;
class ZQCTextHolder;

/// How a prompt ended, for whoever waits for it.
class PromptOutcome {
public:
    void Close() { m_closed.Set(); }
    bool IsClosed() { return m_closed.Wait(Milliseconds{0}) == WaitResult::Signalled; }
    /// For a worker; ends early when that is stopped.
    void Wait() { m_closed.Wait(); }

    std::atomic<PromptAnswer> answer = PromptAnswer::None;

private:
    Event m_closed{Event::Mode::Latch};
};

/// What a prompt asks, and where the answer goes.
struct PromptRequest {
    std::u16string text;
    PromptStyle style = PromptStyle::Ok;
    PromptOptions options{};
    ZQCPage* parent = nullptr;
    LiveRef parentLife{}; ///< Tells whether `parent` is still the page that asked.
    std::optional<ZQCPagePrompt> record{};
    HWND ownerWindow = nullptr; ///< Is answered when there is no live parent.
    std::u16string storedText{};
    std::shared_ptr<PromptOutcome> outcome = std::make_shared<PromptOutcome>();
};

/// The page behind ShowPrompt: a box of text and one or two soft keys, over the darkened view beneath.
/// It removes itself with the first answer.
class ZQCPromptDlg final : public ZQCPage {
public:
    explicit ZQCPromptDlg(PromptRequest request);
    ~ZQCPromptDlg() override;

    void OnRemoved() override;
    void Paint(HDC hdc) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCreate() override;
    void SetText(std::u16string_view text);
    void SetKeys();
    void FitScreen();
    void Answer(PromptAnswer answer);
    void Withdraw();
    std::optional<PromptAnswer> GetBackAnswer() const;
    LPARAM GetResultParam(PromptAnswer answer) const;
    void DimBackground();
    std::vector<std::u16string_view> WrapText(HDC hdc);
    RECT GetBox(int textHeight) const;
    void PaintMessage(HDC hdc);

    const PromptRequest m_request;
    std::vector<std::unique_ptr<ZQCTextHolder>> m_paragraphs;
    std::unique_ptr<MemoryDC> m_background; ///< Null when it must be made anew.
};
