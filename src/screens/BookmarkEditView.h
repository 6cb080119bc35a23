#pragma once

#include "screens/ListScreen.h"

/// The form that adds, changes or moves a bookmark, and adds or renames a folder. The owner, a bookmark
/// list, gets WM_REFRESH_VIEW afterwards.
class ZQCBookmarkEditView final : public ZQCListScreen {
public:
    enum class Mode { Bookmark = 1, RenameFolder, NewFolder, Move };

    explicit ZQCBookmarkEditView(Mode mode = Mode::Bookmark);

    // What the form starts with. Call these before it is pushed.

    void SetName(std::u16string_view name) { m_name = name; }
    void SetUrl(std::u16string_view address) { m_address = address; }

private:
    void OnCreate() override;
    bool OnCommand(int command) override;

    Mode m_nMode;
    std::u16string m_name;
    std::u16string m_address;
};
