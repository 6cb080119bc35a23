#include "foundation/ComBase.h"

#include "platform/kernel/Debug.h"

#include <atomic>

namespace {

std::atomic<bool> g_started = false;

} // namespace

void CComBase::Initialize()
{
    if (!g_started.exchange(true))
        DebugPrint("%s CoInitializeEx successfully hr=%p\n", "CComBase::Initialize", 0);
}

void CComBase::Deinitiate()
{
    if (g_started.exchange(false)) DebugPrint("%s CoUninitialize\n", "CComBase::Deinitiate");
}
