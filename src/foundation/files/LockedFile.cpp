/*
 * One mutex guards the file, so texts from several threads never mix and Close cannot fall between
 * check and write.
 */
#include "foundation/files/LockedFile.h"

bool ZQCLockedFile::Open(std::u16string_view path)
{
    const std::scoped_lock lock(m_mutex);
    return m_file.Open(path, FileDisposition::CreateAlways, FileAccess::Write, FileShare::ReadWrite);
}

void ZQCLockedFile::Write(std::string_view text)
{
    const std::scoped_lock lock(m_mutex);
    if (m_file.IsOpen()) m_file.Write(AsBytes(text));
}

void ZQCLockedFile::Close()
{
    const std::scoped_lock lock(m_mutex);
    m_file.Close();
}
