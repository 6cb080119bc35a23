/*
 * Fills a list once, in OnCreate, with the version, a forum link and chapters of fixed text, in
 * the order in which they are added. The link's address travels as item data on its text run, and
 * OnItemActivate reads it back to open it in the owner.
 */
#include "screens/HelpView.h"

#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "foundation/GlobalStrings.h"
#include "layout/Container.h"
#include "ui/FontMgr.h"
#include "ui/ItemData.h"

namespace {

constexpr COLORREF kHeadingBack = WebColor(0xE8F1FB);

constexpr std::u16string_view kShortcutKeys[] = {
    u"0键：返回主页",      u"1键：创建新窗口", u"2键：向上移动",      u"3键：多窗口切换",
    u"4键：上翻页/左移动", u"5键：确定/打开",  u"6键：下翻页/右移动", u"7键：上一页",
    u"8键：向下移动",      u"9键：下一页",     u"*键：刷新",          u"C键：关闭当前窗口",
};

constexpr std::u16string_view kGestures[] = {
    u"向上滑屏: 页面向上滑动", u"向下滑屏: 页面向下滑动", u"向左滑屏: 后退",
    u"向右滑屏: 前进",         u"长按屏幕: 显示快捷菜单",
};

// No comma stands between the two literals, so they join into a single entry and show as one
// paragraph.
constexpr std::u16string_view kCharges[] = {
    u"掌上塔诺的下载和使用完全免费，运营商可能收取流量费用。建议开通GPRS包月套餐。"
    u"运营商流量资费请向当地的运营商查询，中国移动拨打10086，中国联通拨打10010，中国电信拨打10000。",
};

} // namespace

ZQCHelpView::ZQCHelpView(ZQCPage* owner) : ZQCListScreen(u"帮助页面", Content::Lines, owner) {}

void ZQCHelpView::OnCreate()
{
    SetFont(kFontContent);
    ZQCCtrlTextEx& product = AddText(u"掌上塔诺2010");
    product.m_fBold = true;
    product.m_nAlign = Align::Centre | Align::Bottom;

    // The binding needs a version of exactly four parts. Parts 1, 2, 3 and 4 would show as
    // V1.2.3.4.
    const auto [major, minor, build, revision] = kProgramVersion;
    AddText(Format(u"内部版本号:V%d.%d.%d.%d", major, minor, build, revision));
    AddForumLink();

    // Only one of the two tables is shown, depending on the kind of device.
    if (IsSmartPhone())
        AddChapter(u"快捷键:", kShortcutKeys);
    else
        AddChapter(u"快捷操作方式:", kGestures);
    AddChapter(u"资费说明:", kCharges);

    SetSoftKeys({u"确定", ScreenCommand::Accept}, {u"返回", ScreenCommand::Close});
}

void ZQCHelpView::AddForumLink()
{
    AddText(u">>");
    ZQCCtrlTextEx& link = AddLink(u"进入官方岚坡");
    link.m_fInline = true;
    // The type stored here must match the one that OnItemActivate asks for, or the link does
    // nothing.
    link.SetItemData(MakeItemData(ItemLink{.address = g_strForumListUrl}));
}

void ZQCHelpView::AddChapter(std::u16string_view heading, std::span<const std::u16string_view> lines)
{
    // The heading sits inside a full-width block, so the background colour spans the line and not
    // just the text. The chapter's lines go straight into the list.
    ZQCBlock& band = *m_pList->Append(std::make_unique<ZQCBlock>());
    band.m_nMaxWidth = ZQCBlock::kFullWidth;
    band.m_crBack = kHeadingBack;
    band.Append(std::make_unique<ZQCCtrlTextEx>(heading));

    for (const std::u16string_view line : lines)
        AddText(line);
}

void ZQCHelpView::OnItemActivate(ZQCObject*, ZQCItemData* data)
{
    const auto* link = ItemAs<ItemLink>(data);
    if (link && !link->address.empty() && HasOwner()) OpenInOwner(link->address);
}
