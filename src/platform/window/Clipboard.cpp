/*
 * Passes text to and from the display's clipboard; without a display, reading gives an empty text
 * and writing does nothing.
 */
#include "platform/window/Clipboard.h"

#include "platform/display/Display.h"
#include "platform/window/core/Desktop.h"

std::u16string GetClipboardText()
{
    Display* display = Desktop::Get().GetDisplay();
    return display ? display->GetClipboardText() : u"";
}

void SetClipboardText(std::u16string_view text)
{
    if (Display* display = Desktop::Get().GetDisplay()) display->SetClipboardText(text);
}
