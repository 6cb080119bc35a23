#include "screens/stores/History.h"

#include "foundation/Files.h"
#include "platform/kernel/Utf16.h"
#include "screens/stores/StoredText.h"

namespace {

std::unique_ptr<ZQCHistory> g_history;

} // namespace

ZQCHistory& ZQCHistory::GetInstance()
{
    if (!g_history) g_history = std::make_unique<ZQCHistory>();
    return *g_history;
}

bool ZQCHistory::DestroyInstance()
{
    const bool saved = !g_history || g_history->Save();
    g_history.reset();
    return saved;
}

bool ZQCHistory::LetGo()
{
    if (g_history && !g_history->Save()) return false;
    g_history.reset();
    return true;
}

ZQCHistory::ZQCHistory() : m_file(u"History.dat")
{
    Load();
}

bool ZQCHistory::Add(std::u16string_view title, std::u16string_view url)
{
    if (title.empty() || url.empty() || url.size() > kMaxTextLength) return false;

    ZQCHistoryItem item{std::u16string(TruncateText(title, kMaxTextLength)), std::u16string(url)};
    if (const auto earlier = std::ranges::find(m_vecItems, item); earlier != m_vecItems.end())
        m_vecItems.erase(earlier);
    Append(std::move(item));
    m_fDirty = true;
    return true;
}

bool ZQCHistory::Clear()
{
    if (!m_file.Delete()) return false;
    m_vecItems.clear();
    return true;
}

void ZQCHistory::Append(ZQCHistoryItem item)
{
    if (m_vecItems.size() >= kMaxCount) m_vecItems.erase(m_vecItems.begin());
    m_vecItems.push_back(std::move(item));
}

void ZQCHistory::Load()
{
    const Bytes data = m_file.Read();
    for (ByteReader reader(data); !reader.AtEnd();) {
        ZQCHistoryItem item{ReadSizedText(reader), ReadSizedText(reader)};
        const size_t longer = std::max(item.title.size(), item.url.size());
        if (reader.Failed() || longer == 0 || longer > kMaxTextLength) break;
        if (!item.title.empty() && !item.url.empty()) Append(std::move(item));
    }
}

bool ZQCHistory::Save()
{
    // A cleared history is saved by having no file.
    if (!m_fDirty || m_vecItems.empty()) return true;

    ByteWriter writer;
    for (const ZQCHistoryItem& item : m_vecItems) {
        WriteSizedText(writer, item.title);
        WriteSizedText(writer, item.url);
    }
    if (!m_file.Write(writer.View())) return false;
    m_fDirty = false;
    return true;
}
