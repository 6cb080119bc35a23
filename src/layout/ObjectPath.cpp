#include "layout/ObjectPath.h"

#include "layout/Block.h"

#include <algorithm>

std::vector<int> GetPathOf(const ZQCBlock& top, const ZQCObject* object)
{
    std::vector<int> path;
    for (; object && object != &top; object = object->GetParent()) {
        const auto* parent = dynamic_cast<const ZQCBlock*>(object->GetParent());
        if (!parent) return {};
        int index = 0;
        while (index < parent->GetChildCount() && parent->GetChild(index) != object)
            ++index;
        path.push_back(index);
    }
    if (object != &top) return {};
    std::ranges::reverse(path);
    return path;
}

ZQCObject* FindByPath(ZQCBlock& top, std::span<const int> path)
{
    ZQCObject* object = &top;
    for (const int index : path) {
        auto* block = dynamic_cast<ZQCBlock*>(object);
        object = block ? block->GetChild(index) : nullptr;
        if (!object) return nullptr;
    }
    return path.empty() ? nullptr : object;
}
