/*
 * Keeps random secrets in files, one for each name, and makes a new one when the file is missing
 * or has another size.
 */
#include "platform/phone/Secret.h"

#include "platform/kernel/FileSystem.h"

#include <mutex>

#include <sodium.h>

std::optional<Bytes> LoadOrCreateSecret(std::u16string_view name, size_t size)
{
    // Held from the check to the store, or two threads could each make a different secret under
    // one name.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    if (sodium_init() < 0) return std::nullopt;

    const std::u16string path = u"\\System\\" + std::u16string(name);
    // A secret that is whole is never replaced, even if it cannot be read just now.
    if (const auto info = GetFileInfo(path); info && info->size == size) {
        File file;
        if (!file.Open(path, FileDisposition::OpenExisting, FileAccess::Read, FileShare::Read))
            return std::nullopt;
        return file.Read(size);
    }

    Bytes secret(size);
    randombytes_buf(secret.data(), secret.size());
    if (!CreateParentDirectories(path) || !ReplaceFile(path, secret)) return std::nullopt;
    return secret;
}
