/*
 * Collects an element of interest and its descendants as a flat list of records, then lets a
 * builder walk them. StartElement opens a collection and appends to it, while EndElement only
 * steps back a level, so the records last until Reset. FindFirst sets the cursor from which
 * FindNext and HasNext go on. Nesting is read from each record's stamp, compared with the present
 * document or build depth.
 */
#include "document/DocHandler.h"

#include "foundation/Url.h"
#include "platform/kernel/Ascii.h"

namespace {

struct Tag {
    std::u16string_view name;
    DocElementKind kind;
    // When false, the tag opens no collection but is still recorded inside an open one.
    bool startsCollection = true;
};

constexpr Tag kTags[] = {
    {u"a", DocElementKind::Link},
    {u"br", DocElementKind::Break},
    {u"p", DocElementKind::Paragraph, false},
    {u"img", DocElementKind::Image},
    {u"b", DocElementKind::Bold},
    {u"select", DocElementKind::Select},
    {u"option", DocElementKind::Option},
    {u"timer", DocElementKind::Timer},
    {u"onevent", DocElementKind::OnEvent},
    {u"anchor", DocElementKind::Anchor},
    {u"input", DocElementKind::Input},
    {u"widget", DocElementKind::Widget, false},
};

const Tag* FindTag(std::u16string_view name)
{
    const Tag* tag =
        std::ranges::find_if(kTags, [&](const Tag& known) { return EqualsNoCase(known.name, name); });
    return tag == std::end(kTags) ? nullptr : tag;
}

} // namespace

void ZQCDocHandler::Reset()
{
    m_nKind = DocElementKind::None;
    m_vecRecords.clear();
    m_nLevel = -1;
    m_nCursor = -1;
    m_nBuildDepth = 0;
}

void ZQCDocHandler::StartElement(std::u16string_view name, XmlAttributes attributes)
{
    // Only the first element is checked against the table. Once a collection is open, unknown tags
    // are recorded as well.
    if (m_nKind == DocElementKind::None) {
        const Tag* tag = FindTag(name);
        if (!tag || !tag->startsCollection) return;
        m_nKind = tag->kind;
    }
    ZQCDocElement record{std::u16string(name), {}, BuildAttrMap(attributes)};
    record.m_attrs.m_nStamp = m_nDocDepth;
    ++m_nLevel;
    AddRecord(std::move(record));
}

void ZQCDocHandler::EndElement()
{
    if (m_nLevel >= 0) --m_nLevel;
}

bool ZQCDocHandler::CharacterData(std::u16string_view text)
{
    if (text.empty() || m_nLevel < 0) return false;
    AddText(UrlDecodeW(text));
    return true;
}

bool ZQCDocHandler::IsInElement(std::u16string_view name) const
{
    if (m_nKind == DocElementKind::None) return false;
    const Tag* tag = FindTag(name);
    return tag && tag->kind == m_nKind;
}

std::u16string ZQCDocHandler::GetElementText(std::u16string_view name) const
{
    for (const ZQCDocElement& record : m_vecRecords)
        if (record.IsNamed(name)) return record.m_strText;
    return {};
}

const ZQCDocAttrMap* ZQCDocHandler::FindFirst(std::u16string_view name)
{
    // After a failed search the cursor stands before the first record, so FindNext would look at
    // record 0.
    m_nCursor = -1;
    for (int position = 0; const ZQCDocElement* record = GetRecordAt(position); ++position) {
        if (!record->IsNamed(name)) continue;
        // An element that started at depth 3 is stamped 3, and the depth is 3 again when it ends.
        // Only the first record of the name is judged; later ones are not tried.
        if (record->m_attrs.m_nStamp != m_nDocDepth) return nullptr;
        m_nCursor = position;
        return &record->m_attrs;
    }
    return nullptr;
}

const ZQCDocElement* ZQCDocHandler::FindNext()
{
    const ZQCDocElement* record = GetRecordAt(m_nCursor + 1);
    // To walk the direct children of an element stamped 3, the build depth must be 4. On a
    // mismatch the cursor stays where it is, so the walk can resume at another depth.
    if (!record || record->m_attrs.m_nStamp != m_nBuildDepth) return nullptr;
    ++m_nCursor;
    return record;
}

bool ZQCDocHandler::HasNext() const
{
    const ZQCDocElement* record = GetRecordAt(m_nCursor + 1);
    return record && record->m_attrs.m_nStamp > m_nDocDepth;
}

void ZQCDocHandler::AddRecord(ZQCDocElement record)
{
    m_vecRecords.push_back(std::move(record));
}

void ZQCDocHandler::AddText(std::u16string_view text)
{
    m_vecRecords[m_nLevel].m_strText += text;
}

const ZQCDocElement* ZQCDocHandler::GetRecordAt(int position) const
{
    return position < Count(m_vecRecords) ? &m_vecRecords[position] : nullptr;
}
