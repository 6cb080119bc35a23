#pragma once

#include "foundation/files/FileMapping.h"

/// An existing file, opened and mapped in one step and closed with the record.
struct ZQCMappedFile {
    ZQCFileMapping mapping;
    ByteView view; ///< Empty while nothing is mapped.
};

/// Fails for a file that is missing, empty or open elsewhere.
bool OpenSharedMapping(ZQCMappedFile& record, std::u16string_view path);
void CloseMappedFile(ZQCMappedFile& record);
