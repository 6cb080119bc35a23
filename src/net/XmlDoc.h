#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

struct GUID;
struct ZQCAccessPoint;

struct ZQCTrafficCounts {
    uint64_t sent = 0;
    uint64_t received = 0;

    bool operator==(const ZQCTrafficCounts&) const = default;
};

/// An XML document with XPath selection, and the layouts of the traffic log and of the access-point answer.
class ZQCXmlDoc {
public:
    /// A file that is missing or not well-formed gives an empty traffic log, and false.
    bool Load(std::u16string_view path);
    /// False when the text is not well-formed.
    bool LoadXml(std::u16string_view text);
    /// The same for UTF-8, as files hold it. The text ends at its first NUL, as a string does.
    bool LoadXml(std::string_view utf8);
    /// Writes to the file that was loaded or, for a document loaded from text, to `path` if there is one.
    bool Save(std::u16string_view path = {}) const;

    /// The value of the first attribute, or the text of the first element, that matches.
    std::optional<std::u16string> SelectSingleNode(const std::string& xpath) const;

    // The traffic log. A day is named by eight digits, "20100322".

    /// Zeros for a day that is not there.
    ZQCTrafficCounts ReadDay(std::string_view day) const;
    /// Both days count. One that is not a day leaves that end open.
    ZQCTrafficCounts ReadRange(std::string_view from, std::string_view to) const;
    bool AddDay(std::string_view day, ZQCTrafficCounts counts);

    /// The first enabled entry that leads to the destination.
    std::optional<ZQCAccessPoint> QueryApn(const GUID& destination) const;

private:
    void CreateFlowLog();
    pugi::xml_node FindDay(std::string_view day) const;
    static void AddNodeCounts(pugi::xml_node date, ZQCTrafficCounts& sum);

    pugi::xml_document m_document;
    std::u16string m_file;
};
