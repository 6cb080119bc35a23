/*
 * Turns the two XML documents of a skin into plain structures. Both readers pass callbacks to
 * ParseDocument, which runs them in document order while it parses. For the imageset, a small
 * context remembers the current image and stores its grid when the element ends. For the widgets,
 * a handler records the elements of one widget and walks over them at its end, using depth to tell
 * states from their children. Element and attribute names match in any case in the imageset, but
 * the names of images and widgets are map keys and must match exactly.
 */
#include "ui/skin/SkinDescription.h"

#include "document/DocHandler.h"
#include "foundation/Text.h"

#include <cstdio>

namespace {

/// Beyond any bitmap, and small enough that sums and scaling cannot overflow.
constexpr int kMaxCoordinate = 0xFFFFF;

/// In the order of WidgetState.
constexpr std::u16string_view kStateNames[] = {u"normal", u"push", u"disable", u"hover", u"acting"};

void ParseDocument(ByteView document, XmlParser::Handlers handlers)
{
    // An empty document, as ReadEntry gives for a missing entry, yields defaults without a
    // message.
    if (document.empty()) return;
    XmlParser parser(std::move(handlers));
    if (!parser.Parse(document, true)) std::fprintf(stderr, "%s\n", parser.DescribeError().c_str());
}

std::u16string_view FindAttributeNoCase(XmlAttributes attributes, std::u16string_view wanted)
{
    // The first match counts, and a missing attribute looks the same as an empty one.
    for (const XmlAttribute& attribute : attributes)
        if (EqualsNoCase(attribute.name, wanted)) return attribute.value;
    return {};
}

/// A size counts from the position known when it is read, so the order of the attributes matters.
void ApplyRectAttributes(XmlAttributes attributes, RECT& rect)
{
    for (const auto& [name, text] : attributes) {
        // Negative positions pass. The right and bottom edges are sums of two such values, so they
        // stay within twice the limit.
        const int value = std::clamp(ParseInt(text), -kMaxCoordinate, kMaxCoordinate);
        if (EqualsNoCase(name, u"x")) rect.left = value;
        if (EqualsNoCase(name, u"y")) rect.top = value;
        // With x="10" before w="20" the right edge is 30. With w first it is 20, and x then moves
        // the left edge alone, which leaves a width of 10.
        if (EqualsNoCase(name, u"w")) rect.right = rect.left + value;
        if (EqualsNoCase(name, u"h")) rect.bottom = rect.top + value;
    }
}

struct ZQCImagesetContext {
    void OnImagesetStart(std::u16string_view element, XmlAttributes attributes)
    {
        if (EqualsNoCase(element, u"imageset")) {
            imageset.imageFile = FindAttributeNoCase(attributes, u"imagefile");
        } else if (EqualsNoCase(element, u"image")) {
            name = FindAttributeNoCase(attributes, u"name");
            // Without this, an image that lacks one of the rectangles would inherit it from the
            // image before.
            outer = inner = {};
        } else if (EqualsNoCase(element, u"exrect")) {
            ApplyRectAttributes(attributes, outer);
        } else if (EqualsNoCase(element, u"inrect")) {
            ApplyRectAttributes(attributes, inner);
        }
    }

    void OnImagesetEnd(std::u16string_view element)
    {
        // The grid waits for the end of the element because the two rectangles may come in either
        // order. An image without a name is dropped, and a later one with the same name replaces
        // the earlier.
        if (EqualsNoCase(element, u"image") && !name.empty())
            imageset.images[name] = CalcNineGrid(inner, outer, scale);
    }

    ZQCSkinImageset imageset;
    int scale = 1;
    // The image being read.
    std::u16string name;
    RECT outer;
    RECT inner;
};

// Reads up to the first character that is not a hexadecimal digit: "0x1Fg" gives 1, then 1 * 16 +
// 15 = 31. Beyond eight digits the leading ones are shifted out.
uint32_t ParseHex(std::u16string_view text)
{
    if (IsStartsWithNoCase(text, u"0x")) text.remove_prefix(2);
    uint32_t value = 0;
    for (; !text.empty() && IsHexDigit(text.front()); text.remove_prefix(1))
        value = value << 4 | HexDigitValue(text.front());
    return value;
}

std::u16string_view GetText(const ZQCDocElement& element, std::u16string_view attribute)
{
    return element.m_attrs.GetAttr(attribute).value_or(u"");
}

COLORREF GetColor(const ZQCDocElement& element, std::u16string_view attribute)
{
    const auto text = element.m_attrs.GetAttr(attribute);
    // A missing attribute leaves the colour to the painter, but one that is present without a
    // valid colour gives black.
    return text ? ParseHexColor(*text) : kNoColor;
}

SkinImageFormat GetFormat(const ZQCDocElement& element, std::u16string_view attribute)
{
    // By the order of the enum, 1 is Tile and 2 is Stretch. The cast can yield a value that the
    // enum does not name, so anything else becomes Default.
    const auto format = static_cast<SkinImageFormat>(ParseInt(GetText(element, attribute)));
    return format == SkinImageFormat::Tile || format == SkinImageFormat::Stretch ? format
                                                                                 : SkinImageFormat::Default;
}

ZQCSkinImageRef BuildImageRef(const ZQCDocElement& element)
{
    return {.name = std::u16string(GetText(element, u"name")),
            .horzFormat = GetFormat(element, u"horzformat"),
            .vertFormat = GetFormat(element, u"vertformat"),
            .fill = ParseHex(GetText(element, u"fill")),
            .ignore = ParseHex(GetText(element, u"ignore"))};
}

ZQCSkinGradient BuildGradient(const ZQCDocElement& element)
{
    return {.start = GetColor(element, u"start"),
            .end = GetColor(element, u"end"),
            .vertical = ParseInt(GetText(element, u"type")) == 1};
}

/// Collects one widget at a time and builds it when it ends.
class ZQCSkinXmlHandler : public ZQCDocHandler {
public:
    explicit ZQCSkinXmlHandler(ZQCSkinWidgets& widgets) : m_widgets(widgets) {}

    void OnSkinStart(std::u16string_view element, XmlAttributes attributes)
    {
        if (EqualsNoCase(element, u"skin"))
            m_widgets.ignoreFontColor = ParseInt(FindAttributeNoCase(attributes, u"ignorefontcolor")) != 0;
        // The element is handled before the depth grows, so it is seen at its own depth and its
        // children one deeper.
        OnStartElement(element, attributes);
        ++m_nDocDepth;
    }

    void OnSkinEnd(std::u16string_view element)
    {
        // Goes down before the test, so that the depth is again what it was when this element
        // started.
        --m_nDocDepth;
        if (IsInElement(element)) OnWidgetEnd();
        EndElement();
    }

private:
    void OnStartElement(std::u16string_view element, XmlAttributes attributes)
    {
        // Set before the check below, so that the widget element is recorded as well, with the
        // name that BuildWidget needs.
        if (EqualsNoCase(element, u"widget")) m_nKind = DocElementKind::Widget;
        if (m_nKind == DocElementKind::Widget) StartElement(element, attributes);
    }

    void OnWidgetEnd()
    {
        BuildWidget();
        Reset();
    }

    void BuildWidget()
    {
        const ZQCDocAttrMap* attributes = FindFirst(u"widget");
        const std::u16string_view name = attributes ? attributes->GetAttr(u"name").value_or(u"") : u"";
        if (name.empty()) return;

        // A second widget of the same name starts afresh: states that only the first one had are
        // lost, not merged.
        ZQCSkinWidget& widget = m_widgets.byName[std::u16string(name)] = {};
        // The depth is the widget's own at this point. For a widget at depth 1 the states are
        // sought at 2, and BuildState seeks images and gradients at 3.
        m_nBuildDepth = m_nDocDepth + 1;
        while (const ZQCDocElement* element = FindNext()) {
            // Built even for an element that names no state; the result is then dropped. Of two
            // elements for one state, the later wins.
            const ZQCSkinState state = BuildState(*element);
            for (size_t slot = 0; slot < widget.size(); ++slot)
                if (element->IsNamed(kStateNames[slot])) widget[slot] = state;
        }
    }

    /// Moves the cursor past the element's children.
    ZQCSkinState BuildState(const ZQCDocElement& element)
    {
        ZQCSkinState state;
        state.foreColor = GetColor(element, u"forecolor");
        state.backColor = GetColor(element, u"backcolor");
        state.borderColor = GetColor(element, u"bordercolor");
        ++m_nBuildDepth;
        while (const ZQCDocElement* child = FindNext()) {
            if (child->IsNamed(u"image")) state.image = BuildImageRef(*child);
            if (child->IsNamed(u"gradient")) state.gradient = BuildGradient(*child);
        }
        // Must undo the step above, or the loop in BuildWidget would go on looking among children
        // instead of at the next state.
        --m_nBuildDepth;
        return state;
    }

    ZQCSkinWidgets& m_widgets;
};

} // namespace

ZQCSkinImageset ReadImageset(ByteView document, int scale)
{
    ZQCImagesetContext context;
    context.scale = scale;
    // The callbacks hold a pointer to the local context, which is enough because the parsing is
    // over when ParseDocument returns.
    ParseDocument(document, {std::bind_front(&ZQCImagesetContext::OnImagesetStart, &context),
                             std::bind_front(&ZQCImagesetContext::OnImagesetEnd, &context)});
    // A member of a local variable is not moved on return by itself; without the move both strings
    // and map would be copied.
    return std::move(context.imageset);
}

ZQCSkinWidgets ReadWidgets(ByteView document)
{
    ZQCSkinWidgets widgets;
    ZQCSkinXmlHandler handler(widgets);
    ParseDocument(document, {std::bind_front(&ZQCSkinXmlHandler::OnSkinStart, &handler),
                             std::bind_front(&ZQCSkinXmlHandler::OnSkinEnd, &handler)});
    return widgets;
}

COLORREF ParseHexColor(std::u16string_view text)
{
    constexpr size_t kDigits = 6;
    std::u16string digits(text.substr(0, kDigits));
    digits.resize(kDigits, u'0');
    // For "12G456" the first bad character is at 2, so 2 / 2 = 1 pair stays and the result is
    // "120000". For "1G3456" it is at 1, which leaves no whole pair and gives "000000". A short
    // "12345" was filled up to "123450" before and keeps all three pairs.
    const size_t wholePairs = (std::ranges::find_if_not(digits, IsHexDigit) - digits.begin()) / 2;
    digits.resize(wholePairs * 2);
    digits.resize(kDigits, u'0');
    return WebColor(ParseHex(digits));
}
