/*
 * Gives fuzz targets a device whose proxy sends prepared answers, and removes the views that an
 * input has pushed. The mutex guards the answer, which is set by the target and taken by the
 * server's handler.
 */
#include "fuzz/FuzzDevice.h"

#include <utility>

void FuzzNetwork::Answer(std::string_view answer)
{
    const std::scoped_lock lock(m_mutex);
    m_answer = answer;
}

std::string FuzzNetwork::GetDeviceIni() const
{
    return "[connection Fuzz]\nproxy = " + m_proxy.Address();
}

std::string FuzzNetwork::TakeAnswer()
{
    const std::scoped_lock lock(m_mutex);
    // The exchange empties the slot, so an answer serves one request.
    return std::exchange(m_answer, std::nullopt).value_or(HttpAnswer("plain"));
}

// FuzzNetwork is the first base, so the proxy exists when GetDeviceIni asks for its address.
FuzzDevice::FuzzDevice(DeviceKind kind) : UiTest(kind, GetDeviceIni())
{
    LoadSkin();
}

void FuzzDevice::RemoveViews()
{
    // The loop ends only at page, which must therefore still be among the views.
    while (Manager().GetCurrentView() != page)
        Manager().RemoveView(Manager().GetCurrentView());
}
