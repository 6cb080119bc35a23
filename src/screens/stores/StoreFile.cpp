#include "screens/stores/StoreFile.h"

#include "foundation/Files.h"

namespace {

bool IsMissing(FileError error)
{
    return error == FileError::FileNotFound || error == FileError::PathNotFound;
}

} // namespace

ZQCStoreFile::ZQCStoreFile(std::u16string_view name) : m_strPath(GetDataPath(name)) {}

Bytes ZQCStoreFile::Read()
{
    std::optional<Bytes> data = GetFileData(m_strPath);
    m_fUnreadable = !data && !IsMissing(GetLastError());
    return std::move(data).value_or(Bytes());
}

bool ZQCStoreFile::Write(ByteView content) const
{
    return !m_fUnreadable && ReplaceFile(m_strPath, content);
}

bool ZQCStoreFile::Delete()
{
    DeleteFile(m_strPath);
    if (FileExists(m_strPath)) return false;
    m_fUnreadable = false;
    return true;
}
