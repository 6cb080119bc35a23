#pragma once

#include "foundation/XmlParser.h"

#include <map>
#include <optional>

/// The attributes of one element. Their names compare exactly.
struct ZQCDocAttrMap {
    /// The depth in the document at which the element started.
    int m_nStamp = 0;
    std::map<std::u16string, std::u16string, std::less<>> m_mapValues;

    std::optional<std::u16string_view> GetAttr(std::u16string_view name) const;
};

ZQCDocAttrMap BuildAttrMap(XmlAttributes attributes);

/// One element that a ZQCDocHandler has collected.
struct ZQCDocElement {
    std::u16string m_strName;
    /// Its own text, percent-decoded. A markup handler adds that of the elements inside it that nothing is
    /// built of, in document order.
    std::u16string m_strText;
    ZQCDocAttrMap m_attrs;

    /// Tag names ignore case.
    bool IsNamed(std::u16string_view name) const;
};
