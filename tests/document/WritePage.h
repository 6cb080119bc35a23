#pragma once

#include "document/compiled/PageElement.h"
#include "foundation/ByteWriter.h"

/// The compiled page whose elements are the root's children.
inline Bytes WritePage(const ZQCPageElement& root)
{
    ByteWriter page;
    for (const ZQCPageElement& element : root.GetChildren())
        element.Write(page);
    return page.Release();
}
