#include "foundation/IniFile.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/files/StoreWriter.h"
#include "platform/kernel/CodePage.h"

std::u16string g_strIniFile = u"\\user.ini";

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr char16_t kByteOrderMark = u'\uFEFF';

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

/// An editor that saves in an encoding of its own may also end lines as its own system does.
std::u16string WithLineEnds(std::u16string_view text)
{
    std::u16string withLineEnds;
    for (const char16_t unit : text) {
        if (unit == u'\n' && !withLineEnds.ends_with(u'\r')) withLineEnds += u'\r';
        withLineEnds += unit;
    }
    return withLineEnds;
}

/// A text editor may have saved the file in UTF-8: with its mark, or as bytes that are valid UTF-8 and hold
/// no NUL, which every line end of UTF-16 does.
std::optional<std::u16string> ReadAsUtf8(std::string_view bytes)
{
    const bool hasMark = bytes.starts_with(kUtf8Mark);
    if (hasMark)
        bytes.remove_prefix(kUtf8Mark.size());
    else if (bytes.empty() || bytes.find('\0') != bytes.npos || !IsUtf8(bytes))
        return std::nullopt;
    return WithLineEnds(Utf8ToWide(bytes));
}

/// Or in the code page, as an editor of the phone's own language does: bytes without a NUL that are not
/// UTF-8. Nothing when they are no text of the code page.
std::optional<std::u16string> ReadAsCodePage(std::string_view bytes)
{
    constexpr char16_t kInvalid = u'\uFFFD';
    const std::u16string text = AnsiToWide(bytes, kInvalid);
    if (text.find(kInvalid) != text.npos) return std::nullopt;
    return WithLineEnds(text);
}

std::u16string ReadAsUtf16(ByteView bytes)
{
    std::u16string text = ByteReader(bytes).Utf16(bytes.size() / sizeof(char16_t));
    text.resize(std::min(text.find(u'\0'), text.size()));
    if (text.starts_with(kByteOrderMark)) text.erase(0, 1);
    return text;
}

/// Of a value: no control character but the tab.
bool IsPlainCharacter(char32_t character)
{
    return character >= U' ' || character == U'\t';
}

/// Whether a text can be settings: characters that a text file holds, and a section's header at the start
/// of a line, unless it is blank. Bytes of another encoding, or no text at all, read as neither.
bool IsSettingsText(std::u16string_view text)
{
    for (std::u16string_view rest = text; !rest.empty();) {
        const auto [character, length] = DecodeUtf16(rest);
        if (!IsPlainCharacter(character) && character != U'\r' && character != U'\n') return false;
        // A lone surrogate decodes as the replacement character, which no editor writes. The character itself
        // stands where an encoding lacked one, and a value may hold it.
        const bool isLoneSurrogate =
            character == kReplacementCharacter && rest.front() != kReplacementCharacter;
        if (isLoneSurrogate || character == U'\uFFFE' || character == U'\uFFFF') return false;
        rest.remove_prefix(length);
    }
    const bool isBlank = text.find_first_not_of(u" \t\r\n") == text.npos;
    return isBlank || text.starts_with(u'[') || text.find(u"\n[") != text.npos;
}

/// The file's text in the encoding in which it was saved, as far as it tells.
std::optional<std::u16string> Decode(ByteView data)
{
    const std::string_view bytes = AsText(data);
    if (std::optional<std::u16string> utf8 = ReadAsUtf8(bytes)) return utf8;
    // Read as UTF-16LE, the big-endian form would be garbage, and a write would mix two encodings.
    if (bytes.starts_with(kUtf16BigEndianMark)) return std::nullopt;
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.find('\0') != bytes.npos) return ReadAsUtf16(data);
    return ReadAsCodePage(bytes);
}

/// The current file's text, in which every line has its end, less the byte-order mark with which an
/// editor may have saved it. Nothing for a file that exists but cannot be read, or that holds no text
/// that could be settings: such a file is kept as it is.
std::optional<std::u16string> LoadText()
{
    std::optional<Bytes> data = StoreWriter::Get().GetWaiting(g_strIniFile);
    if (!data && !FileExists(g_strIniFile)) return std::u16string();
    if (!data) data = GetFileData(g_strIniFile);
    if (!data) return std::nullopt;

    std::optional<std::u16string> text = Decode(*data);
    if (!text || !IsSettingsText(*text)) return std::nullopt;
    if (!text->empty() && !text->ends_with(kLineEnd)) *text += kLineEnd;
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
    // A line end in a value, such as a skin's name, would bring entries of its own, and another control
    // character would make the file one that is not read as settings again.
    return !entry.section.empty() && !entry.key.empty() && !entry.value.empty() &&
           std::ranges::all_of(entry.value, IsPlainCharacter);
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

/// The file's content with the entries written into it; nothing when they cannot be.
std::optional<Bytes> BuildWith(const std::vector<IniEntry>& entries)
{
    std::optional<std::u16string> text = LoadText();
    if (!text || !std::ranges::all_of(entries, IsWritable)) return std::nullopt;
    for (const IniEntry& entry : entries)
        SetEntry(*text, entry);

    ByteWriter writer;
    writer.Utf16(*text);
    return writer.Release();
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
    const std::optional<Bytes> content = BuildWith(entries);
    if (!content) return false;
    StoreWriter::Get().Settle(g_strIniFile);
    return ReplaceFile(g_strIniFile, *content);
}

bool WriteIniValueLater(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    std::optional<Bytes> content = BuildWith({{section, key, std::u16string(value)}});
    if (content) StoreWriter::Get().Write(g_strIniFile, std::move(*content));
    return content.has_value();
}
