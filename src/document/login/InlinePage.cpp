#include "document/login/InlinePage.h"

#include "document/login/InlinePageMgr.h"
#include "foundation/TraceScope.h"
#include "shell/WindowMgr.h"
#include "ui/Messages.h"

ZQCInlinePage g_ThisHistoryPage(ZQCInlinePage::kHistoryName, true);

ZQCInlineHook::~ZQCInlineHook()
{
    if (m_hookedTo) m_hookedTo->UnHook(*this);
}

ZQCInlinePage::ZQCInlinePage(std::u16string_view name, bool alwaysNotify)
    : m_strName(name), m_fAlwaysNotify(alwaysNotify)
{
}

ZQCInlinePage::~ZQCInlinePage()
{
    DebugPrint("Hooker count: %d\n", m_vHooks.size());
    for (ZQCInlineHook* hook : m_vHooks)
        hook->m_hookedTo = nullptr;
}

void ZQCInlinePage::SetInlinePage(ZQCPageElement tree, bool isDefault)
{
    const ZQCTraceScope trace("ZQCInlinePage::SetInlinePage");
    DebugPrint("Name(%s) fDef(%d)\n", m_strName, isDefault);
    (isDefault ? m_pDefTree : m_pCurTree) = std::make_shared<const ZQCPageElement>(std::move(tree));
}

InlineTree ZQCInlinePage::GetInlinePage(bool isDefault) const
{
    const ZQCTraceScope trace("ZQCInlinePage::GetInlinePage");
    DebugPrint("Name(%s) fDef(%d)\n", m_strName, isDefault);
    return isDefault ? m_pDefTree : m_pCurTree;
}

bool ZQCInlinePage::Hook(ZQCInlineHook& hook)
{
    const ZQCTraceScope trace("ZQCInlinePage::Hook");
    TraceHook(hook);
    if (hook.m_hookedTo) return false;

    hook.m_hookedTo = this;
    hook.m_nStamp = ZQCInlinePageMgr::GetInstance().GetUpdateStamp();
    m_vHooks.push_back(&hook);
    DebugPrint("Hook successfully\nCount %d\n", m_vHooks.size());
    return true;
}

void ZQCInlinePage::UnHook(ZQCInlineHook& hook)
{
    const ZQCTraceScope trace("ZQCInlinePage::UnHook");
    TraceHook(hook);
    if (hook.m_hookedTo != this) return;

    hook.m_hookedTo = nullptr;
    std::erase(m_vHooks, &hook);
    DebugPrint("UnHook successfully\nCount %d\n", m_vHooks.size());
}

void ZQCInlinePage::OnPageChanged(bool isDefault)
{
    const ZQCTraceScope trace("ZQCInlinePage::OnPageChanged");
    const uint32_t stamp = ZQCInlinePageMgr::GetInstance().GetUpdateStamp();
    for (ZQCInlineHook* hook : m_vHooks) {
        if (hook->m_nStamp == stamp && !m_fAlwaysNotify) continue;
        hook->m_pTree = isDefault ? m_pDefTree : m_pCurTree;
        hook->m_nStamp = stamp;
        PostNotice(*hook);
    }
}

void ZQCInlinePage::PostNotice(ZQCInlineHook& hook)
{
    DebugPrint("WM_INLINEPAGECHANGED: Page(%p), Frame(%p), Block(%p)\n", hook.m_pPage, hook.m_pFrame,
               hook.m_pBlock);
    ZQCWindowMgr::PostTask(hook.m_pPage, [watched = hook.weak_from_this()] {
        const std::shared_ptr<ZQCInlineHook> alive = watched.lock();
        if (!alive || !alive->m_hookedTo) return;
        ZQCWindowMgr::SendCall(alive->m_pPage, WM_INLINEPAGECHANGED, ToParam(alive.get()),
                               ToParam(alive->m_hookedTo));
    });
}

void ZQCInlinePage::TraceHook(const ZQCInlineHook& hook) const
{
    DebugPrint("Name(%s) Count %d Page(%p), Frame(%p), Block(%p)\n", m_strName, m_vHooks.size(), hook.m_pPage,
               hook.m_pFrame, hook.m_pBlock);
}
