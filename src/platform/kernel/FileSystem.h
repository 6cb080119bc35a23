#pragma once

// The device's files by name. A path uses backslashes, starts at the device's root, ignores the
// case of ASCII letters and never resolves outside the root. A failure sets GetLastError.

#include "platform/kernel/File.h"

struct FileInfo {
    std::u16string name; ///< Without its folder.
    uint64_t size = 0;
    int64_t lastWriteTime = 0; ///< Seconds since 1970.
    bool isDirectory = false;
};

/// The code units of a path with its terminating NUL. A path that does not end before it is an invalid name.
inline constexpr size_t MAX_PATH = 260;
/// The most bytes of UTF-8 that one name in a path may take, for the host keeps its names so.
inline constexpr size_t kMaxNameBytes = 255;

/// The folder of the installed program.
inline constexpr std::u16string_view kAppDirectory = u"\\Program Files\\Tarno\\";

std::optional<FileInfo> GetFileInfo(std::u16string_view path);

/// Of a file or a folder.
bool FileExists(std::u16string_view path);

/// The entries of a folder that match the pattern's last component, in which "*" and "?" are wild,
/// sorted by name. "*.*" also matches names without a dot.
std::vector<FileInfo> FindFiles(std::u16string_view pattern);

/// The parent must exist.
bool CreateDirectory(std::u16string_view path);

/// Creates each missing folder up to the path's last backslash.
bool CreateParentDirectories(std::u16string_view path);

bool DeleteFile(std::u16string_view path);

/// Fails when `to` exists.
bool MoveFile(std::u16string_view from, std::u16string_view to);

/// Makes `content` the whole file in one step, creating it when missing: a failure or a crash leaves
/// the old content. This is how a store is saved. Those who have the file open go on
/// reading the old content. A file marked read-only is refused.
bool ReplaceFile(std::u16string_view path, ByteView content);
