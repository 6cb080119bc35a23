#include "screens/SearchView.h"

#include "controls/ImageItem.h"
#include "controls/fields/CtrlField.h"
#include "controls/fields/InputEdit.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "layout/Container.h"
#include "platform/window/Keys.h"
#include "platform/window/Message.h"
#include "shell/Prompt.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/BuiltinImages.h"
#include "ui/Drawing.h"
#include "ui/FontMgr.h"
#include "ui/ItemData.h"
#include "ui/Messages.h"
#include "ui/skin/Skin.h"

namespace {

/// Indexes of g_strSearchUrls and g_strSearchLabels.
namespace Search {
enum : int {
    Web = 0,
    Wap,
    Images,
    Forum = 5,
    UserForum,
    Posts,
    Answers,
    OpenQuestions,
    Ask,
    News,
    Articles,
    Photos,
    Spaces
};
}

/// The search types of the start page's tabs.
namespace Kind {
enum : int { Forum = 2, Questions = 3, News = 4, Space = 7 };
}

/// Set in ItemListRow::choice, beside the search's index, for a row that offers a search.
constexpr int kChoiceRow = 0x100;

// In units.
constexpr int kFieldInset = 10;
constexpr int kFieldPadding = 7;
constexpr int kAboveField = 5;
constexpr int kBelowField = 7;

std::vector<int> SearchesOf(int kind)
{
    using namespace Search;
    switch (kind) {
    case Kind::Forum: return {Forum, Posts, UserForum, Web, Wap};
    case Kind::Questions: return {Answers, Ask, OpenQuestions, Web, Wap};
    case Kind::News: return {News, Web, Wap};
    case Kind::Space: return {Spaces, Articles, Photos};
    default: return {Web, Wap, Images, Forum};
    }
}

std::optional<int> SearchOf(const ItemListRow* row)
{
    if (!row || !(row->choice & kChoiceRow)) return std::nullopt;
    return row->choice & ~kChoiceRow;
}

/// A typed address in UTF-8, the charset of addresses that no page wrote, where only blanks, control
/// characters and bytes beyond ASCII are escaped, so that it can stand in a request line as it is.
std::u16string EscapeAddress(std::u16string_view text)
{
    std::string escaped;
    for (const char byte : WideToUtf8(text)) {
        const auto code = static_cast<unsigned char>(byte);
        escaped += code <= ' ' || code >= 0x7F ? PercentEscapeByte(byte) : std::string(1, byte);
    }
    return Utf8ToWide(escaped);
}

/// The words are the value of the query's last parameter, and the portal's parameters follow them: what
/// may not stand in an address is escaped, and so is all that would end the value or change its meaning.
std::u16string MakeSearchAddress(int search, std::u16string_view words)
{
    return g_strSearchUrls[search] + UrlEncodeW(words, "&#+?=;");
}

/// Whether a character typed before the field is opened opens it. A keypad phone keeps the characters
/// of its own keys (the digits, * and #) for shortcuts until then; a touch screen types anything printable.
bool OpensField(char16_t character)
{
    if (IsSmartPhone()) return character > u'9';
    return character >= u' ' && character != u'\x7F';
}

/// The phone's own keys, each of which is followed by the character that it types.
bool IsTypingKey(int key)
{
    return (key >= '0' && key <= '9') || key == VK_F8 || key == VK_F9;
}

bool IsEnter(WPARAM key)
{
    return key == VK_RETURN || key == VK_ACTION;
}

} // namespace

ZQCSearchView::ZQCSearchView(int searchKind, ZQCPage* owner)
    : ZQCListScreen(u"掌上塔诺", Content::Rows, owner), m_nSearchKind(searchKind)
{
}

/// A page's title comes while it is built, and that build goes on without waiting for the disk.
void ZQCSearchView::SetSiteTitle(std::u16string_view text, std::u16string_view title)
{
    ZQCSiteList sites;
    sites.Load();
    if (sites.SetLabel(text, title)) sites.SaveLater();
}

void ZQCSearchView::OnCreate()
{
    m_pField = AddChild(std::make_unique<ZQCCtrlField>(), ChildOrder::First);
    SetFocusObj(m_pField);
    m_pList->m_fReleaseKeysAtEdge = true;
    SetSoftKeys({u"搜索", ScreenCommand::Accept}, {u"取消", ScreenCommand::Close});

    m_sites.Load();
    m_sites.Sort();
    FillRows();
}

// Layout and painting

int ZQCSearchView::GetBandBottom() const
{
    const int lineHeight = ZQCFontMgr::GetInstance().GetFont(m_nFontCode)->GetMetrics().LineHeight();
    return GetContentRect().top + lineHeight + Scale(kAboveField + kFieldPadding + kBelowField);
}

void ZQCSearchView::ReLayout()
{
    const RECT content = GetContentRect();
    const int bandBottom = GetBandBottom();
    const RECT field{Scale(kFieldInset), content.top + Scale(kAboveField), content.right - Scale(kFieldInset),
                     bandBottom - Scale(kBelowField)};

    const bool wasTyping = IsTyping();
    PlaceList({0, bandBottom, content.right, content.bottom});
    Place(*m_pField, field);
    if (wasTyping && !IsTyping()) BeginTyping();
}

void ZQCSearchView::Paint(HDC hdc)
{
    const RECT band{0, 0, m_rcItem.Width(), GetBandBottom()};
    if (!ZQCSkin::GetInstance().DrawImage(hdc, u"search_bg", band)) DrawSearchBand(hdc, band);
    OnPaint(hdc);
}

// Input

LRESULT ZQCSearchView::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_EDIT_KEYQUERY: return 1;
    case WM_EDIT_KEY: return m_pField->HasFocus();
    case WM_KEYDOWN:
        if (OnKey(static_cast<int>(wParam))) return 1;
        break;
    case WM_KEYUP:
        // The field would stop being edited.
        if (IsTyping() && (IsEnter(wParam) || wParam == VK_UP || wParam == VK_DOWN)) return 1;
        break;
    case WM_CHAR: OnChar(static_cast<char16_t>(wParam)); break;
    case WM_PASTE_TEXT: ZQCWindowMgr::PostCall(this, WM_CHAR); break;
    default: break;
    }
    return ZQCListScreen::WndProc(message, wParam, lParam);
}

bool ZQCSearchView::OnKey(int key)
{
    if (IsEnter(key) && IsTyping()) {
        Submit(nullptr);
        return true;
    }
    // On a touch screen these keys only type, as on a keyboard: their character opens the field.
    if (IsTypingKey(key) && !IsSmartPhone()) return true;
    return key != VK_BACK && HandleShortcutKey(*this, key);
}

/// A character that opens the field is its first one, and those typed after it follow it there.
void ZQCSearchView::OnChar(char16_t character)
{
    if (OpensField(character) && !GetInputEdit()) {
        BeginTyping();
        SendMessage(GetInputEdit(), WM_CHAR, character);
    }
    UpdateRows();
}

bool ZQCSearchView::OnCommand(int command)
{
    if (command == ScreenCommand::Accept) return Submit(ItemAs<ItemListRow>(GetFocusedData()));
    const bool handled = ZQCListScreen::OnCommand(command);
    if (IsOpen()) UpdateRows();
    return handled;
}

void ZQCSearchView::OnItemActivate(ZQCObject* control, ZQCItemData* data)
{
    // The user may go on typing while the focus is on the rows.
    if (control == m_pField) m_pField->m_fKeepEdit = true;

    const auto* row = ItemAs<ItemListRow>(data);
    if (!row) return;
    if (!SearchOf(row)) {
        m_pField->SetText(row->text);
        BeginTyping();
    } else if (Submit(row)) {
        return;
    }
    ZQCWindowMgr::PostCall(this, WM_CHAR);
}

bool ZQCSearchView::IsTyping() const
{
    return m_pField->HasFocus() && GetInputEditOwner() == m_pField;
}

void ZQCSearchView::FocusField()
{
    m_pList->LoseFocus();
    m_pList->KillFocus();
    SetFocusObj(m_pField);
}

void ZQCSearchView::BeginTyping()
{
    FocusField();
    m_pField->Activate(true);
}

void ZQCSearchView::Deactivate()
{
    m_pField->m_fKeepEdit = false;
    ZQCListScreen::Deactivate();
}

// Rows

void ZQCSearchView::UpdateRows()
{
    std::u16string text = m_pField->GetText();
    if (text == m_strLastText) return;
    m_strLastText = std::move(text);
    if (!m_pField->HasFocus()) FocusField();
    FillRows();
}

void ZQCSearchView::FillRows()
{
    ClearRows();
    const std::u16string& text = m_strLastText;
    if (!text.empty()) {
        for (const int search : SearchesOf(m_nSearchKind))
            AddSearchRow(g_pIconTitle, g_strSearchLabels[search], text, {.choice = kChoiceRow | search});
    }
    for (const ZQCSiteEntry& site : m_sites.GetEntries()) {
        if (text.empty() || ComparePrefixNoCase(site.m_strText, text) == PrefixRelation::Longer)
            AddSearchRow(g_pIconListItem, site.m_strLabel, site.m_strText, {.text = site.m_strText});
    }
}

void ZQCSearchView::AddSearchRow(std::shared_ptr<ZQCImage> icon, std::u16string_view title,
                                 std::u16string_view detail, ItemListRow data)
{
    ZQCImageItem& row = AddRow(std::move(icon), title);
    row.m_fNoSeparator = true;
    row.SetDetail(detail);
    row.SetItemData(MakeItemData(std::move(data)));
}

bool ZQCSearchView::Submit(const ItemListRow* row)
{
    const std::u16string text = m_pField->GetText();
    if (text.empty()) return false;

    const bool isAddress = m_sites.Submit(text).IsAddress();
    // The address opens while the disk takes the list; a failure is told once it is known.
    const auto told = [](bool saved) {
        if (!saved) ShowSaveFailed();
    };
    if (!m_sites.SaveLater(told)) ShowSaveFailed();
    Deactivate();
    const std::optional<int> search = SearchOf(row);
    OpenInOwner(isAddress && !search ? EscapeAddress(text)
                                     : MakeSearchAddress(search.value_or(Search::Web), text),
                Source::Typed);
    return true;
}
