#pragma once

#include "document/WritePackage.h"
#include "document/WritePage.h"

/// A package with one compiled page for each root.
inline std::string PackageOf(const std::vector<ZQCPageElement>& roots)
{
    std::vector<Part> parts;
    for (const ZQCPageElement& root : roots)
        parts.push_back(PagePart(AsText(WritePage(root))));
    return std::string(AsText(Pack(parts)));
}

inline ZQCPageElement TextPage(std::u16string_view text)
{
    ZQCPageElement root;
    root.AddChild(ElementId::Txt, text);
    return root;
}

inline constexpr std::string_view kWmlType = "Content-Type: text/vnd.wap.wml\r\n";
