#pragma once

#include "layout/FrameBase.h"
#include "ui/CommandId.h"
#include "ui/ItemData.h"

class ZQCImageTable;
class ZQCLableCtrl;
class ZQCTButton;
struct ZQCHomeTab;
struct ZQCHomeTabRecord;

/// A file that a page offers for download.
struct OfferedFile {
    std::u16string m_strAttachUrl;
    std::u16string m_strAttachName; ///< As the server gave it. It is made safe when the download starts.
};

/// One visited page, with all that the view needs to show it as the current one.
class ZQCFrame : public ZQCFrameBase {
public:
    static constexpr int kNoTab = -1;

    ZQCFrame();
    ~ZQCFrame() override;

    /// Also drops the pictures, the soft keys, the offered file and the parameters. The title stays.
    void ClearContent() override;
    /// Lays the frame out afresh, without waiting for a paint.
    virtual void ClearFrameCalc();

    void SetTitle(std::u16string_view title) { m_strTitle = title; }
    const std::u16string& GetTitle() const { return m_strTitle; }

    /// The page's pictures, which its picture controls and the threads that load them share.
    virtual void SetAttachment(std::shared_ptr<ZQCImageTable> table) { m_pAttachment = std::move(table); }
    virtual std::shared_ptr<ZQCImageTable> GetAttachment() const { return m_pAttachment; }

    // The page's own soft keys. The frame only keeps them; the view copies them into its bar.

    void SetLeftButton(std::u16string_view caption);
    void SetRightButton(std::u16string_view caption);
    /// Does nothing before the key is set.
    void SetLeftCommand(CommandId command);
    void SetRightCommand(CommandId command);
    /// Null until the key is set.
    ZQCTButton* GetLeftButton() const { return m_pLeftButton.get(); }
    ZQCTButton* GetRightButton() const { return m_pRightButton.get(); }

    /// A parameter that goes back to the server with the requests made from this page.
    void AddParam(int kind, int id, std::u16string_view value);
    const std::vector<ItemPageParam>& GetParams() const { return m_Params; }

    // Tabs. Only the home frame has any.

    virtual bool OwnsTabBar(const ZQCObject* /*strip*/) const { return false; }
    virtual ZQCLableCtrl* GetTabBar() const { return nullptr; }
    virtual void AddTab(const ZQCHomeTab& /*tab*/) {}
    virtual int GetTabCount() const { return 0; }
    virtual ZQCHomeTabRecord* GetTabRecord(int /*tab*/) { return nullptr; }
    /// The tick at which the tab's page was saved.
    virtual void SetTabTime(int /*tab*/, uint32_t /*tick*/) {}
    virtual std::optional<uint32_t> GetTabTime(int /*tab*/) const { return std::nullopt; }
    /// `tab` is now of this generation; the tabs of any other are out of date.
    virtual void MarkTabsChanged(int /*tab*/, int /*generation*/) {}
    /// The tab that builders fill and that the frame's operations are passed on to.
    virtual void SetCurTabIndex(int /*tab*/) {}
    virtual int GetCurTabIndex() const { return kNoTab; }
    /// The tab that the strip shows as selected.
    virtual int GetCurTab() const { return kNoTab; }
    virtual void SelectTab(int /*tab*/, bool /*silent*/) {}
    virtual void SelectDefaultTab() {}
    /// Shows a placeholder in a tab, or with kNoTab in the current one, until its page arrives.
    virtual void ShowUpdating(int /*tab*/) {}

    /// The page came as markup, so its links are fetched directly.
    bool m_fMarkupPage = false;
    /// The page answered what a form sent: loaded again from its address, it would be another page.
    bool m_fFormAnswer = false;
    OfferedFile m_offeredFile;

private:
    std::u16string m_strTitle = u"掌上塔诺";
    std::shared_ptr<ZQCImageTable> m_pAttachment;
    std::unique_ptr<ZQCTButton> m_pLeftButton;
    std::unique_ptr<ZQCTButton> m_pRightButton;
    std::vector<ItemPageParam> m_Params;
};
