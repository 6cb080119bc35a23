#pragma once

#include "platform/Types.h"

#include <span>

class ZQCBlock;
class ZQCObject;

/// The index of each child on the way from `top` down to `object`; empty when it is not within it. A page
/// that is built again from the same answer has the same object at the same path.
std::vector<int> GetPathOf(const ZQCBlock& top, const ZQCObject* object);

/// Null when `top` has no such object, or the path is empty.
ZQCObject* FindByPath(ZQCBlock& top, std::span<const int> path);
