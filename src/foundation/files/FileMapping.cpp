/*
 * Opens a file for reading and hands out its bytes through a view, which is dropped before the
 * file is closed. Failures are logged and come back as false or as an empty view.
 */
#include "foundation/files/FileMapping.h"

#include "platform/kernel/Debug.h"

bool ZQCFileMapping::Open(std::u16string_view path, FileDisposition disposition)
{
    Close();
    if (!m_file.Open(path, disposition, FileAccess::Read, FileShare::None)) {
        DebugPrint("CreateFile %s %08x\n", path, GetLastError());
        return false;
    }
    m_path = path;
    // A size that cannot be read counts as 0, and Open still succeeds.
    m_size = m_file.GetSize().value_or(0);
    return true;
}

ByteView ZQCFileMapping::Map()
{
    if (!m_file.IsOpen()) return {};
    if (m_view.Map(m_file))
        DebugPrint("CreateFileMapping successfully\n");
    else
        DebugPrint("CreateFileMapping %s %08x\n", m_path, GetLastError());
    return m_view.View();
}

void ZQCFileMapping::Close()
{
    Unmap();
    m_file.Close();
    m_size = 0;
}
