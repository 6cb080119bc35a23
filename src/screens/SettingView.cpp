/*
 * Builds the options form, tells whether the user has changed it, and writes it back on saving.
 * OnCreate fills the lists and records each switch with the option it stands for; UpdateControls
 * copies the options to the controls, and SaveSettings copies them back, applies them and stores
 * them. The access point goes its own way: it is matched by name and kept in g_guidNetDest, apart
 * from ZQCOptions.
 */
#include "screens/SettingView.h"

#include "controls/ComboBox.h"
#include "controls/CtrlCheckBox.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Options.h"
#include "foundation/Text.h"
#include "layout/Container.h"
#include "net/Destinations.h"
#include "platform/system/Screen.h"
#include "platform/window/Message.h"
#include "screens/stores/Settings.h"
#include "shell/ShellIntegration.h"
#include "shell/WindowMgr.h"
#include "ui/FontMgr.h"

namespace {

constexpr int kRestoreDefaultsCommand = 551;
constexpr std::u16string_view kUnsavedQuestion = u"您还没有保存，是否保存？";
// Also the mark by which TakeAccessPoint knows the item that stands for no particular destination.
constexpr std::u16string_view kSystemDefault = u"系统默认";
constexpr int kNoSelection = -1;

/// The numbers that a list offers.
struct NumberRange {
    int first;
    int last;
};

constexpr NumberRange kFontSizes{10, 40};
constexpr NumberRange kLineSpaces{1, 30};

void FillNumbers(ZQCComboBox& list, NumberRange range)
{
    for (int number = range.first; number <= range.last; ++number)
        list.AddItem(Format(u"%d", number));
}

int GetSelection(const ZQCComboBox& list)
{
    const ZQCListItem* item = list.GetSelectedItem();
    return item ? item->m_nIndex : kNoSelection;
}

/// A list without an item for the option's value has no selection, and leaves the option alone.
void TakeNumber(const ZQCComboBox& list, NumberRange range, std::atomic<int>& option)
{
    if (const int index = GetSelection(list); index != kNoSelection) option = range.first + index;
}

void ShowNumber(ZQCComboBox& list, NumberRange range, int number)
{
    // A font size of 16 selects index 6; one of 8 gives -2, which no item has, so the list ends up
    // with nothing selected rather than a wrong number.
    if (!list.SelectIndex(number - range.first)) list.GetList().ClearSelectedItem();
}

/// Has every view lay its pages out again, with the new fonts and spacing.
void AnnounceSettings()
{
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_SETTINGCHANGE, SETTINGCHANGE_RESET, kSettingsChanged);
}

} // namespace

ZQCSettingView::ZQCSettingView()
    : ZQCListScreen(u"设置页面", Content::Lines),
      m_menu{{kUnsavedQuestion, ScreenCommand::Accept}, {u"恢复默认设置", kRestoreDefaultsCommand}}
{
}

// The form

void ZQCSettingView::OnCreate()
{
    m_pList->m_nScrollMode = ScrollMode::Animated;

    m_pAccessPoint = AddList(AddSection(u"网络设置"), u"接入点: ");
    FillAccessPoints();

    ZQCBlock& display = AddSection(u"显示设置");
    m_pFontSize = AddList(display, u"字体大小: ");
    FillNumbers(*m_pFontSize, kFontSizes);
    m_pLineSpace = AddList(display, u"字体行距: ");
    FillNumbers(*m_pLineSpace, kLineSpaces);
    AddSwitch(display, u"粗体", &ZQCOptions::m_bFontBold);
    AddSwitch(display, u"平滑", &ZQCOptions::m_bClearType);
    AddSwitch(display, u"显示下划线链接", &ZQCOptions::m_bLinkUnderline);
    AddSwitch(display, u"分块浏览模式", &ZQCOptions::m_bBlockMode);

    ZQCBlock& browser = AddSection(u"浏览器设置");
    m_pUserSave = AddList(browser, u"用户密码: ");
    // The order has to follow the values of UserSavePolicy, since an item's index is cast to the
    // policy and back.
    for (const std::u16string_view policy : {u"不保存", u"每次询问", u"自动保存"})
        m_pUserSave->AddItem(policy);
    AddSwitch(browser, u"下载图片", &ZQCOptions::m_bDownImage);
    AddSwitch(browser, u"保存访问历史", &ZQCOptions::m_bSaveHistory);

    ZQCBlock& readAhead = AddSection(u"预读设置");
    AddSwitch(readAhead, u"启用预读", &ZQCOptions::m_bPreRead);
    AddSwitch(readAhead, u"缓存图片", &ZQCOptions::m_bPreReadImageCache);

    SetSoftKeys({u"菜单", m_menu}, {u"取消", ScreenCommand::Close});
    // Comes after the lists are filled and the switches added: it can select only items that
    // exist, and m_shown must cover each switch.
    UpdateControls();
    FocusRow(0);
}

ZQCBlock& ZQCSettingView::AddSection(std::u16string_view title)
{
    // The header and the section are siblings in the list, tied by m_pSection; callers add their
    // controls to the section, which is returned.
    ZQCBlock& header = *m_pList->Append(std::make_unique<ZQCBlock>());
    header.SetBlockType(BlockType::Header);
    header.m_nMaxWidth = ZQCBlock::kFullWidth;
    header.SetCheckState(true);
    header.Append(std::make_unique<ZQCCtrlTextEx>(title));

    ZQCBlock& section = *m_pList->Append(std::make_unique<ZQCBlock>());
    section.m_nMaxWidth = ZQCBlock::kFullWidth;
    section.m_nSpacing = Scale(5);
    section.m_nMarginBottom = Scale(4);
    section.m_fHideable = true;
    section.SetCheckState(true);
    header.m_pSection = &section;
    return section;
}

ZQCComboBox* ZQCSettingView::AddList(ZQCBlock& section, std::u16string_view label)
{
    section.Append(std::make_unique<ZQCCtrlTextEx>(label));
    ZQCComboBox* list = section.Append(std::make_unique<ZQCComboBox>());
    list->m_fInline = true;
    list->SetUserData(this);
    return list;
}

void ZQCSettingView::AddSwitch(ZQCBlock& section, std::u16string_view label, Flag option)
{
    // The section owns the box; m_switches only points to it and pairs it with the option's member
    // pointer, so that showing, comparing and saving are one loop each.
    m_switches.push_back({section.Append(std::make_unique<ZQCCtrlCheckBox>()), option});
    section.Append(std::make_unique<ZQCCtrlTextEx>(label))->m_fInline = true;
}

void ZQCSettingView::FillAccessPoints()
{
    const auto destinations = EnumDialledDestinations();
    // The list then stays empty and m_strNetName too, so the access point does not count as
    // changed and saving leaves it alone.
    if (!destinations) return;

    m_pAccessPoint->AddItem(kSystemDefault);
    m_pAccessPoint->SelectIndex(0);
    for (const ZQCConnDestination& destination : *destinations) {
        const int index = m_pAccessPoint->AddItem(destination.name).m_nIndex;
        if (destination.guid == g_guidNetDest) m_pAccessPoint->SelectIndex(index);
    }
    m_strNetName = GetAccessPointName();
}

std::u16string_view ZQCSettingView::GetAccessPointName() const
{
    const ZQCListItem* item = m_pAccessPoint->GetSelectedItem();
    // The view points into the item's caption and lasts no longer than that; m_strNetName takes a
    // copy.
    return item ? std::u16string_view(item->m_strCaption) : std::u16string_view();
}

// Between the controls and the options

void ZQCSettingView::UpdateControls()
{
    const ZQCOptions& options = ZQCOptions::GetInstance();
    ShowNumber(*m_pFontSize, kFontSizes, options.m_nFontSize);
    ShowNumber(*m_pLineSpace, kLineSpaces, options.m_nLineSpace);
    m_pUserSave->SelectIndex(static_cast<int>(options.m_nUserSave.load()));
    for (const Switch& item : m_switches)
        item.box->SetChecked(options.*item.option);
    // Read back from the controls, not taken from the options: a font size outside its list shows
    // as kNoSelection and would otherwise count as a change.
    m_shown = ReadControls();
}

std::vector<int> ZQCSettingView::ReadControls() const
{
    // Two states are compared position by position, so the order is fixed. Size 16, spacing 5 and
    // the second policy give 6, 4, 1, followed by 0 or 1 for each switch.
    std::vector<int> state;
    for (const ZQCComboBox* list : {m_pFontSize, m_pLineSpace, m_pUserSave})
        state.push_back(GetSelection(*list));
    for (const Switch& item : m_switches)
        state.push_back(item.box->IsChecked());
    return state;
}

bool ZQCSettingView::IsModified() const
{
    return !IsSameText(GetAccessPointName(), m_strNetName) || ReadControls() != m_shown;
}

/// A destination that has gone since the screen was opened changes nothing.
void ZQCSettingView::TakeAccessPoint() const
{
    const ZQCListItem* item = m_pAccessPoint->GetSelectedItem();
    if (!item) return;
    if (IsSameText(item->m_strCaption, kSystemDefault)) {
        g_guidNetDest = {};
    } else if (const auto destinations = EnumConnDestinations()) {
        const auto found = std::ranges::find_if(*destinations, [item](const ZQCConnDestination& destination) {
            return IsSameText(destination.name, item->m_strCaption);
        });
        if (found != destinations->end()) g_guidNetDest = found->guid;
    }
}

bool ZQCSettingView::SaveSettings() const
{
    const WaitCursor busy;
    ZQCOptions& options = ZQCOptions::GetInstance();
    // Has to come before SetConnDestination below, which is given the guid that this chooses.
    TakeAccessPoint();
    TakeNumber(*m_pFontSize, kFontSizes, options.m_nFontSize);
    TakeNumber(*m_pLineSpace, kLineSpaces, options.m_nLineSpace);
    if (const int policy = GetSelection(*m_pUserSave); policy != kNoSelection)
        options.m_nUserSave = static_cast<UserSavePolicy>(policy);
    for (const Switch& item : m_switches)
        options.*item.option = item.box->IsChecked();

    ZQCFontMgr::GetInstance().ResetFont(kFontContent);
    SetConnDestination(g_guidNetDest, VerifyDestination::No);
    // The :: picks the global function; without it the method would call itself.
    return ::SaveSettings();
}

// Commands

bool ZQCSettingView::OnCommand(int command)
{
    // OnBack sends ScreenCommand::Close, so the Back key asks about unsaved changes as the soft
    // key does.
    switch (command) {
    case ScreenCommand::Accept: SaveAndClose(); break;
    case ScreenCommand::Close: Cancel(); break;
    case kRestoreDefaultsCommand: RestoreDefaults(); break;
    default: return false;
    }
    return true;
}

void ZQCSettingView::SaveAndClose()
{
    // The controls are read while the screen is still open. The prompt below gets no parent
    // because the screen is closed by then, even if saving failed.
    const bool saved = SaveSettings();
    Close();
    AnnounceSettings();
    ShowPrompt(nullptr, saved ? u"保存成功！" : u"保存失败。", PromptStyle::Ok, {.modal = true});
}

// Back on the question leaves the settings open as they were changed.
void ZQCSettingView::Cancel()
{
    if (!IsModified()) return Close();
    const PromptOptions options{.modal = true, .backWithdraws = true};
    const PromptAnswer answer = ShowPrompt(this, kUnsavedQuestion, PromptStyle::YesNo, options);
    if (!IsOpen()) return;
    // Back gives neither answer, so both branches are passed over.
    if (answer == PromptAnswer::Yes)
        SaveAndClose();
    else if (answer == PromptAnswer::No)
        Close();
}

void ZQCSettingView::RestoreDefaults()
{
    if (!Confirm(u"你确定清理?你会清空掌上塔诺的所有设置和数据")) return;

    ZQCOptions::GetInstance().SetDefaults();
    g_guidNetDest = {};
    m_pAccessPoint->SelectIndex(0);
    // SaveSettings takes the values from the controls, so they must show the defaults first;
    // otherwise the old settings would overwrite them. The access point is selected separately, as
    // UpdateControls does not touch it.
    UpdateControls();
    const bool saved = SaveSettings();
    AnnounceSettings();
    if (!saved) ShowPrompt(this, u"保存失败。");
}
