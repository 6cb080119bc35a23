#pragma once

#include "screens/ListScreen.h"

class ZQCComboBox;
class ZQCCtrlField;

/// The form that adds, changes or moves a bookmark, and adds or renames a folder. The owner, a bookmark
/// list, gets WM_REFRESH_VIEW afterwards.
class ZQCBookmarkEditView final : public ZQCListScreen {
public:
    enum class Mode { Bookmark = 1, RenameFolder, NewFolder, Move };

    explicit ZQCBookmarkEditView(Mode mode = Mode::Bookmark);

    // What the form starts with. Call these before it is pushed.

    void SetName(std::u16string_view name) { m_name = name; }
    void SetUrl(std::u16string_view address) { m_address = address; }
    /// The item to change or move, with its name and address.
    void SetNode(ZQCItemData& node);
    /// The folder that is chosen at first; null is the root.
    void SetTarget(ZQCItemData* folder) { m_pTarget = folder; }

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    ZQCCtrlField* AddField(std::u16string_view label, std::u16string_view text);
    void AddFolderChooser();

    void Accept();
    void RenameFolder();
    std::unique_ptr<ZQCItemData> MakeNode() const;
    /// Asks, unless the name is the recent folder's, which is refused.
    bool MayReplace(const ZQCItemData& namesake, std::u16string_view question);
    void File(std::unique_ptr<ZQCItemData> node);

    Mode m_nMode;
    ZQCItemData* m_pNode = nullptr; ///< Null when something new is made.
    ZQCItemData* m_pTarget = nullptr;
    std::vector<ZQCItemData*> m_folders; ///< One for each row of the chooser.
    ZQCCtrlField* m_pNameField = nullptr;
    ZQCCtrlField* m_pUrlField = nullptr;
    ZQCComboBox* m_pFolderCombo = nullptr;
    std::u16string m_name;
    std::u16string m_address;
};
