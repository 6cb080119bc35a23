#pragma once

#include "document/builders/MarkupElementBuilder.h"
#include "foundation/MarkupMender.h"

/// Builds a WML or XHTML page into a frame while its text arrives. See README.md.
class MarkupPageBuilder {
public:
    /// Gives the frame its form, and a picture table unless it has one. The frame's address must be set.
    MarkupPageBuilder(ZQCPage& page, ZQCFrame& frame, std::u16string listPickUrl = {});

    /// Takes the next piece, which may end anywhere. Characters that a lenient reader takes are mended
    /// (MarkupMender); what stands before any other error stays built, and whatever follows it is ignored.
    void Parse(ByteView piece, bool isLast);

    /// Null once the frame has been removed. Nothing more is built then.
    ZQCFrame* GetFrame() const;
    MarkupPage& GetResult() { return m_result; }

private:
    void OpenParser(XmlEncoding encoding);
    bool ParseRepaired(bool isLast);

    void OnMarkupStartElement(std::u16string_view name, XmlAttributes attributes);
    void OnMarkupEndElement(std::u16string_view name);
    void OnMarkupCharacterData(std::u16string_view text);
    void ReadCard(XmlAttributes attributes);
    void ShowArrivedText();
    void FlushText();
    void ShowText(std::u16string_view text, bool continues = false);

    BlockRef m_frame;
    ZQCMarkupDocHandler m_handler;
    MarkupPage m_result;
    MarkupElementBuilder m_elements;

    MarkupMender m_mender;
    std::optional<XmlParser> m_parser;
    /// All that has come, until the first element: it may have to be parsed once more. Given up when it grows
    /// longer than a prologue can be.
    std::optional<std::string> m_prologue = std::string();
    std::u16string m_text; ///< Since the last tag, less what has been shown.
};
