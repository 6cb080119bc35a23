#include "browser/loading/AttachmentPage.h"

#include "browser/GeneralView.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "layout/Frame.h"
#include "platform/kernel/CodePage.h"
#include "screens/downloads/DownloadMgr.h"
#include "ui/ViewCommand.h"

#include <memory>
#include <string_view>

namespace {

constexpr std::u16string_view kUnknown = u"未知";

/// Up to the semicolon before the next parameter.
std::string_view TakeValue(std::string_view text)
{
    bool isQuoted = false;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') isQuoted = !isQuoted;
        if (text[at] == ';' && !isQuoted) return text.substr(0, at);
    }
    return text;
}

std::u16string GetSuggestedName(std::string_view disposition)
{
    const size_t equals = disposition.find('=', disposition.find("filename"));
    if (equals == disposition.npos) return {};

    std::string name(TakeValue(disposition.substr(equals + 1)));
    std::erase_if(name, [](char letter) { return letter == '"' || letter == '\''; });
    return AnsiToWide(Trimmed(name));
}

std::u16string GetLastPart(std::u16string_view address)
{
    const size_t slash = address.rfind(u'/');
    const bool isUsable =
        slash != address.npos && address.find_first_of(u"\\:*?\"<>|", slash) == address.npos;
    return std::u16string(isUsable ? address.substr(slash + 1) : u"noname.dat");
}

} // namespace

std::u16string AttachmentOffer::GetFileName() const
{
    const std::u16string suggested = GetSuggestedName(disposition);
    return suggested.empty() ? GetLastPart(address) : suggested;
}

std::u16string GetAttachmentSaveName(std::u16string_view attachName)
{
    return MakeSafeFileName(attachName.empty() ? u"noname.zip" : attachName);
}

void ShowAttachmentPage(CGeneralView& view, const AttachmentOffer& offer)
{
    const std::u16string name = offer.GetFileName();
    const std::u16string type = AnsiToWide(offer.contentType.substr(0, offer.contentType.find(';')));
    const std::u16string size = offer.length > 0 ? Format(u"%d", offer.length) : std::u16string(kUnknown);

    ZQCFrame& frame = view.AddNewFrame();
    frame.SetURL(offer.address);
    for (const std::u16string& line :
         {std::u16string(u"是否下载附件?"), u"文件名: " + GetAttachmentSaveName(name),
          Format(u"类型: %s", type.empty() ? kUnknown : type), u"大小: " + size})
        frame.AddChild(std::make_unique<ZQCCtrlTextEx>(line));
    frame.ClearReCalc();

    frame.SetLeftButton(u"确定");
    frame.SetLeftCommand(ViewCommand::DownloadAttachment);
    frame.SetRightButton(u"取消");
    frame.SetRightCommand(ViewCommand::LeaveAttachment);

    frame.m_offeredFile = {offer.address, name};
    view.ShowTitle(u"附件下载页面", &frame);
    view.ActivateCurFrame();
}
