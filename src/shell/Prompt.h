#pragma once

// Messages and questions for the user. Each is a page pushed on the current browser window.
//
// The asking page, while it lives, gets the answer as WM_PROMPT_RESULT (PromptAnswer, cookie) once the
// prompt is gone. Any thread may call these.

#include "platform/Types.h"

class ZQCPage;
struct ZQCPagePrompt;

/// Which soft keys a prompt has.
enum class PromptStyle {
    Ok = 0,
    OkCancel = 1,
    YesNo = 4,
    Error = 16,          ///< Has the key of Ok.
    PageKeys = 0x100000, ///< Has those of a ZQCPagePrompt.
    Cancel = 0x100001,
};

enum class PromptAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7, LeftKey = 20, RightKey = 21 };

/// The answer in WM_PROMPT_RESULT's wParam.
constexpr PromptAnswer ToPromptAnswer(WPARAM wParam)
{
    return static_cast<PromptAnswer>(wParam);
}

struct PromptOptions {
    std::u16string title{}; ///< "提示信息" when empty.
    LPARAM cookie = 0;
    /// Wait for the answer. On the UI thread a message loop runs meanwhile, in which anything may happen.
    bool modal = false;
    /// Back takes the prompt away unanswered, where it otherwise answers as the right key does: for a
    /// question whose right key would throw away what the user has not kept.
    bool backWithdraws = false;
};

/// `text` is broken into paragraphs at line feeds and, after the last of them, at "\n" written out.
///
/// A modal prompt returns its answer: None when it was removed unanswered, the program is quitting or the
/// calling thread was stopped. Any other returns None at once.
PromptAnswer ShowPrompt(ZQCPage* parent, std::u16string_view text, PromptStyle style = PromptStyle::Ok,
                        PromptOptions options = {});

/// Tells the user that what they changed could not be kept, once the current message is handled and over
/// whatever is shown then. Safe while pages are being removed; a program that is quitting shows nothing.
void ShowSaveFailed();

/// Modal. In place of a cookie the parent gets the chosen key's `const ZQCPromptKey*`, out of the prompt's
/// own copy of the record.
PromptAnswer ShowPrompt(ZQCPage* parent, const ZQCPagePrompt& record);

/// Never modal. The window is sent WM_PROMPT_RESULT (PromptAnswer, the stored text).
void ShowPromptForWindow(HWND owner, std::u16string_view storedText, std::u16string_view text,
                         PromptStyle style);
