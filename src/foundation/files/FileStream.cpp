/*
 * Wraps a file so that a failed call leaves a kind and a code behind for the caller to ask about.
 * Calls on a closed stream are refused before they reach the system. A success does not clear the
 * record, so it is worth reading only after a failure.
 */
#include "foundation/files/FileStream.h"

#include "platform/kernel/CodePage.h"

bool ZQCFileStream::Open(std::u16string_view path, FileDisposition disposition, FileAccess access,
                         FileShare share)
{
    if (path.empty()) return FailWithInvalidArgument();
    // The file held before is gone even when the new one then fails to open.
    Close();
    return m_file.Open(path, disposition, access, share) || FailWithSystemError();
}

bool ZQCFileStream::OpenA(std::string_view path, FileDisposition disposition, FileAccess access,
                          FileShare share)
{
    return Open(AnsiToWide(path), disposition, access, share);
}

bool ZQCFileStream::Write(ByteView bytes)
{
    if (!IsOpen()) return FailWithInvalidArgument();
    return m_file.Write(bytes) || FailWithSystemError();
}

bool ZQCFileStream::Seek(uint64_t position)
{
    if (!IsOpen()) return FailWithInvalidArgument();
    return m_file.Seek(position) || FailWithSystemError();
}

bool ZQCFileStream::SetEndOfFile()
{
    if (!IsOpen()) return FailWithInvalidArgument();
    return m_file.SetEndOfFile() || FailWithSystemError();
}

std::optional<uint64_t> ZQCFileStream::GetSize()
{
    if (!IsOpen()) return std::nullopt;
    const std::optional<uint64_t> size = m_file.GetSize();
    if (!size) FailWithSystemError();
    return size;
}

void ZQCFileStream::Close()
{
    if (!IsOpen()) return;
    // Called on the file directly, so a failure here leaves the recorded error alone. After
    // Seek(100) in a file of 300 bytes, closing leaves 100.
    m_file.SetEndOfFile();
    m_file.Close();
}

bool ZQCFileStream::FailWithInvalidArgument()
{
    constexpr uint32_t E_INVALIDARG = 0x80070057;
    m_errorKind = ErrorKind::InvalidArgument;
    m_errorCode = E_INVALIDARG;
    return false;
}

bool ZQCFileStream::FailWithSystemError()
{
    m_errorKind = ErrorKind::System;
    m_errorCode = static_cast<uint32_t>(GetLastError());
    return false;
}
