/*
 * Turns a call from any thread into a prompt page on the view stack. The UI thread pushes the page
 * at once, while another thread posts the push as a task. Copies of the request share one
 * PromptOutcome, and through it a modal caller learns the answer.
 */
#include "shell/Prompt.h"

#include "platform/window/Message.h"
#include "shell/PromptDlg.h"
#include "shell/WindowMgr.h"
#include "ui/LayoutLock.h"

namespace {

void Push(const PromptRequest& request)
{
    const LayoutLock lock;
    // Without a page nobody else would close the outcome, and a modal caller would wait for ever.
    if (ZQCWindowMgr::GetInstance().PushView(std::make_unique<ZQCPromptDlg>(request)) < 0)
        request.outcome->Close();
}

PromptAnswer AwaitAnswer(PromptOutcome& outcome)
{
    // A worker that waited with the layout lock held would keep Push, on the UI thread, from
    // taking it.
    const LayoutUnlock unlock;
    if (IsUiThread())
        RunModalLoop([&] { return outcome.IsClosed(); });
    else
        outcome.Wait();
    return outcome.answer;
}

PromptAnswer Show(PromptRequest request)
{
    // Looked up before the request is posted, since the parent may be gone by the time Push runs.
    request.parentLife = LiveRegistry::Get().Find(request.parent);
    if (IsUiThread())
        Push(request);
    else if (!ZQCWindowMgr::PostTask([request] { Push(request); }))
        return PromptAnswer::None;
    return request.options.modal ? AwaitAnswer(*request.outcome) : PromptAnswer::None;
}

} // namespace

PromptAnswer ShowPrompt(ZQCPage* parent, std::u16string_view text, PromptStyle style, PromptOptions options)
{
    return Show(
        {.text = std::u16string(text), .style = style, .options = std::move(options), .parent = parent});
}

PromptAnswer ShowPrompt(ZQCPage* parent, const ZQCPagePrompt& record)
{
    return Show({.text = record.m_strText,
                 .style = PromptStyle::PageKeys,
                 .options = {.modal = true},
                 .parent = parent,
                 .record = record});
}

void ShowPromptForWindow(HWND owner, std::u16string_view storedText, std::u16string_view text,
                         PromptStyle style)
{
    Show({.text = std::u16string(text),
          .style = style,
          .ownerWindow = owner,
          .storedText = std::u16string(storedText)});
}

void ShowSaveFailed()
{
    ZQCWindowMgr::PostTask([] { ShowPrompt(nullptr, u"保存失败。"); });
}
