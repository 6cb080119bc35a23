#include "ui/TextHolder.h"

#include "platform/gdi/Text.h"

void ZQCTextHolder::SetText(std::u16string_view text)
{
    Clear();
    m_text = text;
}

void ZQCTextHolder::WrapTextLines(HDC hdc, int width)
{
    Clear();
    std::u16string_view rest = m_text;
    while (const int count = GetTextExtentExPoint(hdc, rest, width)) {
        m_vecLines.push_back(rest.substr(0, count));
        rest.remove_prefix(count);
    }
}
