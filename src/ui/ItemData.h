#pragma once

#include "platform/Types.h"

#include <variant>

class ZQCCtrlField;
class ZQCCtrlImage;
class ZQCCtrlTextEx;
class ZQCImageItem;
class ZQCItemData;
class ZQCMenuBar;

enum class ItemType : uint16_t {
    Reference = 0,
    Link = 1,
    PictureLink = 2,
    PageCommand = 3,
    FormInput = 4,
    SavedFile = 16,
    SavedPicture = 17,
    ListRow = 19,
    BookmarkRecord = 20,
    BookmarkNode = 21,
    PictureRequest = 22,
    PickerCommand = 23,
    PageParam = 24,
    ReadAheadLink = 25,
};

/// How a compiled page's server knows an element: its "nidx" and "ia" attributes.
struct ServerAction {
    int nodeIndex = 0;
    int action = 0;
};

/// A soft key's command id or menu, or another record that counts in this one's place.
struct ItemReference {
    static constexpr ItemType kType = ItemType::Reference;
    std::variant<int, ZQCMenuBar*, ZQCItemData*> target;
};

struct ItemLink {
    static constexpr ItemType kType = ItemType::Link;
    std::u16string address; ///< "@name" is an anchor on the same page.
    std::u16string host;
    ServerAction server;
    bool isLargePicture = false;
    bool isReadAhead = false;
};

struct ItemPictureLink {
    static constexpr ItemType kType = ItemType::PictureLink;
    std::u16string address;
    std::u16string largePicture;
    ServerAction server;
};

struct ItemPageCommand {
    static constexpr ItemType kType = ItemType::PageCommand;
    int command = 0;
    std::u16string parameter;
    std::u16string name; ///< With `value`, what a submit button adds to its form.
    std::u16string value;
    std::u16string address; ///< Where a markup page's form goes.
    int searchType = 0;
    ServerAction server;
};

struct ItemFormInput {
    static constexpr ItemType kType = ItemType::FormInput;
    std::u16string name;
    std::u16string value;
    ServerAction server;
    bool isPassword = false;

    // The two halves of a security code.
    std::u16string codeAddress;
    ZQCCtrlImage* codePicture = nullptr;
    ZQCCtrlField* codeField = nullptr;
    bool isCodeField = false;
};

/// A finished download: ItemType::SavedFile or ItemType::SavedPicture.
struct ItemSavedDownload {
    bool isPicture = false;
    int id = 0;
    std::u16string path;
    std::u16string fileName;
    std::u16string extra;
};

struct ItemListRow {
    static constexpr ItemType kType = ItemType::ListRow;
    std::u16string text;
    int choice = 0; ///< The search screen's kind of row.
};

/// A bookmark or folder as the file holds it.
struct ItemBookmarkRecord {
    static constexpr ItemType kType = ItemType::BookmarkRecord;
    std::u16string title;
    std::u16string address;
    std::u16string folderPath;
    Bytes extra;
};

/// A bookmark or folder in the tree.
struct ItemBookmarkNode {
    static constexpr ItemType kType = ItemType::BookmarkNode;
    std::u16string name;
    std::u16string address;
    bool isFolder = false;
    ZQCItemData* parent = nullptr;
    std::vector<std::unique_ptr<ZQCItemData>> children;
};

struct ItemPictureRequest {
    static constexpr ItemType kType = ItemType::PictureRequest;
    std::u16string address;
    int tableIndex = 0;
    std::vector<int> childIndexes;   ///< The frame's children that show the picture...
    ZQCCtrlImage* control = nullptr; ///< ...or, without any, this control.
};

/// A button of a form's file picker.
struct ItemPickerCommand {
    static constexpr ItemType kType = ItemType::PickerCommand;
    int command = 0;
    ZQCImageItem* picture = nullptr;
    ZQCCtrlField* field = nullptr;
};

struct ItemPageParam {
    static constexpr ItemType kType = ItemType::PageParam;
    int kind = 0;
    int id = 0;
    std::u16string value;
};

struct ItemReadAheadLink {
    static constexpr ItemType kType = ItemType::ReadAheadLink;
    std::u16string address;
    ZQCCtrlTextEx* control = nullptr;
};

/// A record of a kind that no part of the program makes, read from a store that keeps it as it was.
struct ItemForeign {
    ItemType kind;
};

/// What an object, a menu entry or a row of a store stands for.
class ZQCItemData {
public:
    using Content =
        std::variant<ItemReference, ItemLink, ItemPictureLink, ItemPageCommand, ItemFormInput,
                     ItemSavedDownload, ItemListRow, ItemBookmarkRecord, ItemBookmarkNode, ItemPictureRequest,
                     ItemPickerCommand, ItemPageParam, ItemReadAheadLink, ItemForeign>;

    explicit ZQCItemData(Content content);
    ~ZQCItemData();

    ItemType GetType() const;

    /// Null for a record of another type.
    template <typename T>
    T* As()
    {
        return std::get_if<T>(&m_content);
    }

    template <typename T>
    const T* As() const
    {
        return std::get_if<T>(&m_content);
    }

private:
    Content m_content;
};

std::unique_ptr<ZQCItemData> MakeItemData(ZQCItemData::Content content);

/// Null without a record too: `if (auto* link = ItemAs<ItemLink>(control.GetItemData()))`.
template <typename T>
T* ItemAs(ZQCItemData* data)
{
    return data ? data->As<T>() : nullptr;
}

template <typename T>
const T* ItemAs(const ZQCItemData* data)
{
    return data ? data->As<T>() : nullptr;
}
