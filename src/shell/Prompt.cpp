#include "shell/Prompt.h"

#include "platform/window/Message.h"
#include "shell/PromptDlg.h"
#include "shell/WindowMgr.h"

namespace {

void Push(const PromptRequest& request)
{
    ZQCWindowMgr& manager = ZQCWindowMgr::GetInstance();
    if (manager.PushView(std::make_unique<ZQCPromptDlg>(request)) < 0) request.outcome->Close();
}

PromptAnswer Show(PromptRequest request)
{
    request.parentLife = LiveRegistry::Get().Find(request.parent);
    PromptOutcome& outcome = *request.outcome;

    if (IsUiThread()) {
        Push(request);
        if (request.options.modal) RunModalLoop([&] { return outcome.IsClosed(); });
    } else if (ZQCWindowMgr::PostTask([request] { Push(request); }) && request.options.modal) {
        outcome.Wait();
    }
    return request.options.modal ? outcome.answer.load() : PromptAnswer::None;
}

} // namespace

PromptAnswer ShowPrompt(ZQCPage* parent, std::u16string_view text, PromptStyle style, PromptOptions options)
{
    return Show({.text = std::u16string(text), .style = style, .options = std::move(options), .parent = parent});
}

PromptAnswer ShowPrompt(ZQCPage* parent, const ZQCPagePrompt& record)
{
    return Show({.text = record.m_strText,
                 .style = PromptStyle::PageKeys,
                 .options = {.modal = true},
                 .parent = parent,
                 .record = record});
}

void ShowPromptForWindow(HWND owner, std::u16string_view storedText, std::u16string_view text, PromptStyle style)
{
    Show({.text = std::u16string(text), .style = style, .ownerWindow = owner, .storedText = std::u16string(storedText)});
}
