/*
 * Works out a file name for an answer offered as a download and builds the page that asks about
 * it. The name comes from the disposition text if that gives one, else from the address. The
 * page's new frame shows name, type and size, and keeps the address and name for the command of
 * its left soft key; nothing is downloaded here.
 */
#include "browser/loading/AttachmentPage.h"

#include "browser/GeneralView.h"
#include "controls/text/CtrlTextEx.h"
#include "foundation/Charset.h"
#include "foundation/Format.h"
#include "foundation/HeaderParameter.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "layout/Frame.h"
#include "platform/kernel/Ascii.h"
#include "platform/kernel/CodePage.h"
#include "screens/downloads/DownloadMgr.h"
#include "ui/ViewCommand.h"

#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr std::u16string_view kUnknown = u"未知";

/// Most servers send names in UTF-8 today, and a name in the code page is seldom valid UTF-8.
std::u16string DecodeName(std::string_view bytes)
{
    return IsUtf8(bytes) ? Utf8ToWide(bytes) : AnsiToWide(bytes);
}

/// The extended form: charset'language'escaped bytes.
std::u16string DecodeExtendedName(std::string_view text)
{
    // For UTF-8''a%20b the quotes are at 5 and 6, so the charset is "UTF-8" and the name "a b".
    // With no quote, npos + 1 wraps to 0 and the second search fails too; with fewer than two
    // quotes the whole text is taken as the escaped name.
    const size_t language = text.find('\'');
    const size_t bytes = text.find('\'', language + 1);
    if (bytes == text.npos) return DecodeName(PercentDecode(text));

    const std::string_view charset = text.substr(0, language);
    const std::string name = PercentDecode(text.substr(bytes + 1));
    const std::optional<Charset> named = ReadCharsetName(charset);
    if (named == Charset::Utf8) return Utf8ToWide(name);
    if (named == Charset::Latin1) {
        std::u16string latin;
        // Latin-1 bytes equal their code points. Without the unsigned step a signed char such as
        // 0xE9 would widen to 0xFFE9.
        for (const char byte : name)
            latin += static_cast<char16_t>(static_cast<unsigned char>(byte));
        return latin;
    }
    // Must precede the "gb" prefix test below, which matches this charset's name as well.
    if (named == Charset::Gb18030) return Gb18030ToWide(name);
    // The code page, and what else is named as a GB standard.
    if (named == Charset::CodePage || IsStartsWithNoCase(charset, "gb")) return AnsiToWide(name);
    return DecodeName(name);
}

std::u16string GetSuggestedName(std::string_view disposition)
{
    if (const auto extended = FindHeaderParameter(disposition, "filename*")) {
        // An extended name that decodes to nothing falls through to the plain one.
        if (std::u16string name = DecodeExtendedName(*extended); !name.empty()) return name;
    }
    std::optional<std::string> name = FindHeaderParameter(disposition, "filename");
    if (!name) return {};
    std::erase(*name, '\'');
    return DecodeName(*name);
}

std::u16string GetLastPart(std::u16string_view address)
{
    const size_t slash = address.rfind(u'/');
    const bool isUsable =
        slash != address.npos && address.find_first_of(u"\\:*?\"<>|", slash) == address.npos;
    return isUsable ? UrlDecodeW(address.substr(slash + 1)) : u"noname.dat";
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
    // Parameters are cut off: "image/png; q=1" shows as "image/png". Without a semicolon, find
    // gives npos and substr keeps the whole type.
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

    // The name is stored as offered, whereas the page shows what GetAttachmentSaveName makes of
    // it.
    frame.m_offeredFile = {offer.address, name};
    view.ShowTitle(u"附件下载页面", &frame);
    view.ActivateCurFrame();
}
