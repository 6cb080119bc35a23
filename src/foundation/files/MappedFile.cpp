/*
 * Joins opening and mapping, so that a record ends up either with a non-empty view or closed.
 */
#include "foundation/files/MappedFile.h"

bool OpenSharedMapping(ZQCMappedFile& record, std::u16string_view path)
{
    record.view = record.mapping.Open(path) ? record.mapping.Map() : ByteView{};
    if (record.view.empty()) record.mapping.Close();
    return !record.view.empty();
}

void CloseMappedFile(ZQCMappedFile& record)
{
    record.view = {};
    record.mapping.Close();
}
