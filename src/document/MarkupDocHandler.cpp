#include "document/MarkupDocHandler.h"

namespace {

/// The elements that the builders make something of, or read, inside a collected one.
constexpr std::u16string_view kBuiltTags[] = {u"a",      u"b",       u"br",       u"img", u"input",
                                              u"select", u"option",  u"anchor",   u"go",  u"prev",
                                              u"timer",  u"onevent", u"postfield"};

} // namespace

bool ZQCMarkupDocHandler::IsBuilt(const ZQCDocElement& record)
{
    return std::ranges::any_of(kBuiltTags, [&](std::u16string_view tag) { return record.IsNamed(tag); });
}

void ZQCMarkupDocHandler::Reset()
{
    ZQCDocHandler::Reset();
    m_levels.clear();
}

std::u16string ZQCMarkupDocHandler::GetElementText(std::u16string_view name) const
{
    for (int level = Count(m_levels) - 1; level >= 0; --level)
        for (const ZQCDocElement& record : m_levels[level])
            if (record.IsNamed(name)) return record.m_strText;
    return {};
}

const ZQCDocElement* ZQCMarkupDocHandler::FindAtDepth(const ZQCDocElement* record) const
{
    const auto siblings = GetRecordsOf(m_nBuildDepth - m_nDocDepth);
    if (siblings.empty()) return nullptr;
    if (!record) return &siblings.front();

    constexpr std::less<> isBefore;
    const bool hasSuccessor = !isBefore(record, &siblings.front()) && isBefore(record, &siblings.back());
    return hasSuccessor ? record + 1 : nullptr;
}

const ZQCDocElement* ZQCMarkupDocHandler::NextChild(int& counter) const
{
    const auto children = GetRecordsOf(GetLevel() + 1);
    if (counter < 0 || counter >= Count(children)) return nullptr;
    return &children[counter++];
}

const ZQCDocElement& ZQCMarkupDocHandler::GetChild(int level, const ZQCDocPart& part) const
{
    return m_levels[level + 1][part.child];
}

void ZQCMarkupDocHandler::AddRecord(ZQCDocElement record)
{
    const int level = GetLevel();
    if (level == Count(m_levels)) m_levels.emplace_back();
    if (level > 0) m_levels[level - 1].back().m_parts.push_back({.child = Count(m_levels[level])});
    m_levels[level].push_back(std::move(record));
}

/// The text of an element that nothing is built of, such as italics, is also that of the element around it.
void ZQCMarkupDocHandler::AddText(std::u16string_view text)
{
    int level = GetLevel();
    std::vector<ZQCDocPart>& parts = m_levels[level].back().m_parts;
    if (parts.empty() || parts.back().child >= 0) parts.emplace_back();
    parts.back().text += text;

    while (level > 0 && !IsBuilt(m_levels[level].back()))
        --level;
    m_levels[level].back().m_strText += text;
}

const ZQCDocElement* ZQCMarkupDocHandler::GetRecordAt(int position) const
{
    const auto records = GetRecordsOf(position);
    return records.empty() ? nullptr : &records.front();
}

std::span<const ZQCDocElement> ZQCMarkupDocHandler::GetRecordsOf(int level) const
{
    if (level < 0 || level >= Count(m_levels)) return {};
    return m_levels[level];
}
