/*
 * Parses a compiled page into a tree, makes one random change in it and writes it out again. The
 * change is found by walking down: Mutate calls itself on a child for as long as it draws Descend
 * and the child is a container, and each level rebuilds its element around the changed children.
 * The choices all come from one seeded generator, so the same seed and page give the same result.
 */
#include "fuzz/PageMutator.h"

#include "document/WritePage.h"

#include <climits>

namespace {

struct IdRange {
    int first;
    int count;
};

// A range is drawn first, then an id within it. Overlaps therefore add weight: ids 1 to 3 lie in
// two ranges and come up far more often than 4 to 38.
constexpr IdRange kElementIds[] = {{0x01, 3}, {0x01, 0x26}, {0xF001, 14}, {0xF002, 1}};
constexpr IdRange kAttrIds[] = {{0x01, 0x20}, {0x01, 0x20}, {0x2000, 13}, {0x4001, 5}, {0x8001, 0x1B}};

constexpr int kNumbers[] = {0,   1,   1,   2,   3,  4,    5,    7,      64,    101,     103,    120,
                            127, 130, 192, 240, -1, -100, -200, -32768, 32767, INT_MIN, INT_MAX};

constexpr std::u16string_view kWords[] = {
    u"1",        u"a",         u"下一页",        u" ",
    u"\r\n",     u"\t",        u"\xD83D",        u"一些，文字。and words ",
    u"#",        u"%",         u"http://a.cn/",  u"2010-02-31",
    u"{search}", u"{refresh}", u"@thisHistory",  u"{replacewithusername}",
    u"{sms}",    u"{click}",   u"{viewhistory}", u"text/vnd.wap.wml"};

enum class Change { Descend, AddAttr, Insert, Repeat, Wrap, Remove };

// Repeated entries are weights: Descend has three chances in nine, AddAttr two, the others one
// each.
constexpr Change kChanges[] = {Change::Descend, Change::Descend, Change::Descend,
                               Change::AddAttr, Change::AddAttr, Change::Insert,
                               Change::Repeat,  Change::Wrap,    Change::Remove};

} // namespace

std::optional<Bytes> PageMutator::Mutate(ByteView page)
{
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page);
    return root ? std::optional(WritePage(Mutate(*root))) : std::nullopt;
}

ZQCPageElement PageMutator::Mutate(const ZQCPageElement& parent)
{
    std::vector<ZQCPageElement> children = parent.GetChildren();
    // One position past the last child may be drawn, and there only Insert is possible. With three
    // children that is one chance in four; an empty parent is certain to get an element.
    const auto child = children.begin() + Below(children.size() + 1);
    switch (child == children.end() ? Change::Insert : kChanges[Below(std::size(kChanges))]) {
    case Change::Descend:
        if (IsContainer(child->GetId())) {
            *child = Mutate(*child);
            break;
        }
        // A child that cannot hold children gets an attribute instead.
        [[fallthrough]];
    case Change::AddAttr: AddAttr(*child); break;
    case Change::Insert: children.insert(child, MakeElement()); break;
    // The copied element may lie in the vector that grows; insert allows for that.
    case Change::Repeat: children.insert(child, children[Below(children.size())]); break;
    case Change::Wrap:
        // If the new element is no container, nothing is wrapped and the page stays unchanged.
        if (ZQCPageElement outer = MakeElement(); IsContainer(outer.GetId())) {
            outer.AddChild(*child);
            *child = outer;
        }
        break;
    case Change::Remove: children.erase(child); break;
    }

    // The copy keeps the parent's own id and attributes; only its children are replaced.
    ZQCPageElement changed = parent;
    changed.DeleteChildren();
    for (ZQCPageElement& element : children)
        changed.AddChild(std::move(element));
    return changed;
}

ZQCPageElement PageMutator::MakeElement()
{
    const IdRange ids = kElementIds[Below(std::size(kElementIds))];
    const auto id = static_cast<ElementId>(ids.first + Below(ids.count));
    ZQCPageElement element = ZQCPageElement().AddChild(id, IsContainer(id) ? u"" : MakeText());
    // Adds 0 to 11 attributes.
    for (int count = Below(12); count > 0; --count)
        AddAttr(element);
    return element;
}

void PageMutator::AddAttr(ZQCPageElement& element)
{
    const IdRange ids = kAttrIds[Below(std::size(kAttrIds))];
    const auto id = static_cast<AttrId>(ids.first + Below(ids.count));
    if (IsTextAttr(id))
        element.NewAttr(id, MakeText());
    else
        element.NewAttr(id, kNumbers[Below(std::size(kNumbers))]);
}

std::u16string PageMutator::MakeText()
{
    std::u16string text;
    do {
        // There is at least one word, and each further one has an even chance, which makes two on
        // average.
        text += kWords[Below(std::size(kWords))];
    } while (Below(2) == 0);
    return text;
}
