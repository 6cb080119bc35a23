#include "browser/loading/PackagePresenter.h"

#include "browser/GeneralView.h"
#include "browser/home/HomeFrame.h"
#include "controls/CtrlImage.h"
#include "document/Form.h"
#include "document/builders/PageOrigin.h"
#include "document/builders/PromptReader.h"
#include "document/compiled/PageElement.h"
#include "document/compiled/PageInfo.h"
#include "foundation/GlobalStrings.h"
#include "foundation/Md5.h"
#include "platform/kernel/Debug.h"
#include "shell/PagePrompt.h"
#include "shell/WindowMgr.h"
#include "ui/ImageTable.h"
#include "ui/LayoutLock.h"
#include "ui/Messages.h"
#include "ui/image/Image.h"
#include "ui/image/SlideEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace {

/// What the page's last "param" element for the login says.
int ReadLoginValue(const ZQCPageElement& root)
{
    int login = 0;
    for (const ZQCPageElement& element : root.GetChildren()) {
        const ZQCParamInfo param = ReadParamElement(element);
        if (param.m_nId == ParamId::Login) login = param.m_strValue == u"1";
    }
    return login;
}

void PostPagePrompt(CGeneralView& view, const ZQCPageElement& element)
{
    const auto prompt = std::make_shared<const ZQCPagePrompt>(ReadPagePrompt(element));
    ZQCWindowMgr::PostCall(&view, WM_SHOW_MESSAGE, 0, ToParam(prompt.get()), prompt);
}

/// Those that show a picture of the table and wait for it to give them a size, anywhere on the page.
void FindPicturesAwaitingSize(const ZQCBlock& block, const ZQCImageTable& table,
                              std::vector<ZQCCtrlImage*>& found)
{
    for (int index = 0; index < block.GetChildCount(); ++index) {
        ZQCObject* child = block.GetChild(index);
        if (child->Is(ObjectType::CtrlImage)) {
            auto* picture = static_cast<ZQCCtrlImage*>(child);
            if (picture->AwaitsSizeFrom(table)) found.push_back(picture);
        } else if (const auto* inner = dynamic_cast<const ZQCBlock*>(child)) {
            FindPicturesAwaitingSize(*inner, table, found);
        }
    }
}

/// Between two pages, the start page stands for the tab that the user sees.
void ReturnToSelectedTab(ZQCFrame& frame)
{
    if (frame.GetCurTab() != ZQCFrame::kNoTab) frame.SetCurTabIndex(frame.GetCurTab());
}

} // namespace

void PackagePresenter::Show(const PackageParts& parts)
{
    for (const PackagePage& page : parts.pages)
        ShowPage(page);
    ShowPictures(parts.pictures);
}

void PackagePresenter::ShowPage(const PackagePage& page)
{
    if (page.index == 0)
        ShowPackagePage(page);
    else
        AddPackagePage(page);

    DebugPrint("nID: %d ContentCount: %d\n", page.index, page.pageCount);
    if (page.IsLast()) ResetPageType();
    ZQCWindowMgr::Redraw();
}

void PackagePresenter::ShowPictures(std::span<const PackagePicture> pictures)
{
    ZQCFrameBase* content = m_page.GetContent();
    if (!content || pictures.empty()) return;
    PlacePictures(*content, pictures);
    ZQCWindowMgr::Redraw();
}

void PackagePresenter::PlacePictures(ZQCFrameBase& content, std::span<const PackagePicture> pictures) const
{
    // A control that the layout thread measured after its picture was in the table, but before it was fitted,
    // would have taken a size of its own.
    const LayoutLock lock;
    ZQCImageTable& table = *m_page.GetPictures();
    for (const PackagePicture& picture : pictures)
        table.SetAt(picture.slot, picture.image);

    std::vector<ZQCCtrlImage*> waiting;
    FindPicturesAwaitingSize(content, table, waiting);
    for (ZQCCtrlImage* control : waiting) {
        if (const std::shared_ptr<ZQCImage> picture = table.GetAt(control->GetPictureIndex());
            picture && picture->IsValid())
            control->FitPicture(*picture);
    }
}

void PackagePresenter::ShowPackagePage(const PackagePage& page)
{
    // A page that could not be unpacked leaves the one that the user is reading.
    if (page.data.bytes.empty()) return;
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page.data.bytes, {.writeTemp = true});
    if (!root) return;
    if (const ZQCPageElement* prompt = root->FindChild(ElementId::Prompt)) {
        PostPagePrompt(m_view, *prompt);
        return;
    }

    ZQCFrame* frame = PrepareFrame(*root);
    if (!frame) return;
    m_view.m_build = {};

    const auto pictures = std::make_shared<ZQCImageTable>();
    pictures->Reserve(page.resourceCount);
    frame->SetAttachment(pictures);
    frame->SetURL(m_view.m_navigation.m_strResponseUrl);
    frame->m_fMarkupPage = false;
    m_form = frame->m_pForm = frame->AddForm(std::make_unique<ZQCForm>());
    m_page = BuiltPage(*frame);

    Build(*frame, *root, m_source.isLocal);
    Reveal(*frame);
    m_view.RecordVisit(*frame);
}

void PackagePresenter::AddPackagePage(const PackagePage& page)
{
    ZQCFrame* frame = m_page.GetFrame();
    if (!frame || page.data.bytes.empty()) return;
    const std::optional<ZQCPageElement> root = ZQCPageElement::Parse(page.data.bytes);
    if (!root) return;

    Build(*frame, *root, false);
    if (ZQCFrameBase* content = m_page.GetContent()) content->SetFrameCalcThreaded();
    if (frame == m_view.GetCurFrame()) m_view.ActivateCurFrame();
}

void PackagePresenter::ResetPageType() const
{
    ZQCFrame* frame = m_page.GetFrame();
    ZQCHomeTabRecord* tab = frame ? frame->GetTabRecord(m_page.GetTab()) : nullptr;
    if (tab && m_source.homeTab != CGeneralView::kStartPage) {
        DebugPrint("PageType: %d\n", tab->m_nType);
        tab->m_fChanged = tab->m_fUpdating = false;
        ZQCWindowMgr::PostCall(&m_view, WM_OFFER_UPDATE);
    }
    if (IsSmartPhone()) ZQCWindowMgr::PostCall(&m_view, WM_SHOW_MENU_HINT);
}

// Choosing the frame

std::optional<PackagePresenter::TabUpdate> PackagePresenter::MatchHomeTab(const ZQCPageElement& root) const
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    const ZQCPageElement* base = root.FindChild(ElementId::Base);
    if (!home || !base || m_source.isLocal || root.FindChild(ElementId::Jump)) return std::nullopt;

    const ZQCUrlParts parts = ReadBaseInfo(*base).value_or(ZQCUrlParts{});
    const std::u16string address = parts.ToString(true);
    if (!PageOrigin(m_view.m_navigation.m_strResponseUrl).SpeaksForAddress(address)) return std::nullopt;

    const int login = ReadLoginValue(root);
    if (login != 0)
        DebugPrint("Login Successfully. \tHost=%s\n\tPath=%s\n\tAppuri=%s\n", parts.host, parts.path,
                   parts.complete);

    const std::u16string key = Md5HexW(address);
    for (int tab = home->GetTabCount() - 1; tab >= 0; --tab) {
        if (home->GetTabRecord(tab)->m_strKey == key) return TabUpdate{tab, login};
    }
    return std::nullopt;
}

/// Null when the page was meant for a tab that is no longer there.
ZQCFrame* PackagePresenter::PrepareFrame(const ZQCPageElement& root)
{
    m_replacesFrame = m_view.m_navigation.m_bReplacePage;
    if (m_source.homeTab == CGeneralView::kStartPage) return PrepareStartPage();

    if (const std::optional<TabUpdate> update = MatchHomeTab(root)) {
        DebugPrint("g_fUpdateHomeTab %d\n", update->tab);
        ZQCFrame* home = PrepareTab(update->tab);
        home->MarkTabsChanged(update->tab, update->login);
        // The user who followed a link expects to see where it led. A tab that loads by itself waits.
        if (!m_source.homeTab) {
            DebugPrint("SetActive(%d)\n", m_view.FindHomeFrame());
            m_view.GoTo(m_view.FindHomeFrame());
            home->SelectTab(update->tab, true);
        }
        return home;
    }
    if (m_source.homeTab) return PrepareTab(*m_source.homeTab);

    if (!m_replacesFrame) return &AddFrame(false);
    m_view.ClearCurrentFrame();
    return m_view.GetCurFrame();
}

ZQCFrame* PackagePresenter::PrepareStartPage()
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    if (!home) return &AddFrame(true);
    home->DeleteForms();
    home->ClearContent();
    return home;
}

ZQCFrame* PackagePresenter::PrepareTab(int tab)
{
    ZQCHomeFrame* home = m_view.GetHomeFrame();
    if (!home || !home->GetTabFrame(tab)) return nullptr;
    home->ClearTab(tab);
    home->SetCurTabIndex(tab);
    return home;
}

ZQCFrame& PackagePresenter::AddFrame(bool isStartPage)
{
    m_isNewFrame = true;
    return m_view.AddNewFrame(isStartPage);
}

// Building

void PackagePresenter::Build(ZQCFrame& frame, const ZQCPageElement& root, bool nested)
{
    frame.SetCurTabIndex(m_page.GetTab());
    // A saved page may claim no more than it could when it arrived.
    const PageOrigin origin =
        m_source.isInstalled ? PageOrigin::Device() : PageOrigin(m_view.m_navigation.m_strResponseUrl);
    m_view.BuildCompiledPage(frame, root, m_form, &frame, origin, nested);
    m_view.FillSavedLogin(frame);
    ReturnToSelectedTab(frame);
}

void PackagePresenter::Reveal(ZQCFrame& frame)
{
    if (ZQCFrameBase* content = m_page.GetContent()) content->ClearReCalc();
    if (&frame != m_view.GetCurFrame()) return;

    // Behind the splash, a slide would only keep the user waiting.
    if (m_isNewFrame && m_view.IsInFront() && !ZQCWindowMgr::GetInstance().m_bSplashShown)
        m_view.SlideTo(m_view.GetPage(m_view.GetCurIndex() - 1), &frame, SlideKind::Left);
    if (m_replacesFrame) m_view.ClearForward();
    m_view.ActivateCurFrame();
}
