/*
 * Holds one flag for the panel and broadcasts a settings change only when a call really changes
 * it.
 */
#include "platform/system/InputPanel.h"

#include "platform/kernel/DeviceConfig.h"
#include "platform/window/Message.h"

namespace {

bool g_isShown = false;

} // namespace

SIPINFO SipGetInfo()
{
    return {.shown = g_isShown};
}

void SipShowIM(bool show)
{
    if (show == g_isShown || DeviceConfig::Get().Kind() == DeviceKind::Phone) return;

    g_isShown = show;
    BroadcastMessage(WM_SETTINGCHANGE, SPI_SETSIPINFO);
}
