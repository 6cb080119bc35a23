#include "document/builders/MarkupElementBuilder.h"

#include "controls/ComboBox.h"
#include "controls/CtrlImage.h"
#include "controls/fields/CtrlField.h"
#include "controls/text/CtrlTextEx.h"
#include "document/Form.h"
#include "document/builders/ContentControls.h"
#include "foundation/Options.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "layout/Frame.h"
#include "platform/kernel/InternetUrl.h"
#include "shell/WindowMgr.h"
#include "ui/ImageTable.h"
#include "ui/ViewCommand.h"

#include <utility>

namespace {

constexpr std::u16string_view kDialPrefix = u"wtai://wp/mc;";
constexpr int kMaxFieldSize = 255;

std::u16string_view GetAttr(const ZQCDocElement& record, std::u16string_view name)
{
    return record.m_attrs.GetAttr(name).value_or(u"");
}

/// What a control other than text counts as where it stands beside text.
constexpr char16_t kObjectMark = u'\uFFFC';

std::unique_ptr<ZQCItemData> MakeDialItem(std::u16string_view address)
{
    ItemPageCommand dial = MakePageCommand(ViewCommand::Dial);
    dial.parameter = address.substr(kDialPrefix.size());
    return MakeItemData(std::move(dial));
}

} // namespace

MarkupElementBuilder::MarkupElementBuilder(ZQCMarkupDocHandler& handler, ZQCPage& page, MarkupPage& result,
                                           std::u16string listPickUrl)
    : m_handler(handler), m_page(page), m_result(result), m_listPickUrl(std::move(listPickUrl))
{
}

template <typename T>
T* MarkupElementBuilder::AddToLine(std::unique_ptr<T> control)
{
    control->m_fInline = std::exchange(m_handler.m_fContinueLine, true);
    // White space before anything but text does not show.
    m_lastShown = kObjectMark;
    m_lastLink = 0;
    m_gap = SourceGap::None;
    m_textGoesOn = false;
    return m_handler.m_pContainer->Append(std::move(control));
}

std::u16string MarkupElementBuilder::AsShown(std::u16string_view source) const
{
    return m_isWml ? UnescapeDollars(source) : std::u16string(source);
}

bool MarkupElementBuilder::IsFull() const
{
    return m_handler.m_pContainer->GetChildCount() >= kMaxControls;
}

std::optional<std::u16string> MarkupElementBuilder::MakeAbsolute(std::u16string_view address) const
{
    const ZQCUrlParts* base = m_handler.m_pContainer->GetURLParts();
    if (!base || base->host.empty()) return std::nullopt;
    return InternetCombineUrl(base->ToString(true), address);
}

const ZQCDocElement& MarkupElementBuilder::GetCollected()
{
    m_handler.m_nBuildDepth = m_handler.m_nDocDepth;
    return *m_handler.FindAtDepth(nullptr);
}

std::vector<const ZQCDocElement*> MarkupElementBuilder::GetChildren(const ZQCDocElement& record,
                                                                    int level) const
{
    std::vector<const ZQCDocElement*> children;
    for (const ZQCDocPart& part : record.m_parts)
        if (part.child >= 0) children.push_back(&m_handler.GetChild(level, part));
    return children;
}

void MarkupElementBuilder::BuildMarkupElement()
{
    if (IsFull()) return;
    const ZQCDocElement& element = GetCollected();
    if (m_handler.m_nKind == DocElementKind::Link || m_handler.m_nKind == DocElementKind::Bold)
        BuildInline(element);
    else
        BuildRecord(element, 0, {});
}

void MarkupElementBuilder::BuildRecord(const ZQCDocElement& record, int level, std::u16string_view outerLink)
{
    // clang-format off
    if (record.IsNamed(u"br"))           BuildBreak();
    else if (record.IsNamed(u"img"))     BuildPicture(record, outerLink);
    else if (record.IsNamed(u"input"))   BuildInput(record);
    else if (record.IsNamed(u"select"))  BuildMarkupSelect(record, level);
    else if (record.IsNamed(u"anchor"))  BuildMarkupAction(record, level);
    else if (record.IsNamed(u"timer"))   ReadTimer(record);
    else if (record.IsNamed(u"onevent")) ReadEvent(record, level);
    // clang-format on
}

// Text and pictures

/// The texts of links, bold elements and those that nothing is built of, at any depth, go in the order of
/// the source, each in its own look; whatever else stands among them is built in its place.
void MarkupElementBuilder::BuildInline(const ZQCDocElement& element)
{
    struct Open {
        const ZQCDocElement* record;
        int level;
        Look look;
        size_t next = 0; ///< Its next part.
    };
    // Walked without recursion, as a page may nest elements as deep as it likes.
    std::vector<Open> open{{&element, 0, LookInside(element, {})}};
    std::u16string text;
    Look textLook;
    const auto showText = [&] {
        if (!text.empty()) AddStyledText(std::exchange(text, {}), textLook);
    };

    while (!open.empty() && !IsFull()) {
        Open& top = open.back();
        if (top.next == top.record->m_parts.size()) {
            open.pop_back();
            continue;
        }
        const ZQCDocPart& part = top.record->m_parts[top.next++];
        if (part.child < 0) {
            if (textLook != top.look) showText();
            text += part.text;
            textLook = top.look;
            continue;
        }
        const ZQCDocElement& child = m_handler.GetChild(top.level, part);
        if (child.IsNamed(u"a") || child.IsNamed(u"b") || !ZQCMarkupDocHandler::IsBuilt(child)) {
            Open inner{&child, top.level + 1, LookInside(child, top.look)};
            open.push_back(inner);
            continue;
        }
        showText();
        BuildRecord(child, top.level + 1, top.look.address);
    }
    showText();
}

/// Bold holds for all inside; the innermost address counts. An "a" without an address leads where the element
/// around it leads.
MarkupElementBuilder::Look MarkupElementBuilder::LookInside(const ZQCDocElement& record, const Look& outer)
{
    Look look = outer;
    const bool isLink = record.IsNamed(u"a");
    if (record.IsNamed(u"b")) look.bold = true;
    const std::optional<std::u16string_view> address = record.m_attrs.GetAttr(u"href");
    if (!address || !(isLink || record.IsNamed(u"b"))) return look;
    look.address = *address;
    look.dials = isLink && address->starts_with(kDialPrefix);
    look.link = address->empty() ? 0 : ++m_links;
    return look;
}

ZQCCtrlTextEx* MarkupElementBuilder::GetOpenRun() const
{
    const ZQCFrame& frame = *m_handler.m_pContainer;
    ZQCObject* last = frame.GetChild(frame.GetChildCount() - 1);
    if (!m_textGoesOn || !last || !last->Is(ObjectType::CtrlTextEx)) return nullptr;
    return static_cast<ZQCCtrlTextEx*>(last);
}

ZQCCtrlTextEx* MarkupElementBuilder::AddMarkupText(std::u16string_view text, bool continues)
{
    return AddText(text, 0, continues);
}

ZQCCtrlTextEx* MarkupElementBuilder::AddText(std::u16string_view text, int link, bool continues)
{
    ZQCCtrlTextEx* run = GetOpenRun();
    m_textGoesOn = false;
    // A text that comes in short pieces would otherwise make one run of all of them.
    if (run && run->GetText().size() >= kMaxRunLength) run = nullptr;
    const MarkupWords spaced = CollapseWhiteSpace(text);
    m_gap = std::max(m_gap, spaced.before);
    // A run that goes on is on the page already: the page takes the rest of its text, full or not.
    if (!run && IsFull()) return nullptr;
    if (spaced.words.empty()) {
        m_textGoesOn = continues && run;
        return nullptr;
    }

    const char32_t before = m_handler.m_fContinueLine ? m_lastShown : 0;
    const bool partsLinks = link != 0 && m_lastLink != 0 && link != m_lastLink;
    const bool blank = ShowsBlank(m_gap, before, FirstCharacter(spaced.words), partsLinks);
    if (run) {
        run->SetText(run->GetText() + (blank ? u" " : u"") + spaced.words);
    } else {
        run = AddToLine(MakeContent<ZQCCtrlTextEx>(spaced.words));
        run->m_fBlankBefore = blank;
    }
    m_lastShown = LastCharacter(spaced.words);
    m_lastLink = link;
    m_gap = spaced.after;
    m_textGoesOn = continues;
    return run;
}

void MarkupElementBuilder::AddStyledText(std::u16string_view text, const Look& look)
{
    ZQCCtrlTextEx* run = AddText(text, look.link);
    if (!run) return;
    run->m_fBold = look.bold;
    const std::u16string_view address = look.address;
    if (address.empty()) return;
    MakeLink(*run, look.dials ? MakeDialItem(address) : MakeLinkItem(address));
    run->m_pFocusGroup = GetFocusGroup(look.link);

    // An address with a "$" may take the page's variables, whose values are known only once it is followed.
    const bool isReadable = !look.dials && address.find(u'$') == address.npos;
    if (isReadable && ZQCOptions::GetInstance().m_bPreRead && IsNextPageLinkText(run->GetText())) {
        run->GetItemData()->As<ItemLink>()->isReadAhead = true;
        // It may be gone by the time its page has been read.
        ZQCWindowMgr::RegisterObject(run);
        m_result.resources.m_PreReadLinks.push_back({MakeAbsolute(address).value_or(u""), run});
    }
}

/// The runs of one link, in as many looks as it has, show the focus together, and the keypad stops at them
/// once.
std::shared_ptr<ZQCFocusGroup> MarkupElementBuilder::GetFocusGroup(int link)
{
    if (link != m_groupedLink) {
        m_groupedLink = link;
        m_linkFocus = std::make_shared<ZQCFocusGroup>();
    }
    return m_linkFocus;
}

void MarkupElementBuilder::BuildBreak()
{
    if (!m_handler.m_fContinueLine) AddToLine(MakeContent<ZQCCtrlTextEx>());
    m_handler.m_fContinueLine = false;
}

void MarkupElementBuilder::BuildPicture(const ZQCDocElement& record, std::u16string_view link)
{
    ZQCCtrlImage* picture = AddPicture(record);
    if (link.empty()) return;
    picture->Enable(true);
    picture->SetItemData(MakeItemData(ItemPictureLink{std::u16string(link), {}, {}}));
}

/// The picture is disabled, so that it takes no focus.
ZQCCtrlImage* MarkupElementBuilder::AddPicture(const ZQCDocElement& record)
{
    const ZQCFrame& frame = *m_handler.m_pContainer;
    const std::u16string source(GetAttr(record, u"src"));
    ItemPictureRequest& request = FindPicture(MakeAbsolute(source).value_or(source));
    request.childIndexes.push_back(frame.GetChildCount());

    ZQCCtrlImage* picture = AddToLine(MakeContent<ZQCCtrlImage>());
    picture->m_strAlt = AsShown(GetAttr(record, u"alt"));
    picture->Enable(false);
    picture->SetPictureTable(frame.GetAttachment());
    picture->SetPictureIndex(request.tableIndex);
    return picture;
}

/// Adds the request, with a slot in the frame's table, when the address is new.
ItemPictureRequest& MarkupElementBuilder::FindPicture(const std::u16string& address)
{
    std::vector<ItemPictureRequest>& requests = m_result.resources.m_PageImages;
    const auto [known, isNew] = m_requestsByAddress.try_emplace(address, requests.size());
    if (isNew)
        requests.push_back({address, m_handler.m_pContainer->GetAttachment()->Add(nullptr), {}, nullptr});
    return requests[known->second];
}

// Inputs

void MarkupElementBuilder::BuildInput(const ZQCDocElement& record)
{
    ItemFormInput input = MakeFormInput(GetAttr(record, u"name"));
    input.isPassword = IsSameText(GetAttr(record, u"type"), u"password");
    if (input.isPassword) m_result.loginForm = m_handler.m_pCurForm;

    ZQCCtrlField* field = AddToLine(MakeContent<ZQCCtrlField>());
    field->SetPassword(input.isPassword);
    field->SetItemData(MakeItemData(std::move(input)));
    if (const int size = ParseInt(GetAttr(record, u"size")); size > 0)
        field->SetSize(std::min(size, kMaxFieldSize));
    field->SetText(AsShown(GetAttr(record, u"value")));
    m_handler.m_pCurForm->AddControl(field);
}

void MarkupElementBuilder::BuildMarkupSelect(const ZQCDocElement& record, int level)
{
    const std::u16string value = AsShown(GetAttr(record, u"value"));
    ZQCComboBox* box = AddToLine(MakeContent<ZQCComboBox>());
    box->SetItemData(MakeItemData(MakeFormInput(GetAttr(record, u"name"), value)));
    box->SetUserData(&m_page);
    FillOptions(*box, value, GetChildren(record, level));
    m_handler.m_pCurForm->AddControl(box);
}

void MarkupElementBuilder::FillOptions(ZQCComboBox& box, std::u16string_view value,
                                       const std::vector<const ZQCDocElement*>& options) const
{
    std::optional<int> byValue;
    int byPick = 0;
    for (const ZQCDocElement* option : options) {
        std::u16string caption = CollapseWhiteSpace(option->m_strText).words;
        if (caption.empty()) caption = AsShown(GetAttr(*option, u"title"));
        if (!option->IsNamed(u"option") || caption.empty()) continue;

        ZQCListItem& item = box.AddItem(caption);
        const std::optional<std::u16string_view> ownValue = option->m_attrs.GetAttr(u"value");
        item.m_strValue = AsShown(ownValue.value_or(u""));
        item.m_strExtra = GetAttr(*option, u"onpick");
        if (ownValue && item.m_strValue == value) byValue = item.m_nIndex;
        if (!m_listPickUrl.empty() && item.m_strExtra == m_listPickUrl) byPick = item.m_nIndex;
    }
    box.SelectIndex(byValue.value_or(byPick));
}

// Anchors

void MarkupElementBuilder::BuildMarkupAction(const ZQCDocElement& record, int level)
{
    const auto parts = GetChildren(record, level);
    if (parts.empty()) return;

    // Its text is a link unless nothing inside says where it goes.
    const bool acts = std::ranges::any_of(parts, [](const ZQCDocElement* part) {
        return part->IsNamed(u"prev") || (part->IsNamed(u"go") && !GetAttr(*part, u"href").empty());
    });
    const int link = acts ? ++m_links : 0;
    ZQCCtrlTextEx* run = AddText(record.m_strText, link);
    Action action;
    for (const ZQCDocElement* part : parts)
        TakeActionPart(*part, action);
    for (const ZQCDocElement* part : parts)
        for (const ZQCDocElement* field : GetChildren(*part, level + 1))
            if (action.form && field->IsNamed(u"postfield")) AddPostField(*field, *action.form);
    if (!action.command) return;

    if (!run && !action.picture) run = AddText(u"提交", link);
    if (run) MakeLink(*run, MakeItemData(*action.command));
    if (action.picture) {
        action.picture->Enable(true);
        action.picture->SetItemData(MakeItemData(*action.command));
    }
    if (!action.form) return;
    action.form->AddControl(run);
    action.form->AddControl(action.picture);
}

void MarkupElementBuilder::TakeActionPart(const ZQCDocElement& record, Action& action)
{
    if (record.IsNamed(u"go")) TakeGo(record, action);
    if (record.IsNamed(u"prev")) action.command = MakePageCommand(ViewCommand::Back);
    if (record.IsNamed(u"postfield") && action.form) AddPostField(record, *action.form);
    if (record.IsNamed(u"img") && !IsFull()) action.picture = AddPicture(record);
}

void MarkupElementBuilder::TakeGo(const ZQCDocElement& record, Action& action) const
{
    if (!action.form) action.form = CreateForm(*m_handler.m_pCurForm);
    ZQCForm& form = *action.form;

    const std::u16string_view method = GetAttr(record, u"method");
    if (IsSameText(method, u"get")) form.m_nMethod = FormMethod::Get;
    if (IsSameText(method, u"post")) form.m_nMethod = FormMethod::Post;
    if (const auto charset = record.m_attrs.GetAttr(u"accept-charset")) form.SetCharset(*charset);

    // Nothing fills the variables of a go's address in, so its "$$" is read here.
    const std::u16string address = AsShown(GetAttr(record, u"href"));
    if (address.empty()) return;
    form.SetAction(address);
    action.command = MakePageCommand(ViewCommand::SubmitForm);
    action.command->address = address;
}

void MarkupElementBuilder::AddPostField(const ZQCDocElement& record, ZQCForm& form)
{
    if (IsFull()) return;
    ZQCCtrlField* field = m_handler.m_pContainer->Append(MakeContent<ZQCCtrlField>());
    field->SetItemData(MakeItemData(MakeFormInput(GetAttr(record, u"name"), GetAttr(record, u"value"))));
    field->m_fInline = true;
    field->Hide();
    form.AddControl(field);
}

// Where the card goes by itself

void MarkupElementBuilder::ReadTimer(const ZQCDocElement& record)
{
    if (const auto value = record.m_attrs.GetAttr(u"value")) m_result.card.m_strTimerValue = *value;
}

void MarkupElementBuilder::ReadEvent(const ZQCDocElement& record, int level)
{
    const std::u16string_view type = GetAttr(record, u"type");
    if (!IsSameText(type, u"onenterforward") && !IsSameText(type, u"ontimer")) return;

    const auto tasks = GetChildren(record, level);
    if (tasks.empty() || !tasks.front()->IsNamed(u"go")) return;
    if (const auto address = tasks.front()->m_attrs.GetAttr(u"href")) m_result.card.m_strTimerUrl = *address;
}
