#pragma once

#include "document/DocHandler.h"

class ZQCForm;
class ZQCFrame;

/// The collector of WML and XHTML pages. It keeps its records by nesting level, and its cursor is a
/// level: FindFirst, FindNext and HasNext see only the first record of each.
class ZQCMarkupDocHandler : public ZQCDocHandler {
public:
    /// An element of interest is being collected, and takes the text that comes.
    bool IsCollecting() const { return GetLevel() >= 0; }
    /// Whether the element that ends is the collected one. One of the same tag inside it is not: the
    /// collection holds all that stands inside, however deep.
    bool IsCollectionEnd(std::u16string_view name) const { return GetLevel() == 0 && IsInElement(name); }

    /// Whether the builders make something of an element, or read it, inside a collected one.
    static bool IsBuilt(const ZQCDocElement& record);

    void Reset() override;

    /// Of the first record of that name on the deepest level that has one.
    std::u16string GetElementText(std::u16string_view name) const override;

    /// Walks the records at `m_nBuildDepth`: the first for null, else the one after `record`.
    const ZQCDocElement* FindAtDepth(const ZQCDocElement* record) const;

    /// Record number `counter` of the level below the open one. Finding it advances the counter.
    const ZQCDocElement* NextChild(int& counter) const;

    /// The record that a part of a record on `level` names.
    const ZQCDocElement& GetChild(int level, const ZQCDocPart& part) const;

    // Where the builders put what they make. Reset keeps these.
    ZQCFrame* m_pContainer = nullptr;
    ZQCForm* m_pCurForm = nullptr;
    /// The next control continues the current line.
    bool m_fContinueLine = true;

private:
    void AddRecord(ZQCDocElement record) override;
    void AddText(std::u16string_view text) override;
    const ZQCDocElement* GetRecordAt(int position) const override;

    /// Empty for a level that does not exist.
    std::span<const ZQCDocElement> GetRecordsOf(int level) const;

    /// No level is empty.
    std::vector<std::vector<ZQCDocElement>> m_levels;
};
