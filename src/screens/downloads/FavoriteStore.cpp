#include "screens/downloads/FavoriteStore.h"

#include "screens/stores/StoredText.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"
#include "ui/Page.h"

namespace {

constexpr uint32_t kVersion = 0x00010001;

std::unique_ptr<ZQCFavoriteStore> g_favorites;

} // namespace

ZQCFavoriteStore& ZQCFavoriteStore::GetInstance()
{
    if (!g_favorites) g_favorites = std::make_unique<ZQCFavoriteStore>();
    return *g_favorites;
}

bool ZQCFavoriteStore::DestroyInstance()
{
    const bool saved = !g_favorites || g_favorites->Save();
    g_favorites.reset();
    return saved;
}

ZQCFavoriteStore::ZQCFavoriteStore() : m_file(u"fav.dat")
{
    Load();
    m_file.SetLoadedContent(Build());
}

int ZQCFavoriteStore::Add(ItemSavedDownload download, bool atFront)
{
    const bool isListed = std::ranges::any_of(m_vecItems, [&](const auto& record) {
        const auto* listed = record->template As<ItemSavedDownload>();
        return listed && listed->isPicture == download.isPicture && listed->path == download.path;
    });
    if (isListed) return -1;

    const int index = atFront ? 0 : GetCount();
    m_vecItems.insert(m_vecItems.begin() + index, MakeItemData(std::move(download)));
    if (m_pNotifyView) ZQCWindowMgr::SendCall(m_pNotifyView, WM_DOWNLOAD_STATE, index);
    return index;
}

bool ZQCFavoriteStore::Remove(const ZQCItemData* record)
{
    return std::erase_if(m_vecItems, [&](const auto& listed) { return listed.get() == record; }) > 0;
}

ZQCItemData* ZQCFavoriteStore::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_vecItems[index].get() : nullptr;
}

void ZQCFavoriteStore::Load()
{
    const Bytes data = m_file.Read();
    ByteReader reader(data);
    if (reader.U32() != kVersion) return;

    for (uint32_t left = reader.U32(); left > 0 && !reader.AtEnd(); --left) {
        const auto kind = static_cast<ItemType>(reader.U16());
        if (kind != ItemType::SavedFile && kind != ItemType::SavedPicture) {
            // Kept as it came, so that it is written back.
            if (!reader.Failed()) m_vecItems.push_back(MakeItemData(ItemForeign{kind}));
            continue;
        }

        ItemSavedDownload download{.isPicture = kind == ItemType::SavedPicture,
                                   .id = reader.I32(),
                                   .path = ReadSizedText(reader),
                                   .fileName = ReadSizedText(reader),
                                   .extra = ReadSizedText(reader)};
        if (!reader.Failed()) Add(std::move(download), false);
    }
}

bool ZQCFavoriteStore::Save()
{
    return m_file.Write(Build());
}

Bytes ZQCFavoriteStore::Build() const
{
    ByteWriter writer;
    writer.U32(kVersion);
    writer.U32(static_cast<uint32_t>(m_vecItems.size()));
    for (const auto& record : m_vecItems) {
        writer.U16(static_cast<uint16_t>(record->GetType()));
        // An entry of another kind is its kind alone.
        const auto* download = record->As<ItemSavedDownload>();
        if (!download) continue;
        writer.I32(download->id);
        WriteSizedText(writer, download->path);
        WriteSizedText(writer, download->fileName);
        WriteSizedText(writer, download->extra);
    }
    return writer.Release();
}
