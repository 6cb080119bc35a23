#include "screens/stores/UserInfo.h"

#include "foundation/ByteReader.h"
#include "foundation/ByteWriter.h"
#include "foundation/Files.h"
#include "platform/kernel/CodePage.h"
#include "platform/phone/DataProtection.h"

namespace {

/// An older file starts with its count, which is never as large as these bytes would make it.
constexpr std::string_view kMarker = "TLG2";
constexpr size_t kMaxShortText = 255;

std::unique_ptr<ZQCUserInfo> g_userInfo;

bool IsStorable(std::u16string_view text)
{
    return !text.empty() && WideToUtf8(text).size() <= kMaxShortText;
}

std::string_view ReadShortText(ByteReader& reader)
{
    return reader.Text(reader.U8());
}

void WriteShortText(ByteWriter& writer, std::u16string_view text)
{
    const std::string utf8 = WideToUtf8(text);
    writer.U8(static_cast<uint8_t>(utf8.size()));
    writer.Text(utf8);
}

ZQCLoginEntry ReadSealedEntry(ByteReader& reader)
{
    ZQCLoginEntry entry;
    entry.site = Utf8ToWide(ReadShortText(reader));
    entry.userName = Utf8ToWide(ReadShortText(reader));
    if (const std::optional<Bytes> password = CryptUnprotectData(reader.Take(reader.U32())))
        entry.password = Utf8ToWide(AsText(*password));
    return entry;
}

std::u16string Unscramble(std::string_view scrambled, uint8_t key)
{
    std::string text(scrambled.rbegin(), scrambled.rend());
    for (char& byte : text)
        byte = static_cast<char>(byte - key);
    return Utf8ToWide(text);
}

ZQCLoginEntry ReadScrambledEntry(ByteReader& reader)
{
    const std::string_view site = ReadShortText(reader);
    const std::string_view userName = ReadShortText(reader);
    const std::string_view password = ReadShortText(reader);
    const uint8_t key = reader.U8();
    return {Unscramble(site, key), Unscramble(userName, key), Unscramble(password, key)};
}

std::vector<ZQCLoginEntry> ReadEntries(ByteView data)
{
    ByteReader reader(data);
    const bool isSealed = AsText(data).starts_with(kMarker);
    if (isSealed) reader.Skip(kMarker.size());

    std::vector<ZQCLoginEntry> entries;
    for (uint32_t left = reader.U32(); left > 0; --left) {
        ZQCLoginEntry entry = isSealed ? ReadSealedEntry(reader) : ReadScrambledEntry(reader);
        if (reader.Failed()) break;
        if (IsStorable(entry.site) && IsStorable(entry.userName)) entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

ZQCUserInfo& ZQCUserInfo::GetInstance()
{
    if (!g_userInfo) g_userInfo = std::make_unique<ZQCUserInfo>();
    return *g_userInfo;
}

bool ZQCUserInfo::DestroyInstance()
{
    const bool saved = !g_userInfo || g_userInfo->Save();
    g_userInfo.reset();
    return saved;
}

ZQCUserInfo::ZQCUserInfo() : m_file(u"UserInfo.dat"), m_vecEntries(ReadEntries(m_file.Read())) {}

std::optional<ZQCLoginEntry> ZQCUserInfo::GetLogin(std::u16string_view site) const
{
    const auto found = std::ranges::find(m_vecEntries, site, &ZQCLoginEntry::site);
    return found == m_vecEntries.end() ? std::nullopt : std::optional(*found);
}

bool ZQCUserInfo::SetLogin(std::u16string_view site, std::u16string_view userName,
                           std::u16string_view password)
{
    if (!IsStorable(site) || !IsStorable(userName)) return false;

    const auto found = std::ranges::find(m_vecEntries, site, &ZQCLoginEntry::site);
    ZQCLoginEntry& entry = found == m_vecEntries.end() ? m_vecEntries.emplace_back() : *found;
    entry.site = site;
    entry.userName = userName;
    entry.password = password;
    m_fModified = true;
    return true;
}

bool ZQCUserInfo::Clear()
{
    if (!m_file.Delete()) return false;
    m_vecEntries.clear();
    return true;
}

bool ZQCUserInfo::Save()
{
    if (!m_fModified) return true;

    ByteWriter writer;
    writer.Text(kMarker);
    writer.U32(static_cast<uint32_t>(m_vecEntries.size()));
    for (const ZQCLoginEntry& entry : m_vecEntries) {
        const std::optional<Bytes> sealed = CryptProtectData(AsBytes(WideToUtf8(entry.password)));
        if (!sealed) return false;

        WriteShortText(writer, entry.site);
        WriteShortText(writer, entry.userName);
        writer.U32(static_cast<uint32_t>(sealed->size()));
        writer.Append(*sealed);
    }
    if (!m_file.Write(writer.View())) return false;
    m_fModified = false;
    return true;
}
