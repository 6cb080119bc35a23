#pragma once

// What the controls of compiled pages and of markup have in common.

#include "ui/FontMgr.h"
#include "ui/ItemData.h"

/// A new control or block in the font of a page's content.
template <typename T, typename... Args>
std::unique_ptr<T> MakeContent(Args&&... args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->m_nFontCode = kFontContent;
    return object;
}

/// Has a run look and act like a link. Its underline also depends on the user's setting.
void MakeLink(ZQCCtrlTextEx& run, std::unique_ptr<ZQCItemData> target, bool underline = true);

ItemFormInput MakeFormInput(std::u16string_view name, std::u16string_view value = {},
                            ServerAction server = {});

std::unique_ptr<ZQCItemData> MakeLinkItem(std::u16string_view address);

ItemPageCommand MakePageCommand(int command, ServerAction server = {});
