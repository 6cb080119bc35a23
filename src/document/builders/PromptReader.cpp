#include "document/builders/PromptReader.h"

#include "document/compiled/PageElement.h"

ZQCPagePrompt ReadPagePrompt(const ZQCPageElement& element)
{
    ZQCPagePrompt prompt;
    const std::vector<ZQCPageAttr>& attrs = element.GetAttrs();
    if (!attrs.empty() && attrs.front().GetId() == AttrId::Label) prompt.m_strText = attrs.front().GetText();

    for (const ZQCPageElement& child : element.GetChildren()) {
        if (child.GetId() != ElementId::PKey) continue;
        const ZQCPromptKey key{PromptKeyType{child.GetUnsigned(AttrId::Type)}, child.GetText(AttrId::Label),
                               child.GetText(AttrId::Link)};
        if (key.m_nType == PromptKeyType::Left) prompt.m_Left = key;
        if (key.m_nType == PromptKeyType::Right) prompt.m_Right = key;
    }
    return prompt;
}
