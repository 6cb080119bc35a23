/*
 * Checks the signature at a package's end against the configured public key. The result is a view
 * into the caller's bytes and lives no longer than they do.
 */
#include "platform/phone/SignedPackage.h"

#include "platform/kernel/DeviceConfig.h"
#include "platform/kernel/DeviceConfigKeys.h"
#include "platform/phone/Sodium.h"

std::optional<ByteView> VerifySignedPackage(ByteView package)
{
    const auto key = ParseConfigBytes(DeviceConfig::Get().GetSection("update").GetText("key").value_or(""));
    if (!key || key->size() != crypto_sign_PUBLICKEYBYTES) return std::nullopt;
    // The size comes first, as the subtraction below would wrap round for a shorter package.
    if (package.size() < crypto_sign_BYTES || sodium_init() < 0) return std::nullopt;

    const ByteView content = package.first(package.size() - crypto_sign_BYTES);
    const ByteView signature = package.last(crypto_sign_BYTES);
    if (crypto_sign_verify_detached(SodiumInput(signature), SodiumInput(content), content.size(),
                                    SodiumInput(*key)) != 0)
        return std::nullopt;
    return content;
}
