#include "document/builders/ElementStyle.h"

#include "foundation/Scale.h"
#include "ui/FontMgr.h"
#include "ui/Object.h"

namespace {

// In scale units.
constexpr int kMaxExtent = 2048;
constexpr int kMaxSpace = 48;

int ReadHorizontalAlignment(const ZQCPageElement& element)
{
    enum { kLeft, kCentre, kRight };
    switch (element.GetInt(AttrId::Align, kLeft)) {
    case kCentre: return Align::Centre;
    case kRight: return Align::Right;
    default: return Align::Left;
    }
}

int ReadVerticalAlignment(const ZQCPageElement& element)
{
    enum { kTop, kMiddle };
    switch (element.GetInt(AttrId::VAlign, kTop)) {
    case kTop: return Align::Top;
    case kMiddle: return Align::Middle;
    default: return Align::Bottom;
    }
}

std::optional<int> ReadPixels(const ZQCPageElement& element, AttrId id, int unit, int limit)
{
    const int number = element.GetInt(id, -1);
    if (number < 0) return std::nullopt;
    return std::min(number * unit, Scale(limit));
}

} // namespace

int ReadAlignment(const ZQCPageElement& element)
{
    return ReadHorizontalAlignment(element) | ReadVerticalAlignment(element);
}

ServerAction ReadServerAction(const ZQCPageElement& element, ServerAction fallback)
{
    return {element.GetUnsigned(AttrId::NIdx, fallback.nodeIndex),
            element.GetUnsigned(AttrId::Ia, fallback.action)};
}

int ReadExtent(const ZQCPageElement& element, AttrId id, int unit)
{
    return ReadPixels(element, id, unit, kMaxExtent).value_or(ZQCObject::kAutomatic);
}

int ReadSpace(const ZQCPageElement& element, AttrId id, int fallback, int unit)
{
    return ReadPixels(element, id, unit, kMaxSpace).value_or(fallback);
}

void ApplyCommonSettings(ZQCObject& object, const ZQCPageElement& element)
{
    object.m_strName = element.GetText(AttrId::Sid);
    object.m_nFontCode = element.GetUnsigned(AttrId::FontSize, kFontContent);
    object.m_fInline = element.GetFlag(AttrId::Follow);
}
