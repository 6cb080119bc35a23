#include "foundation/IniFile.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "platform/kernel/CodePage.h"

std::u16string g_strIniFile = u"\\user.ini";

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr char16_t kByteOrderMark = u'\uFEFF';

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

/// A text editor may have saved the file in UTF-8: with its mark, or as bytes that are valid UTF-8 and hold
/// no NUL, which every line end of UTF-16 does.
std::optional<std::u16string> ReadAsUtf8(std::string_view bytes)
{
    const bool hasMark = bytes.starts_with(kUtf8Mark);
    if (hasMark)
        bytes.remove_prefix(kUtf8Mark.size());
    else if (bytes.empty() || bytes.find('\0') != bytes.npos || !IsUtf8(bytes))
        return std::nullopt;

    const std::u16string text = Utf8ToWide(bytes);

    // Such an editor may also end lines as its own system does.
    std::u16string withLineEnds;
    for (const char16_t unit : text) {
        if (unit == u'\n' && !withLineEnds.ends_with(u'\r')) withLineEnds += u'\r';
        withLineEnds += unit;
    }
    return withLineEnds;
}

/// The current file's text, in which every line has its end, less the byte-order mark with which an
/// editor may have saved it. Nothing for a file that exists but cannot be read.
std::optional<std::u16string> LoadText()
{
    if (!FileExists(g_strIniFile)) return std::u16string();
    const std::optional<Bytes> data = GetFileData(g_strIniFile);
    if (!data) return std::nullopt;

    std::u16string text;
    if (std::optional<std::u16string> utf8 = ReadAsUtf8(AsText(*data))) {
        text = std::move(*utf8);
    } else {
        text = ByteReader(*data).Utf16(data->size() / sizeof(char16_t));
        text.resize(std::min(text.find(u'\0'), text.size()));
        if (text.starts_with(kByteOrderMark)) text.erase(0, 1);
    }
    if (!text.empty() && !text.ends_with(kLineEnd)) text += kLineEnd;
    return text;
}

std::u16string HeaderOf(std::u16string_view section)
{
    return Format(u"[%s]\r\n", section);
}

/// Where the section's first entry starts. The header must begin its line: the same text at the end of a
/// value, such as a skin named "[OP_NET]", would otherwise take the entries below it into that section.
std::optional<size_t> FindBody(std::u16string_view text, std::u16string_view section)
{
    const std::u16string header = HeaderOf(section);
    for (size_t position = text.find(header); position != text.npos;
         position = text.find(header, position + 1)) {
        if (position == 0 || text.substr(0, position).ends_with(kLineEnd)) return position + header.size();
    }
    return std::nullopt;
}

struct Range {
    size_t start;
    size_t length;
};

std::optional<Range> FindValue(std::u16string_view text, size_t body, std::u16string_view key)
{
    const std::u16string label = Format(u"%s=", key);
    for (size_t start = body; start < text.size() && text[start] != u'[';) {
        const std::u16string_view line = text.substr(start, text.find(kLineEnd, start) - start);
        if (const size_t found = line.find(label); found != line.npos)
            return Range{start + found + label.size(), line.size() - found - label.size()};
        start += line.size() + kLineEnd.size();
    }
    return std::nullopt;
}

bool IsWritable(const IniEntry& entry)
{
    // A line end in a value, such as a skin's name, would bring entries of its own.
    return !entry.section.empty() && !entry.key.empty() && !entry.value.empty() &&
           entry.value.find(kLineEnd) == std::u16string::npos;
}

void SetEntry(std::u16string& text, const IniEntry& entry)
{
    const std::u16string line = Format(u"%s=%s\r\n", entry.key, entry.value);
    if (const std::optional<size_t> body = FindBody(text, entry.section); !body)
        text += HeaderOf(entry.section) + line;
    else if (const std::optional<Range> old = FindValue(text, *body, entry.key))
        text.replace(old->start, old->length, entry.value);
    else
        text.insert(*body, line);
}

} // namespace

void SelectIniFile(std::u16string_view name)
{
    SetIniFilePath(GetDataPath(name));
}

void SetIniFilePath(std::u16string_view path)
{
    g_strIniFile = path;
}

std::u16string ReadIniValue(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue)
{
    if (section.empty() || key.empty()) return std::u16string(defaultValue);
    const std::u16string text = LoadText().value_or(u"");
    const std::optional<size_t> body = FindBody(text, section);
    const std::optional<Range> value = body ? FindValue(text, *body, key) : std::nullopt;
    return value ? text.substr(value->start, value->length) : std::u16string(defaultValue);
}

bool WriteIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    return WriteIniValues({{section, key, std::u16string(value)}});
}

bool WriteIniValues(const std::vector<IniEntry>& entries)
{
    std::optional<std::u16string> text = LoadText();
    if (!text || !std::ranges::all_of(entries, IsWritable)) return false;
    for (const IniEntry& entry : entries)
        SetEntry(*text, entry);

    ByteWriter writer;
    writer.Utf16(*text);
    return ReplaceFile(g_strIniFile, writer.View());
}
