#include "document/compiled/PageIds.h"

#include <algorithm>

namespace {

template <typename Id>
struct NamedId {
    Id id;
    std::u16string_view name;
};

constexpr NamedId<ElementId> kElementNames[] = {
    {ElementId::Txt, u"txt"},
    {ElementId::Img, u"img"},
    {ElementId::Line, u"line"},
    {ElementId::Field, u"field"},
    {ElementId::ListBoxItem, u"listboxitem"},
    {ElementId::CheckBox, u"checkbox"},
    {ElementId::Radio, u"radio"},
    {ElementId::Title, u"title"},
    {ElementId::Page, u"page"},
    {ElementId::Base, u"base"},
    {ElementId::Cookie, u"cookie"},
    {ElementId::Dialog, u"dialog"},
    {ElementId::DatePicker, u"datepicker"},
    {ElementId::Anchor, u"anchor"},
    {ElementId::Reset, u"reset"},
    {ElementId::Submit, u"submit"},
    {ElementId::FilePicker, u"filepicker"},
    {ElementId::Attachment, u"attachment"},
    {ElementId::SecCode, u"seccode"},
    {ElementId::Jump, u"jump"},
    {ElementId::Button, u"button"},
    {ElementId::Param, u"param"},
    {ElementId::PageData, u"pagedata"},
    {ElementId::TabLink, u"tablink"},
    {ElementId::PKey, u"pkey"},
    {ElementId::Func, u"func"},
    {ElementId::DpmItem, u"dpmitem"},
    {ElementId::ListBox, u"listbox"},
    {ElementId::Block, u"block"},
    {ElementId::Tab, u"tab"},
    {ElementId::SubPage, u"subpage"},
    {ElementId::Collapse, u"collapse"},
    {ElementId::Data, u"data"},
    {ElementId::DpMenu, u"dpmenu"},
    {ElementId::Form, u"form"},
    {ElementId::TabData, u"tabdata"},
    {ElementId::LinkGroup, u"linkgroup"},
    {ElementId::Prompt, u"prompt"},
    {ElementId::A, u"a"},
};

constexpr NamedId<AttrId> kAttrNames[] = {
    {AttrId::Align, u"align"},
    {AttrId::Follow, u"follow"},
    {AttrId::VAlign, u"valign"},
    {AttrId::Fire, u"fire"},
    {AttrId::Type, u"type"},
    {AttrId::Hide, u"hide"},
    {AttrId::Select, u"select"},
    {AttrId::Underline, u"underline"},
    {AttrId::Bold, u"bold"},
    {AttrId::Checked, u"checked"},
    {AttrId::Lines, u"lines"},
    {AttrId::Password, u"password"},
    {AttrId::Multiple, u"multiple"},
    {AttrId::AddToMenu, u"addtomenu"},
    {AttrId::Key, u"key"},
    {AttrId::Method, u"method"},
    {AttrId::EncType, u"enctype"},
    {AttrId::Border, u"border"},
    {AttrId::BigPic, u"bigpic"},
    {AttrId::FontSize, u"fontsize"},
    {AttrId::Shrink, u"shrink"},
    {AttrId::Size, u"size"},
    {AttrId::NoBr, u"nobr"},
    {AttrId::Collapse, u"collapse"},
    {AttrId::Ia, u"ia"},
    {AttrId::NoEmpty, u"noempty"},
    {AttrId::DigiOnly, u"digionly"},
    {AttrId::Update, u"update"},
    {AttrId::Focus, u"focus"},
    {AttrId::Width, u"width"},
    {AttrId::Height, u"height"},
    {AttrId::LSpace, u"lspace"},
    {AttrId::RSpace, u"rspace"},
    {AttrId::TSpace, u"tspace"},
    {AttrId::BSpace, u"bspace"},
    {AttrId::ISpace, u"ispace"},
    {AttrId::OSpace, u"ospace"},
    {AttrId::MaxLen, u"maxlen"},
    {AttrId::LnSpace, u"lnspace"},
    {AttrId::Color, u"color"},
    {AttrId::Id, u"id"},
    {AttrId::DlgId, u"dlgid"},
    {AttrId::BgColor, u"bgcolor"},
    {AttrId::NIdx, u"nidx"},
    {AttrId::MaxSize, u"maxsize"},
    {AttrId::Link, u"link"},
    {AttrId::Src, u"src"},
    {AttrId::Name, u"name"},
    {AttrId::Value, u"value"},
    {AttrId::Label, u"label"},
    {AttrId::Stock, u"stock"},
    {AttrId::Charset, u"charset"},
    {AttrId::Scheme, u"scheme"},
    {AttrId::UserPw, u"userpw"},
    {AttrId::Host, u"host"},
    {AttrId::Port, u"port"},
    {AttrId::Path, u"path"},
    {AttrId::Cmd, u"cmd"},
    {AttrId::AppUri, u"appuri"},
    {AttrId::CType, u"ctype"},
    {AttrId::Domain, u"domain"},
    {AttrId::Load, u"load"},
    {AttrId::Hint, u"hint"},
    {AttrId::Sid, u"sid"},
};

template <typename Id, size_t N>
std::u16string_view FindName(const NamedId<Id> (&table)[N], Id id)
{
    const auto row = std::ranges::find(table, id, &NamedId<Id>::id);
    return row == std::end(table) ? std::u16string_view() : row->name;
}

} // namespace

std::u16string_view FindPageElementName(ElementId id)
{
    return FindName(kElementNames, id);
}

std::u16string_view FindPageAttrName(AttrId id)
{
    return FindName(kAttrNames, id);
}
