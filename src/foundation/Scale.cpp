#include "foundation/Scale.h"

#include "platform/system/Screen.h"

namespace {

constexpr int kOrdinaryTaskBarHeight = 26;

} // namespace

int GetUnit()
{
    return std::max(1, GetSystemTaskBarHeight() / kOrdinaryTaskBarHeight);
}
