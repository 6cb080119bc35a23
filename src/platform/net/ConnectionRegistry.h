#pragma once

#include "platform/kernel/DeviceConfig.h"

/// Adds the registry keys under which the connection manager lists its destinations and connections, in the
/// form of [registry KEY] sections.
void AppendConnectionKeys(std::vector<DeviceConfig::Section>& keys);
