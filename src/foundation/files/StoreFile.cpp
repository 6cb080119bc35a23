#include "foundation/files/StoreFile.h"

#include "foundation/Files.h"

#include <algorithm>

namespace {

bool IsMissing(FileError error)
{
    return error == FileError::FileNotFound || error == FileError::PathNotFound;
}

} // namespace

ZQCStoreFile::ZQCStoreFile(std::u16string_view name) : m_strPath(GetDataPath(name)) {}

Bytes ZQCStoreFile::Read()
{
    m_known = GetFileData(m_strPath);
    m_fUnreadable = !m_known && !IsMissing(GetLastError());
    return m_known.value_or(Bytes());
}

bool ZQCStoreFile::Write(ByteView content)
{
    if (m_known && std::ranges::equal(*m_known, content)) return true;
    if (m_fUnreadable || !ReplaceFile(m_strPath, content)) return false;
    m_known = ToBytes(content);
    return true;
}

void ZQCStoreFile::SetLoadedContent(ByteView content)
{
    if (m_fUnreadable) m_known = ToBytes(content);
}

bool ZQCStoreFile::Delete()
{
    if (!DeleteFileIfThere(m_strPath)) return false;
    m_known.reset();
    m_fUnreadable = false;
    return true;
}
