#include "document/builders/ContentControls.h"

#include "controls/text/CtrlTextEx.h"
#include "foundation/Options.h"

void MakeLink(ZQCCtrlTextEx& run, std::unique_ptr<ZQCItemData> target, bool underline)
{
    run.m_fInteractive = true;
    run.m_fLink = true;
    run.m_fUnderline = underline && ZQCOptions::GetInstance().m_bLinkUnderline;
    run.SetItemData(std::move(target));
}

ItemFormInput MakeFormInput(std::u16string_view name, std::u16string_view value, ServerAction server)
{
    ItemFormInput input;
    input.name = name;
    input.value = value;
    input.server = server;
    return input;
}

std::unique_ptr<ZQCItemData> MakeLinkItem(std::u16string_view address)
{
    ItemLink link;
    link.address = address;
    return MakeItemData(std::move(link));
}

ItemPageCommand MakePageCommand(int command, ServerAction server)
{
    ItemPageCommand item;
    item.command = command;
    item.server = server;
    return item;
}
