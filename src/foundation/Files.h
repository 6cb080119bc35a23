#pragma once

// Paths and whole files.

#include "platform/kernel/FileSystem.h"

/// Ends with a backslash.
std::u16string GetAppDirectory();

/// The path of a file in the folder of the settings and stores.
std::u16string GetDataPath(std::u16string_view name);

/// Creates each missing folder up to the path's last backslash, so a file's path may be given.
FileError CreateDirectories(std::u16string_view path);

/// Nothing unless the whole file could be read.
std::optional<Bytes> GetFileData(std::u16string_view path);

/// Replaces the file in one step, creating its folders. No data is a failure. A `date` (seconds since
/// 1970) stamps the file with the second after it.
bool SaveBuffer(std::u16string_view path, ByteView data, int64_t date = 0);

/// 0 for a missing file.
uint64_t GetFileSizeByName(std::u16string_view path);

/// False for an empty or missing file too.
bool IsFileSizeUnder1MB(std::u16string_view path);

/// What follows the last backslash; a view into `path`.
std::u16string_view GetFileNameFromPath(std::u16string_view path);

/// From the last dot of the file's name on, or empty; a view into `path`.
std::u16string_view GetFileExtension(std::u16string_view path);

bool IsImageFileName(std::u16string_view name);

/// The first of "name.ext", "name(1).ext", ... that does not exist and has no companion, a file with
/// `companionSuffix` in place of the extension.
std::u16string MakeUniqueFileName(std::u16string_view path, std::u16string_view companionSuffix);

/// Deletes the file. True when it is not there afterwards, also when it never was.
bool DeleteFileIfThere(std::u16string_view path);

/// Empties the Cache folder and deletes the saved tab information. False when any of them is still there.
bool DeleteCacheFiles();
