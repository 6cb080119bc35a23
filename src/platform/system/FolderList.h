#pragma once

#include "platform/kernel/FileSystem.h"

#include <optional>

/// The entries of one of the device's folders as a list shows them, with one of them current: the way up,
/// the folders, then the files.
class FolderList {
public:
    /// The name of the entry that leads to the folder above.
    static constexpr std::u16string_view kUp = u"..";

    /// Starts at the root.
    FolderList() { Read(u"\\"); }

    /// Ends with a backslash.
    const std::u16string& GetFolder() const { return m_folder; }
    const std::vector<FileInfo>& GetEntries() const { return m_entries; }

    int GetCurrent() const { return m_current; }
    /// Takes the nearest entry that there is.
    void SetCurrent(int index);

    /// Nothing unless the current entry is a file.
    std::optional<std::u16string> GetCurrentFile() const;

    /// Goes where the current entry leads, if it is a folder.
    void Enter();
    /// Goes up, to the entry of the folder that is left. False at the root.
    bool Leave();

private:
    bool IsRoot() const { return m_folder.size() == 1; }
    void Read(std::u16string folder);

    std::u16string m_folder;
    std::vector<FileInfo> m_entries;
    int m_current = 0;
};
