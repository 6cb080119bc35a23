// CGeneralView: offering, fetching and installing a newer version of the program.

#include "browser/GeneralView.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "platform/kernel/Debug.h"
#include "platform/phone/Programs.h"
#include "platform/phone/SignedPackage.h"
#include "platform/window/Message.h"
#include "shell/Prompt.h"
#include "shell/WindowMgr.h"
#include "ui/ViewCommand.h"

#include <optional>

namespace {

/// In the portal's numbering, the first version that is newer than this one.
constexpr int kFirstNewerVersion = 47;

constexpr std::u16string_view kUpdateFailed = u"升级失败。";

bool AskToUpdate(CGeneralView& view)
{
    std::u16string question = u"发现新版本，是否升级？";
    if (!view.m_update.m_strUpdateText.empty()) question += u"\n" + view.m_update.m_strUpdateText;
    return view.Confirm(question);
}

/// Empty when the address names no installer. The portal names some in lower case.
std::u16string GetPartsPath(std::u16string_view address)
{
    constexpr std::u16string_view kExtension = u".CAB";
    const size_t dot = address.rfind(u'.');
    const std::u16string_view extension =
        dot == address.npos ? std::u16string_view() : address.substr(dot, kExtension.size());
    const std::u16string name = IsSameText(extension, kExtension) ? GetUrlFileName(address, extension) : u"";
    return name.empty() ? name : GetAppDirectory() + u"Software\\" + name;
}

bool AppendPart(std::u16string_view path, ByteView part, bool isFirst)
{
    DebugPrint("UpdateFile: %s", path);
    std::optional<Bytes> package = isFirst ? Bytes{} : GetFileData(path);
    if (!package || part.empty()) return false;
    package->insert(package->end(), part.begin(), part.end());
    return SaveBuffer(path, *package);
}

/// Hands a genuine package, less its signature, to the installer and ends the program.
bool Install(std::u16string_view path, ByteView package)
{
    const std::optional<ByteView> content = VerifySignedPackage(package);
    if (!content || !SaveBuffer(path, *content) || !StartInstaller(path)) return false;
    PostMessage(ZQCWindowMgr::GetMainWindow(), WM_CLOSE);
    return true;
}

/// False when the update has failed.
bool TakePart(CGeneralView& view, std::u16string_view path, ByteView part)
{
    UpdateOffer& update = view.m_update;
    if (path.empty() || !AppendPart(path, part, update.m_nCabPart == 1)) return false;
    if (++update.m_nCabPart <= update.m_nCabParts)
        return ZQCWindowMgr::PostCall(&view, WM_COMMAND, ViewCommand::OfferUpdate);
    const std::optional<Bytes> package = GetFileData(path);
    return package && Install(path, *package);
}

} // namespace

void CGeneralView::OnOfferUpdate()
{
    const bool isAnnounced =
        m_update.m_bUpdateReady && m_update.m_nCabParts >= 1 && m_update.m_nNewVersion >= kFirstNewerVersion;
    if (!isAnnounced || g_bUpdateOffered || ZQCWindowMgr::GetInstance().m_bSplashShown) return;
    g_bUpdateOffered = true;
    m_update.m_nCabPart = 1;
    ZQCWindowMgr::PostCall(this, WM_COMMAND, ViewCommand::OfferUpdate);
}

void CGeneralView::FetchUpdate()
{
    if (!g_bUpdateAllowed || !m_update.HasNextPart()) return;
    if (m_update.m_nCabPart == 1) {
        // A page that arrives behind the question may announce the update anew.
        const UpdateOffer offer = m_update;
        g_bUpdateAllowed = AskToUpdate(*this);
        if (!g_bUpdateAllowed) return;
        m_update = offer;
    }

    g_bUpdateAllowed = m_update.m_nCabPart < m_update.m_nCabParts;
    const std::u16string address = Format(u"%s.%d", m_update.m_strCabUrl, m_update.m_nCabPart);
    DebugPrint("CABFile: %s", address);
    m_navigation.Restart();
    StartUpdateThread(address);
}

void CGeneralView::ReceiveUpdate(ByteView body)
{
    const bool inParts = m_update.HasNextPart();
    const std::u16string path =
        inParts ? GetPartsPath(m_update.m_strCabUrl) : GetAppDirectory() + u"DERovezar_wm.cab";
    if (inParts ? TakePart(*this, path, body) : Install(path, body)) return;

    if (!path.empty()) DeleteFile(path);
    g_bUpdateAllowed = false;
    ShowPrompt(this, kUpdateFailed);
}
