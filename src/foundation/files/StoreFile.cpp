#include "foundation/files/StoreFile.h"

#include "foundation/Files.h"
#include "foundation/files/StoreWriter.h"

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
    // What waits may yet fail to be written, so it is not taken for what the file holds.
    if (std::optional<Bytes> waiting = StoreWriter::Get().GetWaiting(m_strPath)) {
        m_known.reset();
        m_fUnreadable = false;
        return *std::move(waiting);
    }
    m_known = GetFileData(m_strPath);
    m_fUnreadable = !m_known && !IsMissing(GetLastError());
    return m_known.value_or(Bytes());
}

bool ZQCStoreFile::Write(ByteView content)
{
    if (m_known && std::ranges::equal(*m_known, content)) return true;
    if (m_fUnreadable) return false;
    StoreWriter::Get().Settle(m_strPath);
    if (!ReplaceFile(m_strPath, content)) return false;
    m_known = ToBytes(content);
    return true;
}

bool ZQCStoreFile::WriteLater(ByteView content, std::function<void(bool)> done)
{
    if (m_known && std::ranges::equal(*m_known, content)) return true;
    if (m_fUnreadable) return false;
    // Whether it is written is known only later, so another write of the same content is not skipped.
    m_known.reset();
    StoreWriter::Get().Write(m_strPath, ToBytes(content), std::move(done));
    return true;
}

void ZQCStoreFile::SetLoadedContent(ByteView content)
{
    if (m_fUnreadable) m_known = ToBytes(content);
}

bool ZQCStoreFile::Delete()
{
    StoreWriter::Get().Settle(m_strPath);
    if (!DeleteFileIfThere(m_strPath)) return false;
    m_known.reset();
    m_fUnreadable = false;
    return true;
}
