#pragma once

#include "ui/ItemData.h"

/// Gives the item the command that a token such as "{refresh}" or "{sms}text" names. Any other text leaves it
/// as it is.
void SetLinkCommand(ItemPageCommand& item, std::u16string_view text);

/// A new record for such a token.
std::unique_ptr<ZQCItemData> MakeCommandItem(std::u16string_view text, ServerAction server = {});
