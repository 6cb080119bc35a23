/*
 * Turns single page elements into leaf controls: a handler reads the element's attributes, makes
 * the control, gives it its settings and item data, and hands it to the container of the scope.
 * Form inputs go through AddInput, so that the scope's form knows them as well. Some handlers
 * leave something behind for later elements: radios their group, a password field its form, a list
 * box a level on the builder's stack, whose options are added as the walk goes on.
 */
#include "controls/ComboBox.h"
#include "controls/CtrlAnchor.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlCheckBox.h"
#include "controls/CtrlImage.h"
#include "controls/CtrlLine.h"
#include "controls/CtrlRadio.h"
#include "controls/DatePicker.h"
#include "controls/ImageItem.h"
#include "controls/LinkGroup.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/FieldEx.h"
#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "document/builders/CompiledPageBuilder.h"
#include "document/builders/ContentControls.h"
#include "document/builders/ElementStyle.h"
#include "document/builders/LinkCommand.h"
#include "document/builders/LinkLists.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "platform/system/Screen.h"
#include "screens/stores/UserInfo.h"
#include "ui/BuiltinImages.h"
#include "ui/Drawing.h"
#include "ui/ImageTable.h"
#include "ui/ViewCommand.h"
#include "ui/image/Image.h"

namespace {

// Compared exactly, case included, with a text's command. A text with this command shows the saved
// user name instead of becoming a link.
constexpr std::u16string_view kUserNameToken = u"{replacewithusername}";
// Caps the rows shown, not the text: an element that asks for 500 lines gets a field of 20 rows.
constexpr int kMaxFieldLines = 20;

// The common settings come straight after construction, so whatever a caller sets on the returned
// control afterwards wins over them.
template <typename T, typename... Args>
std::unique_ptr<T> MakeControl(const ZQCPageElement& element, Args... args)
{
    auto control = std::make_unique<T>(args...);
    ApplyCommonSettings(*control, element);
    return control;
}

// Overwrites the alignment that the control had so far. BuildField adds the element's bits to it
// instead, and so does not use this.
template <typename T>
std::unique_ptr<T> MakeAlignedControl(const ZQCPageElement& element)
{
    auto control = MakeControl<T>(element);
    control->m_nAlign = ReadAlignment(element);
    return control;
}

ItemFormInput ReadFormInput(const ZQCPageElement& element)
{
    return MakeFormInput(element.GetText(AttrId::Name), element.GetText(AttrId::Value),
                         ReadServerAction(element));
}

// For inputs whose name, value and server action go into the item data unchanged. T must therefore
// have both m_nAlign and SetItemData.
template <typename T>
std::unique_ptr<T> MakeInputControl(const ZQCPageElement& element)
{
    auto control = MakeAlignedControl<T>(element);
    control->SetItemData(MakeItemData(ReadFormInput(element)));
    return control;
}

// Text runs

void ShowSavedUserName(ZQCCtrlTextEx& run, const ZQCFrame* frame, const PageOrigin& origin)
{
    // Tab pages are built without a frame, so a null frame is normal here and the host comes from
    // the page's origin.
    const ZQCUrlParts* address = frame ? frame->GetURLParts() : nullptr;
    const std::u16string& site = address && !address->host.empty() ? address->host : origin.GetHost();
    // Without a saved login for the host the run keeps the text that BuildText gave it from the
    // element's content.
    if (const auto login = ZQCUserInfo::GetInstance().GetLogin(site)) run.SetText(login->userName);
}

// A host that the origin may not speak for is dropped, not the link: address and server action
// stay, and link.host stays empty.
ItemLink ReadTextLink(const ZQCPageElement& element, const PageOrigin& origin)
{
    ItemLink link;
    link.address = element.GetText(AttrId::Link);
    link.server = ReadServerAction(element);
    // That host's cookies go with the request.
    if (const std::u16string& host = element.GetText(AttrId::Host); origin.SpeaksForHost(host))
        link.host = host;
    return link;
}

// Pictures

std::shared_ptr<ZQCImage> FindStockPicture(std::u16string_view name)
{
    if (IsSameText(name, u"#forum")) return g_pImgForum;
    if (IsSameText(name, u"#attach")) return g_pImgForumAttach;
    if (IsSameText(name, u"#user")) return g_pImgForumUser;
    if (IsSameText(name, u"#bbslogo")) return g_pImgForumLogo;
    // An unknown name gives null, on which ShowStockPicture leaves the control with the size it
    // already has and no picture.
    return nullptr;
}

/// "@1" is the first picture of the page's package, "#forum" one of the program's own.
void ShowStockPicture(ZQCCtrlImage& control, std::u16string_view stock, std::shared_ptr<ZQCImageTable> table)
{
    if (stock.starts_with(u'@')) {
        control.SetPictureTable(std::move(table));
        // Stock numbers start at 1, table slots at 0: "@3" gives slot 2. "@0" and "@-5" both give
        // -1, as negative numbers are raised to 0 first.
        control.SetPictureIndex(std::max(ParseInt(stock.substr(1)), 0) - 1);
    } else if (const std::shared_ptr<ZQCImage> picture = FindStockPicture(stock)) {
        // The picture's own size replaces the width and height that BuildPicture has read from the
        // element, so this must run after those are set.
        control.SetWidth(picture->GetWidth());
        control.SetHeight(picture->GetHeight());
        control.SetBuiltinPicture(picture);
    }
}

void LinkPicture(ZQCCtrlImage& control, const ZQCPageElement& element)
{
    ItemPictureLink link{element.GetText(AttrId::Link), {}, ReadServerAction(element)};
    control.m_fBigPic = element.GetFlag(AttrId::BigPic);
    // The picture's own source doubles as the address of its large version.
    if (control.m_fBigPic) link.largePicture = element.GetText(AttrId::Src);

    // With no address, no large picture and no action there is nothing to do on a click, so the
    // control is disabled and gets no item data.
    if (link.address.empty() && !control.m_fBigPic && link.server.action == 0)
        control.Enable(false);
    else
        control.SetItemData(MakeItemData(std::move(link)));
}

// Fields and lists

std::unique_ptr<ZQCEditField> MakeMultiLineField(const ZQCPageElement& element)
{
    auto field = MakeControl<ZQCFieldEx>(element);
    // BuildField comes here for more than one line, so the result lies between 2 and
    // kMaxFieldLines.
    field->m_nRows = std::min(element.GetInt(AttrId::Lines), kMaxFieldLines);
    field->SetItemData(MakeItemData(ReadFormInput(element)));
    // The visible text is the element's content. The value attribute goes into the item data
    // alone, unlike in a single-line field, where it comes first.
    field->SetText(element.GetContentText());
    return field;
}

std::unique_ptr<ZQCEditField> MakeSingleLineField(const ZQCPageElement& element, bool isPassword)
{
    auto field = MakeControl<ZQCCtrlField>(element);
    field->SetSize(element.GetUnsigned(AttrId::Size, ZQCObject::kAutomatic));
    field->SetNumeric(element.GetFlag(AttrId::DigiOnly));
    field->SetPassword(isPassword);

    ItemFormInput input = ReadFormInput(element);
    input.isPassword = isPassword;
    // A copy, because the input may be moved into the item data before the text is set. The value
    // attribute wins, and the content serves when it is empty.
    const std::u16string text = input.value.empty() ? element.GetContentText() : input.value;
    const std::u16string& token = element.GetText(AttrId::Cmd);
    // A field with a command token carries that command in place of its form input. Of the server
    // action it passes on the action, not the node index.
    field->SetItemData(token.empty() ? MakeItemData(std::move(input))
                                     : MakeCommandItem(token, {.action = input.server.action}));
    field->SetText(text);
    return field;
}

// Buttons

std::unique_ptr<ZQCCtrlButton> MakeButton(const ZQCPageElement& element, ControlKind kind,
                                          std::u16string_view defaultCaption = {})
{
    auto button = MakeControl<ZQCCtrlButton>(element, kind);
    const std::u16string caption = element.GetContentText();
    // Without a default caption the text may stay empty, which BuildButton takes as the sign to
    // hide the button.
    button->SetText(caption.empty() ? defaultCaption : caption);
    return button;
}

/// The button's link or else its token. Null when it has neither.
std::unique_ptr<ZQCItemData> ReadButtonTarget(const ZQCPageElement& element)
{
    // The link comes first: when it is there, neither the token nor the element's server action is
    // read.
    if (const std::u16string& link = element.GetText(AttrId::Link); !link.empty()) return MakeLinkItem(link);
    const std::u16string& token = element.GetText(AttrId::Cmd);
    return token.empty() ? nullptr : MakeCommandItem(token, ReadServerAction(element));
}

std::unique_ptr<ZQCCtrlButton> MakePickerButton(std::u16string_view caption, ItemPickerCommand command)
{
    // Picker buttons have no element of their own, so they start from MakeContent instead of
    // MakeControl.
    auto button = MakeContent<ZQCCtrlButton>();
    button->SetText(caption);
    button->m_fInline = true;
    button->SetItemData(MakeItemData(command));
    return button;
}

} // namespace

// The form gets a plain pointer and the container the ownership. The form must come first, since
// control is empty once it has been moved. An input outside a form is still shown.
void CompiledPageBuilder::AddInput(std::unique_ptr<ZQCObject> control, const BuildScope& scope)
{
    if (scope.form) scope.form->AddControl(control.get());
    scope.container->AddChild(std::move(control));
}

void CompiledPageBuilder::BuildText(const ZQCPageElement& element, const BuildScope& scope)
{
    auto run = MakeAlignedControl<ZQCCtrlTextEx>(element);
    run->SetText(element.GetContentText());
    run->m_crText = element.GetColor(AttrId::Color).value_or(kNoColor);
    run->m_fBold = element.GetFlag(AttrId::Bold);
    run->m_fNoBreak = element.GetFlag(AttrId::NoBr);

    // A missing attribute counts as 1, so links are underlined unless the element says 0.
    const bool underline = element.GetUnsigned(AttrId::Underline, 1) != 0;
    const std::u16string& token = element.GetText(AttrId::Cmd);
    // The order decides when several are given: an address or the Ia flag beats a command, and the
    // user name token is tested before it could become an ordinary command link.
    if (!element.GetText(AttrId::Link).empty() || element.GetFlag(AttrId::Ia))
        MakeLink(*run, MakeItemData(ReadTextLink(element, m_context.origin)), underline);
    else if (token == kUserNameToken)
        ShowSavedUserName(*run, scope.frame, m_context.origin);
    else if (!token.empty())
        MakeLink(*run, MakeCommandItem(token), underline);
    scope.container->AddChild(std::move(run));
}

void CompiledPageBuilder::BuildPicture(const ZQCPageElement& element, const BuildScope& scope)
{
    // Appended first, and the pointer kept, because the list of page images below refers to the
    // finished control.
    ZQCCtrlImage* control = scope.container->Append(MakeAlignedControl<ZQCCtrlImage>(element));
    control->m_nFontCode = kFontContent;
    control->SetWidth(ReadExtent(element, AttrId::Width, GetUnit()));
    control->SetHeight(ReadExtent(element, AttrId::Height, GetUnit()));
    LinkPicture(*control, element);

    if (const std::u16string& stock = element.GetText(AttrId::Stock); !stock.empty()) {
        // The table was taken from the frame in Begin, so pictures in tab pages find it too.
        // Without one, a picture that is not a stock one gets no slot and is not listed for
        // loading.
        ShowStockPicture(*control, stock, m_pictures);
    } else if (m_pictures) {
        // Reserves an empty slot. The entry in m_PageImages ties the source address to this slot
        // and control, so that the picture can be put there later.
        const int slot = m_pictures->Add(nullptr);
        control->SetPictureTable(m_pictures);
        control->SetPictureIndex(slot);
        m_context.resources.m_PageImages.push_back({element.GetText(AttrId::Src), slot, {}, control});
    }
}

void CompiledPageBuilder::BuildField(const ZQCPageElement& element, const BuildScope& scope)
{
    // A line count of 0 or 1 gives a single-line field. The password attribute counts for such a
    // field only.
    const bool isMultiLine = element.GetInt(AttrId::Lines) > 1;
    const bool isPassword = !isMultiLine && element.GetInt(AttrId::Password) == 1;
    auto field = isMultiLine ? MakeMultiLineField(element) : MakeSingleLineField(element, isPassword);
    field->m_nAlign |= ReadAlignment(element);
    field->m_fNoEmpty = element.GetFlag(AttrId::NoEmpty);
    // A missing limit and an explicit -1 are treated alike: the field keeps the limit it was made
    // with.
    if (element.GetInt(AttrId::MaxLen, -1) != -1) field->m_nMaxLength = element.GetUnsigned(AttrId::MaxLen);
    // Hidden, but still added to the form and the container below.
    if (element.GetFlag(AttrId::Hide)) field->Hide();

    // With several password fields the form of the last one built stays. One outside a form leaves
    // the state as it was.
    if (isPassword && scope.form) m_context.state.m_pLoginForm = scope.form;
    AddInput(std::move(field), scope);
}

/// A list that is being filled: its options come a slice at a time, as elements do.
struct CompiledPageBuilder::ListFill {
    // Not owned: the box belongs to the container. LeaveClearedLevels drops the level that holds
    // this before it is used on an emptied container.
    ZQCComboBox& box;
    ServerAction server; ///< That of the option before, which the next takes unless it has its own.
};

void CompiledPageBuilder::BuildListBox(const ZQCPageElement& element, const BuildScope& scope)
{
    auto box = MakeControl<ZQCComboBox>(element);
    box->m_fInline = false;
    box->SetItemData(MakeItemData(ReadFormInput(element)));
    box->SetUserData(&m_context.page);
    // Taken before the box is moved away, since the options are added after this method has
    // returned.
    ZQCComboBox& list = *box;
    AddInput(std::move(box), scope);
    BuildChildren(element, scope);
    // BuildChildren has just pushed the level of the options, so back() is that one. The mark
    // makes BuildSome pass its children to AddOption and not to BuildElement.
    m_levels.back().list = std::make_shared<ListFill>(ListFill{list});
}

void CompiledPageBuilder::AddOption(ListFill& fill, const ZQCPageElement& entry)
{
    if (entry.GetId() != ElementId::ListBoxItem) return;
    // Updated before the caption is tested, so an option without a caption is left out of the list
    // and still hands its action on to the next.
    fill.server = ReadServerAction(entry, fill.server);
    const std::u16string caption = entry.GetContentText();
    if (caption.empty()) return;

    ZQCListItem& item = fill.box.AddItem(caption);
    item.m_strValue = entry.GetText(AttrId::Value);
    item.m_server = fill.server;
    if (entry.GetFlag(AttrId::Checked)) fill.box.SelectIndex(item.m_nIndex);
}

void CompiledPageBuilder::BuildRadio(const ZQCPageElement& element, const BuildScope& scope)
{
    BuildState& state = m_context.state;
    // Only neighbours in the run of radios share a group. Names a, a, b, a give three groups, as
    // the last a follows b and starts anew. The name is kept in the build state, so a group goes
    // on across slices.
    if (const std::u16string& name = element.GetText(AttrId::Name); name != state.m_strRadioName) {
        state.m_strRadioName = name;
        state.m_pRadioGroup = nullptr;
    }
    auto radio = MakeInputControl<ZQCCtrlRadio>(element);
    // Joined before the check is set, so that the radio is already part of its group by then.
    state.m_pRadioGroup = radio->JoinGroup(state.m_pRadioGroup);
    radio->SetChecked(element.GetFlag(AttrId::Checked));
    AddInput(std::move(radio), scope);
}

void CompiledPageBuilder::BuildCheckBox(const ZQCPageElement& element, const BuildScope& scope)
{
    auto box = MakeInputControl<ZQCCtrlCheckBox>(element);
    box->SetChecked(element.GetFlag(AttrId::Checked));
    AddInput(std::move(box), scope);
}

void CompiledPageBuilder::BuildDatePicker(const ZQCPageElement& element, const BuildScope& scope)
{
    AddInput(MakeInputControl<ZQCDatePicker>(element), scope);
}

void CompiledPageBuilder::BuildLine(const ZQCPageElement& element, const BuildScope& scope)
{
    ZQCCtrlLine* line = scope.container->Append(MakeAlignedControl<ZQCCtrlLine>(element));
    if (const std::optional<COLORREF> color = element.GetColor(AttrId::Color)) line->SetColor(*color);
    // For a line the width attribute is its thickness, one scaled pixel when missing.
    line->SetThickness(ReadSpace(element, AttrId::Width, Scale(1)));
}

void CompiledPageBuilder::BuildReset(const ZQCPageElement& element, const BuildScope& scope)
{
    auto button = MakeButton(element, ControlKind::Reset, u"清空");
    button->SetItemData(MakeItemData(MakePageCommand(ViewCommand::ResetForm)));
    AddInput(std::move(button), scope);
}

void CompiledPageBuilder::BuildSubmit(const ZQCPageElement& element, const BuildScope& scope)
{
    ItemPageCommand submit = MakePageCommand(ViewCommand::SubmitForm, ReadServerAction(element));
    submit.name = element.GetText(AttrId::Name);
    submit.value = element.GetText(AttrId::Value);

    auto button = MakeButton(element, ControlKind::Submit, u"提交");
    auto target = ReadButtonTarget(element);
    // A link or command takes the place of the submit command, and the name and value read above
    // are then not used.
    button->SetItemData(target ? std::move(target) : MakeItemData(std::move(submit)));
    AddInput(std::move(button), scope);
}

void CompiledPageBuilder::BuildButton(const ZQCPageElement& element, const BuildScope& scope)
{
    auto target = ReadButtonTarget(element);
    const ServerAction server = ReadServerAction(element);
    // The last resort, when there is neither link nor token. Either number being set is enough.
    // Otherwise the target stays null and the button is added without an action.
    if (!target && (server.nodeIndex != 0 || server.action != 0))
        target = MakeItemData(MakePageCommand(ViewCommand::ServerAction, server));

    auto button = MakeButton(element, ControlKind::Button);
    button->m_nFontCode = kFontContent;
    button->SetItemData(std::move(target));
    if (button->GetText().empty()) button->Hide();
    AddInput(std::move(button), scope);
}

void CompiledPageBuilder::BuildFilePicker(const ZQCPageElement& element, const BuildScope& scope)
{
    auto path = MakeContent<ZQCCtrlField>();
    path->m_nKind = ControlKind::FilePicker;
    // Leaves room for the two buttons beside it: with a screen of 480, buttons of 60 and a scaled
    // margin of 20, the field may take 480 - 120 - 20 = 340.
    path->m_nMaxWidth = GetScreenWidth() - 2 * GetBrowseButtonWidth() - Scale(20);
    path->m_fInteractive = false;
    path->SetItemData(MakeItemData(
        MakeFormInput(element.GetText(AttrId::Name), {}, {.nodeIndex = element.GetUnsigned(AttrId::NIdx)})));

    auto preview = MakeContent<ZQCImageItem>();
    preview->m_fLineSpace = false;
    preview->m_fInteractive = false;

    // Plain pointers, taken while both are still owned here. Moving the owners into the container
    // leaves the objects where they are, so the three commands go on naming the same picture and
    // field.
    const auto command = [picture = preview.get(), field = path.get()](int id) {
        return ItemPickerCommand{id, picture, field};
    };
    preview->SetCaption(u"删除", MakeItemData(command(ViewCommand::ClearPicture)));

    // The path field alone joins the form. The buttons and the preview are children of the
    // container and no inputs.
    AddInput(std::move(path), scope);
    scope.container->AddChild(MakePickerButton(u"浏览", command(ViewCommand::BrowsePicture)));
    scope.container->AddChild(MakePickerButton(u"拍照", command(ViewCommand::TakePicture)));
    scope.container->AddChild(std::move(preview));
}

void CompiledPageBuilder::BuildSecurityCode(const ZQCPageElement& element, const BuildScope& scope)
{
    auto field = MakeContent<ZQCCtrlField>();
    auto picture = MakeContent<ZQCCtrlImage>();
    field->SetWaitText(u"读取中...");
    picture->m_fPlaceholder = false;

    ItemFormInput input = MakeFormInput(element.GetText(AttrId::Name));
    input.codeAddress = element.GetText(AttrId::Link);
    input.codePicture = picture.get();
    input.codeField = field.get();
    // The picture gets a copy before the flag is set, the field the flagged one. Both hold the
    // same pointers, so either can reach the other, and both must be in the same container to go
    // together.
    picture->SetItemData(MakeItemData(input));
    input.isCodeField = true;
    field->SetItemData(MakeItemData(std::move(input)));

    AddInput(std::move(field), scope);
    scope.container->AddChild(std::move(picture));
}

void CompiledPageBuilder::BuildAnchor(const ZQCPageElement& element, const BuildScope& scope)
{
    scope.container->Append(std::make_unique<ZQCCtrlAnchor>())->SetName(element.GetText(AttrId::Name));
}

void CompiledPageBuilder::BuildLinkGroup(const ZQCPageElement& element, const BuildScope& scope)
{
    // The element is passed whole and no level is pushed, so its children do not go through
    // BuildElement.
    FillLinkGroup(element, *scope.container->Append(std::make_unique<ZQCLinkGroup>()));
}
