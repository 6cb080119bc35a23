/*
 * Copies an element's attributes into a map, looks them up and compares tag names.
 */
#include "document/DocElement.h"

#include "platform/kernel/Ascii.h"

std::optional<std::u16string_view> ZQCDocAttrMap::GetAttr(std::u16string_view name) const
{
    const auto found = m_mapValues.find(name);
    if (found == m_mapValues.end()) return std::nullopt;
    return found->second;
}

ZQCDocAttrMap BuildAttrMap(XmlAttributes attributes)
{
    ZQCDocAttrMap map;
    // A name given twice keeps its last value. StartElement fills in the stamp afterwards.
    for (const auto& [name, value] : attributes)
        map.m_mapValues[std::u16string(name)] = value;
    return map;
}

bool ZQCDocElement::IsNamed(std::u16string_view name) const
{
    return EqualsNoCase(m_strName, name);
}
