#pragma once

#include "ui/skin/SkinDescription.h"

class ZQCUnzip;

/// An open zip file that holds a skin.
class ZQCSkinPackage {
public:
    /// Null unless the file is an archive whose skin.xml names the skin.
    static std::unique_ptr<ZQCSkinPackage> Open(std::u16string_view path);

    ZQCSkinPackage(std::u16string_view path, std::unique_ptr<ZQCUnzip> zip);
    ~ZQCSkinPackage();

    const std::u16string& GetName() const { return m_name; }
    ByteView GetSkinXml() const { return m_skinXml; }

    /// Empty for an entry that is missing, damaged or absurdly large.
    Bytes ReadEntry(std::u16string_view name);

private:
    std::u16string m_path;
    std::unique_ptr<ZQCUnzip> m_zip;
    Bytes m_skinXml;
    std::u16string m_name;
};

/// By the names of their skins.
using ZQCSkinPackages = SkinMap<std::unique_ptr<ZQCSkinPackage>>;

/// The packages in a folder, which ends with a backslash, and in all folders below it. Of two skins
/// with one name the one found later counts.
ZQCSkinPackages EnumSkins(const std::u16string& folder);
