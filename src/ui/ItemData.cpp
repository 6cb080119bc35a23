/*
 * Works out a record's ItemType from the variant alternative it holds, so no separate tag has to
 * be kept in step.
 */
#include "ui/ItemData.h"

namespace {

template <typename T>
ItemType TypeOf(const T&)
{
    return T::kType;
}

// Being no template, this overload wins over the general one; ItemForeign has no kType.
ItemType TypeOf(const ItemForeign& foreign)
{
    return foreign.kind;
}

ItemType TypeOf(const ItemSavedDownload& download)
{
    return download.isPicture ? ItemType::SavedPicture : ItemType::SavedFile;
}

} // namespace

ZQCItemData::ZQCItemData(Content content) : m_content(std::move(content)) {}

ZQCItemData::~ZQCItemData() = default;

ItemType ZQCItemData::GetType() const
{
    return std::visit([](const auto& content) { return TypeOf(content); }, m_content);
}

std::unique_ptr<ZQCItemData> MakeItemData(ZQCItemData::Content content)
{
    return std::make_unique<ZQCItemData>(std::move(content));
}
