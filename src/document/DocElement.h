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

/// A part of what stands inside an element: a text, or an element directly inside it.
struct ZQCDocPart {
    std::u16string text;
    int child = -1; ///< The element's index on the level below, or -1 for a text.
};

/// One element that a ZQCDocHandler has collected.
struct ZQCDocElement {
    std::u16string m_strName;
    /// Its own text, percent-decoded. A markup handler adds that of the elements inside it that nothing is
    /// built of, in document order.
    std::u16string m_strText;
    ZQCDocAttrMap m_attrs;
    /// Its texts and the elements inside it, in the order of the source. Kept by a markup handler only.
    std::vector<ZQCDocPart> m_parts;

    /// Tag names ignore case.
    bool IsNamed(std::u16string_view name) const;
};
