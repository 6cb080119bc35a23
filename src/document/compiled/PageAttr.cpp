#include "document/compiled/PageAttr.h"

#include "foundation/ByteWriter.h"
#include "platform/kernel/CodePage.h"

ZQCPageAttr::ZQCPageAttr(AttrId id, int number) : m_wId(id)
{
    if (IsTextAttr(id)) return;
    switch (GetNumberSize(id)) {
    case 1: m_number = static_cast<uint8_t>(number); break;
    case 2: m_number = static_cast<uint16_t>(number); break;
    default: m_number = number; break;
    }
}

int ZQCPageAttr::GetInt() const
{
    switch (GetNumberSize(m_wId)) {
    case 1: return static_cast<int8_t>(m_number);
    case 2: return static_cast<int16_t>(m_number);
    default: return m_number;
    }
}

void ZQCPageAttr::Write(ByteWriter& out) const
{
    out.U16(static_cast<uint16_t>(m_wId));
    if (IsTextAttr(m_wId)) {
        const std::string text = WideToUtf8(m_text);
        out.U16(static_cast<uint16_t>(text.size()));
        out.Text(text);
        return;
    }
    switch (GetNumberSize(m_wId)) {
    case 1: out.U8(static_cast<uint8_t>(m_number)); break;
    case 2: out.U16(static_cast<uint16_t>(m_number)); break;
    default: out.I32(m_number); break;
    }
}
