#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGeneralView;

/// An answer of a type that the browser does not show.
struct AttachmentOffer {
    /// The one that the server suggests, in the extended form before the plain one, else the last part of
    /// the address. Bytes that are valid UTF-8 are read so, others in the code page.
    std::u16string GetFileName() const;

    std::u16string address;
    std::string disposition;
    std::string contentType;
    int64_t length = 0; ///< 0 when it is unknown.
};

/// The name in the download folder under which an attachment offered as `attachName` is saved.
std::u16string GetAttachmentSaveName(std::u16string_view attachName);

/// Adds a page that asks whether to download it.
void ShowAttachmentPage(CGeneralView& view, const AttachmentOffer& offer);
