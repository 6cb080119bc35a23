#pragma once

// The vocabulary of compiled pages. A page may carry ids that are not listed here.

#include <cstdint>
#include <string_view>

enum class ElementId : uint16_t {
    Txt = 0x01,
    Img = 0x02,
    Line = 0x03,
    Field = 0x09,
    ListBoxItem = 0x0B,
    CheckBox = 0x0F,
    Radio = 0x12,
    Title = 0x13,
    Page = 0x14,
    Base = 0x15,
    Cookie = 0x16,
    Dialog = 0x17,
    DatePicker = 0x18,
    Anchor = 0x19,
    Reset = 0x1A,
    Submit = 0x1B,
    FilePicker = 0x1C,
    Attachment = 0x1D,
    SecCode = 0x1E,
    Jump = 0x1F,
    Button = 0x20,
    Param = 0x21,
    PageData = 0x22,
    TabLink = 0x23,
    PKey = 0x24,
    Func = 0x25,
    DpmItem = 0x26,

    ListBox = 0xF001,
    Block = 0xF002,
    Tab = 0xF003,
    SubPage = 0xF004,
    Collapse = 0xF005,
    Data = 0xF006,
    DpMenu = 0xF007,
    Form = 0xF00A,
    TabData = 0xF00B,
    LinkGroup = 0xF00C,
    Prompt = 0xF00D,
    A = 0xF00E,

    Root = 0xFFFF,
};

enum class AttrId : uint16_t {
    Align = 0x01,
    Follow = 0x02,
    VAlign = 0x03,
    Fire = 0x04,
    Type = 0x05,
    Hide = 0x06,
    Select = 0x07,
    Underline = 0x08,
    Bold = 0x09,
    Checked = 0x0C,
    Lines = 0x0D,
    Password = 0x0E,
    Multiple = 0x10,
    AddToMenu = 0x11,
    Key = 0x12,
    Method = 0x13,
    EncType = 0x14,
    Border = 0x15,
    BigPic = 0x16,
    FontSize = 0x17,
    Shrink = 0x18,
    Size = 0x19,
    NoBr = 0x1A,
    Collapse = 0x1B,
    Ia = 0x1C,
    NoEmpty = 0x1D,
    DigiOnly = 0x1E,
    Update = 0x1F,
    Focus = 0x20,

    Width = 0x2000,
    Height = 0x2001,
    LSpace = 0x2005,
    RSpace = 0x2006,
    TSpace = 0x2007,
    BSpace = 0x2008,
    ISpace = 0x2009,
    OSpace = 0x200A,
    MaxLen = 0x200B,
    LnSpace = 0x200C,

    Color = 0x4001,
    Id = 0x4002,
    DlgId = 0x4003,
    BgColor = 0x4004,
    NIdx = 0x4005,
    MaxSize = NIdx,

    Link = 0x8001,
    Src = 0x8002,
    Name = 0x8003,
    Value = 0x8005,
    Label = 0x8006,
    Stock = 0x8007,
    Charset = 0x800B,
    Scheme = 0x8010,
    UserPw = 0x8011,
    Host = 0x8012,
    Port = 0x8013,
    Path = 0x8014,
    Cmd = 0x8015,
    AppUri = 0x8016,
    CType = 0x8017,
    Domain = 0x8018,
    Load = 0x8019,
    Hint = 0x801A,
    Sid = 0x801B,
};

/// A container's content is elements; that of any other element, a leaf, is bytes.
constexpr bool IsContainer(ElementId id)
{
    return id >= ElementId{0xF000};
}

constexpr bool IsTextAttr(AttrId id)
{
    return id >= AttrId{0x8000};
}

/// The bytes that the value of a number attribute takes.
constexpr size_t GetNumberSize(AttrId id)
{
    if (id < AttrId{0x2000}) return 1;
    return id < AttrId{0x4000} ? 2 : 4;
}

/// For diagnostics. Empty for an id without a name.
std::u16string_view FindPageElementName(ElementId id);
std::u16string_view FindPageAttrName(AttrId id);
