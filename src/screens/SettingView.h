#pragma once

#include "screens/ListScreen.h"
#include "shell/menu/MenuBar.h"

#include <atomic>

class ZQCBlock;
class ZQCComboBox;
class ZQCCtrlCheckBox;
class ZQCOptions;

/// The user's options. Nothing takes effect until they are saved.
class ZQCSettingView final : public ZQCListScreen {
public:
    ZQCSettingView();

private:
    using Flag = std::atomic<bool> ZQCOptions::*;

    struct Switch {
        ZQCCtrlCheckBox* box;
        Flag option;
    };

    void OnCreate() override;
    bool OnCommand(int command) override;

    ZQCBlock& AddSection(std::u16string_view title);
    ZQCComboBox* AddList(ZQCBlock& section, std::u16string_view label);
    void AddSwitch(ZQCBlock& section, std::u16string_view label, Flag option);
    void FillAccessPoints();
    /// Empty when nothing is selected.
    std::u16string_view GetAccessPointName() const;

    /// Shows the options, and remembers that as the unchanged state.
    void UpdateControls();
    /// A number for each control but the access point, to tell whether any has changed.
    std::vector<int> ReadControls() const;
    /// The access point counts as changed against the one chosen at open, which a restore of the defaults
    /// does not forget; the other controls against what they last showed.
    bool IsModified() const;
    void TakeAccessPoint() const;
    /// Puts what the controls show into effect. False when it could not be stored.
    bool SaveSettings() const;

    void SaveAndClose();
    void Cancel();
    void RestoreDefaults();

    ZQCMenuBar m_menu;
    ZQCComboBox* m_pAccessPoint = nullptr;
    ZQCComboBox* m_pFontSize = nullptr;
    ZQCComboBox* m_pLineSpace = nullptr;
    ZQCComboBox* m_pUserSave = nullptr;
    std::vector<Switch> m_switches;
    std::vector<int> m_shown;
    std::u16string m_strNetName; ///< The access point chosen when the screen opened.
};
