#include "shell/ExitPrompt.h"

#include "foundation/Format.h"
#include "foundation/Text.h"
#include "net/Traffic.h"
#include "shell/Prompt.h"

void ShowExitPrompt(ZQCPage& page, LPARAM cookie)
{
    const std::u16string question = Format(u"累计发送:%s,接收:%s\n是否退出？", FormatByteSize(g_ullSentBytes),
                                           FormatByteSize(g_ullRecvBytes));
    ShowPrompt(&page, question, PromptStyle::YesNo, {.cookie = cookie});
}
