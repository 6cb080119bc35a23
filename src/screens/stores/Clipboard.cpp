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

void ZQCClipboard::DestroyInstance()
{
    if (g_clipboard && g_clipboard->m_fDirty) g_clipboard->Save();
    g_clipboard.reset();
}

ZQCClipboard::ZQCClipboard() : m_strFile(GetDataPath(u"Clipboard.dat"))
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
    const Bytes data = GetFileData(m_strFile).value_or(Bytes());
    for (ByteReader reader(data); !reader.AtEnd();) {
        ZQCClipItem item{ReadSizedText(reader), reader.U8() != 0};
        if (!reader.Failed() && !item.text.empty()) m_vecItems.push_back(std::move(item));
    }
}

void ZQCClipboard::Save() const
{
    if (m_vecItems.empty()) {
        DeleteFile(m_strFile);
        return;
    }

    ByteWriter writer;
    for (const ZQCClipItem& item : m_vecItems) {
        WriteSizedText(writer, item.text);
        writer.U8(item.isPhrase);
    }
    ReplaceFile(m_strFile, writer.View());
}
