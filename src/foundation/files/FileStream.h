#pragma once

#include "platform/kernel/File.h"

/// A file being written. It remembers why it last failed, and ends where the writing stopped.
class ZQCFileStream {
public:
    enum class ErrorKind { None, InvalidArgument, System };

    ZQCFileStream() = default;
    ~ZQCFileStream() { Close(); }
    ZQCFileStream(const ZQCFileStream&) = delete;
    ZQCFileStream& operator=(const ZQCFileStream&) = delete;

    bool Open(std::u16string_view path, FileDisposition disposition, FileAccess access, FileShare share);
    /// With a path in the ANSI code page.
    bool OpenA(std::string_view path, FileDisposition disposition, FileAccess access, FileShare share);
    bool IsOpen() const { return m_file.IsOpen(); }

    /// True only when every byte was written.
    bool Write(ByteView bytes);
    bool Seek(uint64_t position);
    /// Cuts the file at the current position.
    bool SetEndOfFile();
    std::optional<uint64_t> GetSize();

    /// Cuts off whatever lies behind the current position.
    void Close();

    ErrorKind GetErrorKind() const { return m_errorKind; }
    /// E_INVALIDARG, or the FileError of a System failure.
    uint32_t GetErrorCode() const { return m_errorCode; }

private:
    bool FailWithInvalidArgument();
    bool FailWithSystemError();

    ErrorKind m_errorKind = ErrorKind::None;
    uint32_t m_errorCode = 0;
    File m_file;
};
