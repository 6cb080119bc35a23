#include "screens/stores/Clipboard.h"

#include "foundation/Files.h"
#include "platform/window/Clipboard.h"
#include "screens/stores/StoredText.h"

namespace {

std::unique_ptr<ZQCClipboard> g_clipboard;

} // namespace

ZQCClipboard& ZQCClipboard::GetInstance()
{
    if (!g_clipboard) g_clipboard = std::make_unique<ZQCClipboard>();
    return *g_clipboard;
}

bool ZQCClipboard::DestroyInstance()
{
    const bool saved = !g_clipboard || g_clipboard->Save();
    g_clipboard.reset();
    return saved;
}

bool ZQCClipboard::LetGo()
{
    if (g_clipboard && !g_clipboard->Save()) return false;
    g_clipboard.reset();
    return true;
}

ZQCClipboard::ZQCClipboard() : m_file(u"Clipboard.dat")
{
    Load();
}

bool ZQCClipboard::Add(std::u16string_view text, bool isPhrase)
{
    if (text.empty()) return false;
    m_vecItems.push_back({std::u16string(text), isPhrase});
    m_fDirty = true;
    return true;
}

bool ZQCClipboard::AddFromSystem()
{
    return Add(GetClipboardText());
}

bool ZQCClipboard::SetPhrase(std::u16string_view text, bool isPhrase, int index)
{
    const auto item = Find(text, index);
    if (item == m_vecItems.end() || item->isPhrase == isPhrase) return false;
    item->isPhrase = isPhrase;
    m_fDirty = true;
    return true;
}

bool ZQCClipboard::Replace(std::u16string_view text, std::u16string_view newText, int index)
{
    const auto item = Find(text, index);
    if (item == m_vecItems.end()) return false;
    item->text = newText;
    m_fDirty = true;
    return true;
}

bool ZQCClipboard::Remove(std::u16string_view text, int index)
{
    const auto item = Find(text, index);
    if (item == m_vecItems.end()) return false;
    m_vecItems.erase(item);
    m_fDirty = true;
    return true;
}

void ZQCClipboard::RemoveCopies()
{
    if (std::erase_if(m_vecItems, [](const ZQCClipItem& item) { return !item.isPhrase; }) > 0)
        m_fDirty = true;
}

std::vector<ZQCClipItem>::iterator ZQCClipboard::Find(std::u16string_view text, int index)
{
    if (index == kAnyIndex) return std::ranges::find(m_vecItems, text, &ZQCClipItem::text);
    const bool matches = index >= 0 && index < Count(m_vecItems) && m_vecItems[index].text == text;
    return matches ? m_vecItems.begin() + index : m_vecItems.end();
}

void ZQCClipboard::Load()
{
    const Bytes data = m_file.Read();
    for (ByteReader reader(data); !reader.AtEnd();) {
        ZQCClipItem item{ReadSizedText(reader), reader.U8() != 0};
        if (!reader.Failed() && !item.text.empty()) m_vecItems.push_back(std::move(item));
    }
}

bool ZQCClipboard::Save()
{
    if (!m_fDirty) return true;

    ByteWriter writer;
    for (const ZQCClipItem& item : m_vecItems) {
        WriteSizedText(writer, item.text);
        writer.U8(item.isPhrase);
    }
    // An empty list that could not be read must not delete what it never saw.
    const bool saved =
        m_vecItems.empty() ? !m_file.IsUnreadable() && m_file.Delete() : m_file.Write(writer.View());
    if (saved) m_fDirty = false;
    return saved;
}
