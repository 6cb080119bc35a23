// ZQCFavoriteView: the tabs of the saved files and pictures.

#include "controls/ImageItem.h"
#include "layout/Container.h"
#include "platform/gdi/Shapes.h"
#include "platform/kernel/FileSystem.h"
#include "screens/downloads/FavoriteStore.h"
#include "screens/downloads/FavoriteView.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/Messages.h"
#include "ui/image/Image.h"

namespace {

constexpr int kThumbnailUnits = 33;

/// The picture in the middle of a clear square, so that the rows line up whatever its shape.
std::shared_ptr<ZQCImage> InSquare(const ZQCImage& picture)
{
    const int side = Scale(kThumbnailUnits);
    auto square = std::make_shared<ZQCImage>();
    square->Create(side, side);
    square->SetColorKey(kMagentaKey);

    DeviceContext dc(square->GetBitmap());
    FillRect(&dc, square->GetBitmap().Bounds(), kMagentaKey);
    picture.Draw(&dc, (side - picture.GetWidth()) / 2, (side - picture.GetHeight()) / 2);
    return square;
}

/// Null when the file does not decode. Any thread.
std::shared_ptr<ZQCImage> MakeThumbnail(std::u16string_view path)
{
    const std::unique_ptr<ZQCImage> picture = CreateImageFromFile(path);
    if (!picture) return nullptr;
    ScaleImageToFit(*picture, Scale(kThumbnailUnits));
    return InSquare(*picture);
}

const ItemSavedDownload& RecordOf(const ZQCObject& row)
{
    return *row.GetItemData()->As<ItemSavedDownload>();
}

} // namespace

struct ZQCFavoriteView::Thumbnail {
    std::u16string path;
    std::shared_ptr<ZQCImage> picture;
};

ZQCImageItem* ZQCFavoriteView::AddSavedRow(int index, ChildOrder order)
{
    ZQCItemData* record = ZQCFavoriteStore::GetInstance().GetAt(index);
    const auto* saved = ItemAs<ItemSavedDownload>(record);
    if (!saved) return nullptr;

    auto row = std::make_unique<ZQCImageItem>();
    row->LendItemData(record);
    row->SetTitle(saved->fileName);
    row->SetDetail(saved->extra);
    row->SetPicture(saved->isPicture && g_pIconListItem ? InSquare(*g_pIconListItem) : g_pIconListItem);

    ZQCImageItem* added = row.get();
    InsertRow(saved->isPicture ? *m_pictures : *m_files, std::move(row), order);
    return added;
}

void ZQCFavoriteView::OnRecordAdded(int index)
{
    ZQCImageItem* row = AddSavedRow(index, ChildOrder::First);
    if (!row || !RecordOf(*row).isPicture) return;
    if (auto thumbnail = MakeThumbnail(RecordOf(*row).path)) row->SetPicture(std::move(thumbnail));
}

void ZQCFavoriteView::DeleteSavedRow(ZQCContainer& list, int index)
{
    ZQCObject* row = list.GetChild(index);
    if (!row) return;

    const ZQCItemData* record = row->GetItemData();
    DeleteFile(RecordOf(*row).path);
    row->LendItemData(nullptr);
    list.DeleteChildAt(index);
    ZQCFavoriteStore& store = ZQCFavoriteStore::GetInstance();
    store.Remove(record);
    if (!store.Save()) ShowSaveFailed();
}

void ZQCFavoriteView::DeleteSavedRecord(ZQCContainer& list, const ZQCItemData* record)
{
    for (int index = 0; index < list.GetChildCount(); ++index) {
        if (list.GetChild(index)->GetItemData() == record) return DeleteSavedRow(list, index);
    }
}

void ZQCFavoriteView::DeleteAllSavedRows(ZQCContainer& list)
{
    for (int index = list.GetChildCount() - 1; index >= 0; --index)
        DeleteSavedRow(list, index);
}

// Thumbnails. The thread knows only the paths, so rows may come and go while it runs.

void ZQCFavoriteView::StartThumbnailThread()
{
    std::vector<std::u16string> paths(m_pictures->GetChildCount());
    for (int index = 0; index < Count(paths); ++index)
        paths[index] = RecordOf(*m_pictures->GetChild(index)).path;
    if (!paths.empty())
        m_thumbnailThread.Start([this, paths = std::move(paths)] { ThumbnailThreadProc(paths); });
}

void ZQCFavoriteView::ThumbnailThreadProc(const std::vector<std::u16string>& paths)
{
    LowerThreadPriority();
    for (const std::u16string& path : paths) {
        if (StopRequested()) return;
        const auto thumbnail = std::make_shared<const Thumbnail>(Thumbnail{path, MakeThumbnail(path)});
        if (thumbnail->picture)
            ZQCWindowMgr::PostCall(this, WM_THUMB_READY, ToParam(thumbnail.get()), 0, thumbnail);
    }
}

void ZQCFavoriteView::OnThumbnailReady(const Thumbnail& thumbnail)
{
    for (int index = 0; index < m_pictures->GetChildCount(); ++index) {
        auto& row = static_cast<ZQCImageItem&>(*m_pictures->GetChild(index));
        if (RecordOf(row).path != thumbnail.path) continue;

        row.SetPicture(thumbnail.picture);
        ZQCWindowMgr::Redraw();
        return;
    }
}
