#pragma once

// What the "base" and "param" elements say about their page.

#include "foundation/UrlParts.h"

#include <optional>

class ZQCPageElement;

enum class ParamId : int {
    ParseUrl = 2,
    TabInfoUrl = 3,
    NewVersion = 4,
    UpdateText = 5,
    UpdatePackage = 7,
    Login = 101,
    UploadUrl = 103,
    AutoLogin = 120,
    PageUrl = 130,
};

struct ZQCParamInfo {
    /// The type of a parameter that goes back to the server with the requests made from its page.
    static constexpr int kReturnedType = 2;

    ParamId m_nId{};
    std::u16string m_strValue;
    int m_nType = 0;
};

/// Nothing unless it is a "base" element.
std::optional<ZQCUrlParts> ReadBaseInfo(const ZQCPageElement& element);

/// Zero and empty unless it is a "param" element.
ZQCParamInfo ReadParamElement(const ZQCPageElement& element);
