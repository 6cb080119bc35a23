#pragma once

#include "document/compiled/PageIds.h"

#include <string>

class ByteWriter;

/// An attribute of a compiled page's element. Its id decides whether it is a number or a text.
class ZQCPageAttr {
public:
    /// Keeps as many low bytes as the id has room for.
    ZQCPageAttr(AttrId id, int number);
    ZQCPageAttr(AttrId id, std::u16string text) : m_wId(id), m_text(std::move(text)) {}

    AttrId GetId() const { return m_wId; }
    /// Both are 0 for a text. They differ for numbers of one and two bytes.
    int GetInt() const;
    int GetUnsigned() const { return m_number; }
    /// Empty for a number.
    const std::u16string& GetText() const { return m_text; }

    void Write(ByteWriter& out) const;

private:
    AttrId m_wId;
    int m_number = 0;
    std::u16string m_text;
};
