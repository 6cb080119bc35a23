#pragma once

#include "browser/loading/BuiltPage.h"
#include "document/builders/MarkupPageBuilder.h"

class CGeneralView;

/// A markup page from its first piece to its last. The load that brings it holds it, and nothing else does.
struct MarkupLoad {
    MarkupLoad(CGeneralView& view, ZQCFrame& frame, bool inPlace);

    MarkupPageBuilder builder;
    BuiltPage page;      ///< Once its first piece is built.
    const bool replaces; ///< It is built in place of the page that was shown, not added after it.
    bool isRecorded = false;
    bool isComplete = false; ///< Its last piece has been built.
};
