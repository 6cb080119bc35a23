#include "document/builders/LinkCommand.h"

#include "ui/ViewCommand.h"

namespace {

struct Token {
    std::u16string_view text;
    int command;
    int searchType = 0;
    bool takesParameter = false; ///< The text goes on behind the token.
};

constexpr Token kTokens[] = {
    {u"{collect}", ViewCommand::Bookmarks},
    {u"{search}", ViewCommand::SiteSearch},
    {.text = u"{enterurl}", .command = ViewCommand::Search, .searchType = 1},
    {.text = u"{tsearch}", .command = ViewCommand::Search, .searchType = 2},
    {.text = u"{seanswer}", .command = ViewCommand::Search, .searchType = 3},
    {u"{postpic}", ViewCommand::PostPicture},
    {u"{refresh}", ViewCommand::Reload},
    {u"{viewhistory}", ViewCommand::History},
    {u"{clearcookie}", ViewCommand::ClearHostCookies},
    {u"{logout}", ViewCommand::Logout},
    {u"{logout2}", ViewCommand::LogoutAndReload},
    {.text = u"{sms}", .command = ViewCommand::SendSms, .takesParameter = true},
    {.text = u"{click}", .command = ViewCommand::ClickElement, .takesParameter = true},
};

} // namespace

void SetLinkCommand(ItemPageCommand& item, std::u16string_view text)
{
    const Token* token = std::ranges::find_if(kTokens, [&](const Token& known) {
        return known.takesParameter ? text.starts_with(known.text) : text == known.text;
    });
    if (token == std::end(kTokens)) return;

    item.command = token->command;
    item.searchType = token->searchType;
    item.parameter = text.substr(token->text.size());
}

std::unique_ptr<ZQCItemData> MakeCommandItem(std::u16string_view text, ServerAction server)
{
    ItemPageCommand item;
    SetLinkCommand(item, text);
    item.server = server;
    return MakeItemData(std::move(item));
}
