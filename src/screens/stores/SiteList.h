#pragma once

#include "foundation/files/StoreFile.h"

/// A text typed into the search screen.
struct ZQCSiteEntry {
    static constexpr int kSearchWords = 0;
    static constexpr int kAddress = 4095;

    /// One of the two above, or the number of the generic suffix that was found inside the text.
    int m_nKind = kSearchWords;
    int m_nUseCount = 0; ///< How often the text was submitted again.
    std::u16string m_strLabel;
    std::u16string m_strText;

    bool IsAddress() const { return m_nKind != kSearchWords; }
};

/// The typed addresses and search words, kept in Site.dat. Each user reads the file into a list of its own.
class ZQCSiteList {
public:
    static constexpr int kDefaultCapacity = 100;

    explicit ZQCSiteList(int maxAddresses = kDefaultCapacity, int maxSearches = kDefaultCapacity);

    /// Appends the file's entries, as many of each group as its capacity.
    void Load();
    /// False also when the file could not be loaded: what it holds is kept.
    bool Save();
    /// Saves without waiting for the disk, as `ZQCStoreFile::WriteLater` does.
    bool SaveLater(std::function<void(bool)> done = {});
    /// False when the file is still there.
    static bool DeleteFile();

    const std::vector<ZQCSiteEntry>& GetEntries() const { return m_vecEntries; }

    /// Counts one use of a text, which is added if it is new, then sorts the list. The caller saves.
    ZQCSiteEntry Submit(std::u16string_view text);

    /// Gives the entry with exactly this text the title of its page. False when there is no such entry or
    /// no title. The caller saves.
    bool SetLabel(std::u16string_view text, std::u16string_view title);

    /// Appends an entry; without a label it gets the one of its kind. Valid until the list changes.
    ZQCSiteEntry& Add(std::u16string_view text, std::u16string_view label = {}, int useCount = 0);
    /// Most used first. Equally used entries may change places.
    void Sort();
    /// Makes room for one more entry in each group by dropping the last ones.
    void Trim();
    void Clear() { m_vecEntries.clear(); }

private:
    Bytes Build() const;
    ZQCSiteEntry* Find(std::u16string_view text);

    int m_nMaxAddresses;
    int m_nMaxSearches;
    std::vector<ZQCSiteEntry> m_vecEntries;
    ZQCStoreFile m_file;
};
