#pragma once

#include "document/DocElement.h"

/// The elements of interest, by their tags.
enum class DocElementKind {
    None = 0,
    Select = 1,
    Option = 2,
    Paragraph = 3, ///< Never starts a collection.
    Link = 4,
    Image = 5,
    Break = 6,
    Bold = 7,
    Timer = 9,
    OnEvent = 10,
    Anchor = 11,
    Input = 12,
    Widget = 13, ///< Starts a collection in skin descriptions only.
};

/// Stands in for a document tree. From the start of an element of interest it records that element
/// and all inside it; at its end a builder walks the records and resets the handler. The parser's
/// callbacks drive it:
///
///     start:  StartElement(name, attributes); ++m_nDocDepth;
///     end:    --m_nDocDepth; if (IsInElement(name)) { build; Reset(); } EndElement();
///
/// Records that the walks return live until the next StartElement or Reset.
class ZQCDocHandler {
public:
    virtual ~ZQCDocHandler() = default;

    /// Drops the collection; `m_nDocDepth` stays.
    virtual void Reset();

    void StartElement(std::u16string_view name, XmlAttributes attributes);
    void EndElement();

    /// False when the text lies outside any collection.
    bool CharacterData(std::u16string_view text);

    /// Whether `name` is the tag of the element being collected.
    bool IsInElement(std::u16string_view name) const;

    /// The text of the first record of that name.
    virtual std::u16string GetElementText(std::u16string_view name) const;

    /// Puts the cursor on the first record of that name, if that is the element now ending.
    const ZQCDocAttrMap* FindFirst(std::u16string_view name);

    /// Moves the cursor to the next record, if that lies at `m_nBuildDepth`.
    const ZQCDocElement* FindNext();

    /// Whether the record after the cursor lies inside the element now ending.
    bool HasNext() const;

    DocElementKind m_nKind = DocElementKind::None;
    /// 0 while the root element starts and ends. The parser's callbacks keep it.
    int m_nDocDepth = 0;
    /// The document depth at which the walks look. The builders keep it.
    int m_nBuildDepth = 0;

protected:
    ZQCDocHandler() = default;

    /// The nesting inside the collected element, which is level 0 itself.
    int GetLevel() const { return m_nLevel; }

private:
    virtual void AddRecord(ZQCDocElement record);

    /// Gives a decoded text to the records of the open level.
    virtual void AddText(std::u16string_view text);

    /// The record that the cursor means at a position; null past the last one.
    virtual const ZQCDocElement* GetRecordAt(int position) const;

    std::vector<ZQCDocElement> m_vecRecords;
    int m_nLevel = -1;
    int m_nCursor = -1;
};
