#pragma once

#include "platform/kernel/File.h"

#include <mutex>

/// A text file that any thread may write to.
class ZQCLockedFile {
public:
    /// Starts the file anew.
    bool Open(std::u16string_view path);

    /// Does nothing while no file is open.
    void Write(std::string_view text);
    void Close();

private:
    std::mutex m_mutex;
    File m_file;
};
