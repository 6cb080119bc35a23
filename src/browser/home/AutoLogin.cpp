#include "browser/home/AutoLogin.h"

#include "browser/loading/PackageFeeder.h"
#include "document/login/InlinePageMgr.h"
#include "foundation/Url.h"
#include "platform/kernel/Debug.h"
#include "shell/WindowMgr.h"
#include "ui/Page.h"

#include <utility>

namespace {

void TakeAnswer(ByteView body)
{
    if (body.empty()) return;
    ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();
    login.m_fAutoLoginDone = true;
    DebugPrint("Auto login successfully\n");

    const SharedBytes page = GetFirstPage(body);
    if (!page.bytes.empty()) login.ParseLogin(page.bytes);
}

} // namespace

bool AutoLogin::IsDue()
{
    const ZQCInlinePageMgr& login = ZQCInlinePageMgr::GetInstance();
    return !login.m_fAutoLoginDone && login.IsLoggedIn() && !login.GetAutoLoginAddress().empty();
}

AutoLogin::AutoLogin(const ZQCPage& owner, std::function<void()> done)
{
    std::u16string address = ZQCInlinePageMgr::GetInstance().GetAutoLoginAddress();
    AppendTrackingParamsIfAny(address);
    m_thread.Start([this, &owner, address, done = std::move(done)] {
        const SharedBytes body = Fetch(address);
        ZQCWindowMgr::PostTask(&owner, [body, done] {
            TakeAnswer(body.bytes);
            done();
        });
    });
}

SharedBytes AutoLogin::Fetch(std::u16string_view address)
{
    m_http.m_fAsync = false;
    const NetResult result = m_http.DownLoad(address, {.isSecret = true});
    return result == NetResult::Success ? m_http.m_Body.Snapshot() : SharedBytes{};
}
