/*
 * Finds skin packages on disk and reads entries out of them. EnumSkins walks a folder tree and
 * tries to open each file with the right extension; Open keeps those that yield a skin name, and
 * the map owns them with their archives until it is destroyed.
 */
#include "ui/skin/SkinPackage.h"

#include "foundation/Text.h"
#include "foundation/files/FindFile.h"
#include "net/XmlDoc.h"
#include "platform/kernel/Debug.h"
#include "ui/skin/zip/Unzip.h"

namespace {

constexpr size_t kMaxEntrySize = size_t{16} * 1024 * 1024;

/// Linked folders can form a loop.
constexpr int kMaxFolderDepth = 16;

bool IsPackageName(std::u16string_view name)
{
    constexpr std::u16string_view kExtension = u".zip";
    const size_t position = WcsStrNoCase(name, kExtension);
    return position != std::u16string_view::npos && position + kExtension.size() == name.size();
}

std::u16string ReadSkinName(ByteView skinXml)
{
    ZQCXmlDoc document;
    if (!document.LoadXml(AsText(skinXml))) return {};
    return document.SelectSingleNode("skin/@name").value_or(u"");
}

void AddSkins(const std::u16string& folder, int depth, ZQCSkinPackages& packages)
{
    ZQCFindFile finder;
    for (auto entry = finder.FindFirst(folder + u'*'); entry; entry = finder.FindNext()) {
        const std::u16string path = folder + entry->name;
        if (entry->isDirectory) {
            // The starting folder has depth 0. Files at depth 16 still count, but the folders
            // there are not entered.
            if (depth < kMaxFolderDepth) AddSkins(path + u'\\', depth + 1, packages);
        } else if (auto package = IsPackageName(entry->name) ? ZQCSkinPackage::Open(path) : nullptr) {
            const std::u16string name = package->GetName();
            // Replacing an entry destroys the package found earlier, and its archive with it.
            packages[name] = std::move(package);
        }
    }
}

} // namespace

std::unique_ptr<ZQCSkinPackage> ZQCSkinPackage::Open(std::u16string_view path)
{
    std::unique_ptr<ZQCUnzip> zip = ZipOpen(u"\\", path);
    if (!zip) return nullptr;
    auto package = std::make_unique<ZQCSkinPackage>(path, std::move(zip));
    // The constructor cannot return a failure, so an empty name stands for a skin.xml that is
    // missing, does not parse or has no name.
    if (package->m_name.empty()) return nullptr;
    return package;
}

// Members are initialised in the order of their declaration, and each step needs the one before:
// ReadEntry uses m_zip, and the name is read from m_skinXml. Reordering the fields in the class
// would break this.
ZQCSkinPackage::ZQCSkinPackage(std::u16string_view path, std::unique_ptr<ZQCUnzip> zip)
    : m_path(path), m_zip(std::move(zip)), m_skinXml(ReadEntry(u"skin.xml")), m_name(ReadSkinName(m_skinXml))
{
}

ZQCSkinPackage::~ZQCSkinPackage()
{
    DebugPrint("Close zip %s\n", m_path);
    if (!m_skinXml.empty()) DebugPrint("Free buff\n");
}

Bytes ZQCSkinPackage::ReadEntry(std::u16string_view name)
{
    return m_zip->ReadItem(name, kMaxEntrySize).value_or(Bytes{});
}

ZQCSkinPackages EnumSkins(const std::u16string& folder)
{
    ZQCSkinPackages packages;
    AddSkins(folder, 0, packages);
    return packages;
}
