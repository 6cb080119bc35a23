#include "net/XmlDoc.h"

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "net/Destinations.h"

#include <charconv>
#include <sstream>

namespace {

constexpr size_t kMaxAccessPointName = 259;

bool IsDayKey(std::string_view day)
{
    return day.size() == std::string_view("yyyymmdd").size() && std::ranges::all_of(day, IsAsciiDigit);
}

bool HasText(pugi::xml_node element)
{
    return element.first_child().type() == pugi::node_pcdata;
}

/// The digits at the start of an element's text.
uint64_t ReadCount(pugi::xml_node element)
{
    const std::string_view text = WithoutBlanks(element.first_child().value());
    uint64_t count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

void WriteCount(pugi::xml_node element, uint64_t count)
{
    element.text() = std::to_string(count).c_str();
}

std::u16string ReadName(pugi::xml_node entry, const char* xpath)
{
    return Utf8ToWide(entry.select_node(xpath).attribute().value()).substr(0, kMaxAccessPointName);
}

} // namespace

bool ZQCXmlDoc::Load(std::u16string_view path)
{
    m_file = path;
    const Bytes content = GetFileData(path).value_or(Bytes{});
    if (m_document.load_buffer(content.data(), content.size())) return true;
    CreateFlowLog();
    return false;
}

bool ZQCXmlDoc::LoadXml(std::u16string_view text)
{
    return LoadXml(WideToUtf8(text));
}

bool ZQCXmlDoc::LoadXml(std::string_view utf8)
{
    m_file.clear();
    utf8 = utf8.substr(0, utf8.find('\0'));
    if (m_document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8))
        return true;
    m_document.reset();
    return false;
}

bool ZQCXmlDoc::Save(std::u16string_view path) const
{
    if (!m_file.empty()) path = m_file;
    if (path.empty()) return true;

    std::ostringstream text;
    text << "<?xml version='1.0' encoding='utf-8'?>";
    m_document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return ReplaceFile(path, AsBytes(text.str()));
}

std::optional<std::u16string> ZQCXmlDoc::SelectSingleNode(const std::string& xpath) const
{
    try {
        const pugi::xpath_node match = m_document.select_node(xpath.c_str());
        if (!match) return std::nullopt;
        return Utf8ToWide(match.attribute() ? match.attribute().value() : match.node().text().get());
    } catch (const pugi::xpath_exception&) {
        return std::nullopt;
    }
}

void ZQCXmlDoc::CreateFlowLog()
{
    m_document.reset();
    m_document.append_child("flowlog");
}

ZQCTrafficCounts ZQCXmlDoc::ReadDay(std::string_view day) const
{
    ZQCTrafficCounts counts;
    if (IsDayKey(day)) AddNodeCounts(FindDay(day), counts);
    return counts;
}

ZQCTrafficCounts ZQCXmlDoc::ReadRange(std::string_view from, std::string_view to) const
{
    std::string xpath = "flowlog/date";
    if (IsDayKey(from)) xpath += Format("[@value >= %s]", from);
    if (IsDayKey(to)) xpath += Format("[@value <= %s]", to);

    ZQCTrafficCounts sum;
    for (const pugi::xpath_node& date : m_document.select_nodes(xpath.c_str()))
        AddNodeCounts(date.node(), sum);
    return sum;
}

bool ZQCXmlDoc::AddDay(std::string_view day, ZQCTrafficCounts counts)
{
    if (!IsDayKey(day)) return false;

    pugi::xml_node date = FindDay(day);
    if (!date) {
        date = m_document.document_element().append_child("date");
        date.append_attribute("value") = std::string(day).c_str();
        WriteCount(date.append_child("sent"), 0);
        WriteCount(date.append_child("recv"), 0);
    }

    const pugi::xml_node sent = date.first_child();
    const pugi::xml_node received = sent.next_sibling();
    if (!HasText(sent) || !HasText(received)) return false;
    WriteCount(sent, ReadCount(sent) + counts.sent);
    WriteCount(received, ReadCount(received) + counts.received);
    return true;
}

pugi::xml_node ZQCXmlDoc::FindDay(std::string_view day) const
{
    return m_document.select_node(Format("flowlog/date[@value='%s']", day).c_str()).node();
}

/// The counts are known by their places, not by their names.
void ZQCXmlDoc::AddNodeCounts(pugi::xml_node date, ZQCTrafficCounts& sum)
{
    if (std::distance(date.begin(), date.end()) != 2) return;
    sum.sent += ReadCount(date.first_child());
    sum.received += ReadCount(date.last_child());
}

std::optional<ZQCAccessPoint> ZQCXmlDoc::QueryApn(const GUID& destination) const
{
    const std::string xpath =
        Format(R"(wap-provisioningdoc/characteristic/characteristic/parm[@name="DestId" and @value="%s"])",
               StringFromGUID2(destination));

    for (const pugi::xpath_node& match : m_document.select_nodes(xpath.c_str())) {
        const pugi::xml_node entry = match.parent();
        const pugi::xml_attribute enabled = entry.select_node(R"(parm[@name="Enabled"]/@value)").attribute();
        const std::string_view value = enabled.value();
        if (!enabled || (!value.empty() && ParseInt(value) == 0)) continue;

        constexpr const char* kAccessPointName =
            R"(characteristic[@type="DevSpecificCellular"]/parm[@name="GPRSInfoAccessPointName"]//@value)";
        return ZQCAccessPoint{ReadName(entry, "@type"), ReadName(entry, kAccessPointName)};
    }
    return std::nullopt;
}
