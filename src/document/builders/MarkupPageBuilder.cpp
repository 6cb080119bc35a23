#include "document/builders/MarkupPageBuilder.h"

#include "document/Form.h"
#include "document/builders/MarkupText.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "platform/kernel/Debug.h"
#include "platform/kernel/Utf16.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"

#include <functional>
#include <utility>

namespace {

/// From the first tag on, with broken sequences replaced. The end may be half a character, and is left alone.
std::string RepairText(std::string_view text)
{
    text.remove_prefix(std::min(text.find('<'), text.size()));
    const size_t whole = GetWholeUtf8Length(text);
    return RepairUtf8(text.substr(0, whole)).append(text.substr(whole));
}

/// Blank lines, a declaration and a document type take no more. A page that has brought more before its first
/// element is parsed as it stands.
constexpr size_t kMaxPrologue = 4096;

/// The white space of markup, which collapses to one blank.
constexpr std::u16string_view kMarkupBlanks = u" \t\r\n";

} // namespace

MarkupPageBuilder::MarkupPageBuilder(ZQCPage& page, ZQCFrame& frame, std::u16string listPickUrl)
    : m_frame(&frame), m_elements(m_handler, page, m_result, std::move(listPickUrl))
{
    frame.m_fMarkupPage = true;
    frame.m_pForm = frame.AddForm(std::make_unique<ZQCForm>());
    if (!frame.GetAttachment()) frame.SetAttachment(std::make_shared<ZQCImageTable>());
    m_handler.m_pContainer = &frame;
    m_handler.m_pCurForm = frame.m_pForm;
    OpenParser(XmlEncoding::Declared);
}

ZQCFrame* MarkupPageBuilder::GetFrame() const
{
    // A frame that was emptied for another page has lost this one's form.
    auto* frame = static_cast<ZQCFrame*>(m_frame.Get());
    return frame && frame->m_pForm == m_handler.m_pCurForm ? frame : nullptr;
}

void MarkupPageBuilder::Parse(ByteView piece, bool isLast)
{
    if (!m_parser || !GetFrame()) return;
    const LayoutLock lock;
    const std::string mended = m_mender.Mend(AsText(piece), isLast);
    if (m_prologue && m_prologue->size() > kMaxPrologue) m_prologue.reset();
    if (m_prologue) m_prologue->append(mended);

    const bool isSound = m_parser->Parse(AsBytes(mended), isLast) || ParseRepaired(isLast);
    if (isSound && !isLast) {
        ShowArrivedText();
        return;
    }
    if (!isSound) {
        DebugPrint("MarkupPageBuilder: %s\n", m_parser->DescribeError());
        // Past the end of the document, or at the end of what came, nothing more is lost.
        m_result.isCutShort = m_handler.m_nDocDepth > 0 && !m_parser->IsEndMissing();
    }
    FlushText();
    m_parser.reset();
    m_prologue.reset();
}

void MarkupPageBuilder::OpenParser(XmlEncoding encoding)
{
    m_parser.emplace(XmlParser::Handlers{std::bind_front(&MarkupPageBuilder::OnMarkupStartElement, this),
                                         std::bind_front(&MarkupPageBuilder::OnMarkupEndElement, this),
                                         std::bind_front(&MarkupPageBuilder::OnMarkupCharacterData, this)},
                     encoding);
}

/// Servers put blank lines before the declaration, and a body that was converted still declares GB2312.
bool MarkupPageBuilder::ParseRepaired(bool isLast)
{
    if (!m_prologue || !(m_parser->IsDeclarationMisplaced() || m_parser->IsEncodingUnknown())) return false;
    const std::string text = RepairText(*m_prologue);
    m_prologue.reset();
    OpenParser(XmlEncoding::Utf8);
    return m_parser->Parse(AsBytes(text), isLast);
}

void MarkupPageBuilder::OnMarkupStartElement(std::u16string_view name, XmlAttributes attributes)
{
    m_prologue.reset();
    FlushText();
    if (m_handler.m_nDocDepth == 0) m_elements.SetWml(IsSameText(name, u"wml"));
    if (IsSameText(name, u"card")) ReadCard(attributes);
    if (IsSameText(name, u"p")) m_handler.m_fContinueLine = false;
    m_handler.StartElement(name, attributes);
    ++m_handler.m_nDocDepth;
}

void MarkupPageBuilder::OnMarkupEndElement(std::u16string_view name)
{
    FlushText();
    --m_handler.m_nDocDepth;
    if (m_handler.IsCollectionEnd(name)) {
        m_elements.BuildMarkupElement();
        m_handler.Reset();
    }
    m_handler.EndElement();
}

/// The parser cuts a text at every entity and line, and wherever a piece ends; the page must not show where.
void MarkupPageBuilder::OnMarkupCharacterData(std::u16string_view text)
{
    m_text += text;
}

/// A page that stalls shows what has come of its text, all but a word that may go on in the next piece.
/// The text of an element of interest waits for its end, where it is built.
void MarkupPageBuilder::ShowArrivedText()
{
    if (m_handler.IsCollecting()) return;
    const size_t cut = FindCutWord(m_text);
    ShowText(m_elements.AsShown(std::u16string_view(m_text).substr(0, cut)), true);
    m_text.erase(0, cut);
}

void MarkupPageBuilder::ReadCard(XmlAttributes attributes)
{
    for (const auto& [name, value] : attributes) {
        if (IsSameText(name, u"title") && m_result.title.empty()) {
            m_result.title = m_elements.AsShown(value);
            CleanLineText(m_result.title);
        } else if ((IsSameText(name, u"ontimer") || IsSameText(name, u"onenterforward")) && !value.empty()) {
            m_result.card.m_strTimerUrl = value;
        }
    }
}

void MarkupPageBuilder::FlushText()
{
    const std::u16string text = m_elements.AsShown(std::exchange(m_text, {}));
    if (!m_handler.CharacterData(text)) ShowText(text);
}

/// In runs of kMaxRunLength at most, none of which ends in half a character. A run ends at the last blank
/// within that length, so that no word is parted between two runs, however many blanks the source writes
/// before it: only a text without one is cut where the length ends. Only the last run may go on with the
/// next text, so no run grows past twice that length.
void MarkupPageBuilder::ShowText(std::u16string_view text, bool continues)
{
    constexpr size_t kMaxRunLength = MarkupElementBuilder::kMaxRunLength;
    while (text.size() > kMaxRunLength) {
        size_t length = text.substr(0, kMaxRunLength + 1).find_last_of(kMarkupBlanks);
        if (length == 0 || length == std::u16string_view::npos) {
            length = kMaxRunLength;
            const char16_t lastUnit = text[length - 1];
            if (lastUnit >= kFirstHighSurrogate && lastUnit < kFirstLowSurrogate) --length;
        }
        m_elements.AddMarkupText(text.substr(0, length));
        text.remove_prefix(length);
    }
    m_elements.AddMarkupText(text, continues);
}
