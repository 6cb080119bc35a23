#pragma once

#include "platform/Types.h"

class ZQCBlock;
class ZQCFrame;
class ZQCInlinePage;
class ZQCObject;
class ZQCPageElement;

/// Shared, so that a tree lives on while a block is built from it.
using InlineTree = std::shared_ptr<const ZQCPageElement>;

/// Ties a block to the inline page that it shows. The block owns it:
///
///     auto hook = std::make_shared<ZQCInlineHook>(view, frame, tabIndex, block);
///     inlinePage.Hook(*hook);
///     block.SetInlineHook(hook);
struct ZQCInlineHook : std::enable_shared_from_this<ZQCInlineHook> {
    ZQCInlineHook(ZQCObject& page, ZQCFrame* frame, int tabIndex, ZQCBlock& block)
        : m_pPage(&page), m_pFrame(frame), m_nTabIndex(tabIndex), m_pBlock(&block)
    {
    }
    ~ZQCInlineHook();
    ZQCInlineHook(const ZQCInlineHook&) = delete;
    ZQCInlineHook& operator=(const ZQCInlineHook&) = delete;

    ZQCObject* m_pPage; ///< The view that is told of changes.
    ZQCFrame* m_pFrame;
    int m_nTabIndex;
    ZQCBlock* m_pBlock;
    InlineTree m_pTree; ///< What the block is to show next; may be null.

private:
    friend class ZQCInlinePage;

    ZQCInlinePage* m_hookedTo = nullptr;
    uint32_t m_nStamp = 0; ///< The last change of the login that the block knows of.
};

/// A piece of a page that exists twice: one tree for a user who is logged in, and a default tree for one
/// who is not. Belongs to the UI thread.
class ZQCInlinePage {
public:
    static constexpr std::u16string_view kHistoryName = u"@thisHistory";

    explicit ZQCInlinePage(std::u16string_view name, bool alwaysNotify = false);
    ~ZQCInlinePage();
    ZQCInlinePage(const ZQCInlinePage&) = delete;
    ZQCInlinePage& operator=(const ZQCInlinePage&) = delete;

    bool IsNamed(std::u16string_view name) const { return name == m_strName; }

    /// `tree` is a "data" element; its children are the content.
    void SetInlinePage(ZQCPageElement tree, bool isDefault);
    /// May be null. A tree may hold a block that loads this very page.
    InlineTree GetInlinePage(bool isDefault) const;

    /// False when it is hooked already.
    bool Hook(ZQCInlineHook& hook);
    void UnHook(ZQCInlineHook& hook);

    /// After the current message, the view of each block that is out of date gets
    /// WM_INLINEPAGECHANGED(ZQCInlineHook*, ZQCInlinePage*), provided that both still exist then.
    void OnPageChanged(bool isDefault);

private:
    static void PostNotice(ZQCInlineHook& hook);
    void TraceHook(const ZQCInlineHook& hook) const;

    std::vector<ZQCInlineHook*> m_vHooks;
    InlineTree m_pCurTree;
    InlineTree m_pDefTree;
    std::u16string m_strName;
    bool m_fAlwaysNotify;
};

/// Has no trees. The lists of recently viewed pages hook onto it to learn of every change of the history.
extern ZQCInlinePage g_ThisHistoryPage;
