#include "platform/phone/DataProtection.h"

#include "platform/phone/Secret.h"
#include "platform/phone/Sodium.h"

// Sealed data is a random nonce followed by the secret box.

namespace {

constexpr size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

std::optional<Bytes> LoadKey()
{
    return LoadOrCreateSecret(u"Protection.key", crypto_secretbox_KEYBYTES);
}

} // namespace

std::optional<Bytes> CryptProtectData(ByteView plain)
{
    const std::optional<Bytes> key = LoadKey();
    if (!key) return std::nullopt;

    Bytes sealed(kOverhead + plain.size());
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_secretbox_easy(SodiumOutput(sealed) + kNonceSize, SodiumInput(plain), plain.size(),
                          SodiumInput(sealed), SodiumInput(*key));
    return sealed;
}

std::optional<Bytes> CryptUnprotectData(ByteView sealed)
{
    const std::optional<Bytes> key = LoadKey();
    if (!key || sealed.size() < kOverhead) return std::nullopt;

    const ByteView box = sealed.subspan(kNonceSize);
    Bytes plain(sealed.size() - kOverhead);
    if (crypto_secretbox_open_easy(SodiumOutput(plain), SodiumInput(box), box.size(), SodiumInput(sealed),
                                   SodiumInput(*key)) != 0)
        return std::nullopt;
    return plain;
}
