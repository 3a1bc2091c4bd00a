#pragma once
// Google Play's receipt signatures: RSA PKCS#1 v1.5 over SHA-1 of the purchase data, the public key
// given as Base64 of its DER (SubjectPublicKeyInfo) form, as the Play Console shows it. Private keys
// are PEM texts; they are secrets and no function here writes anything to a log.

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Store {

struct PlayKeyPair {
    /// PEM (PKCS#8) text.
    std::string privateKeyPem;
    /// Base64 of the DER public key.
    std::string publicKeyBase64;
};

class PlaySignature {
public:
    /// A fresh 2048-bit key pair; none when the key cannot be made.
    static std::optional<PlayKeyPair> GenerateKeyPair();
    /// The Base64 signature of `data`; none when the key is unusable.
    static std::optional<std::string> Sign(std::string_view privateKeyPem, std::string_view data);
    /// Whether `publicKeyBase64` is a usable RSA public key.
    static bool IsUsablePublicKey(std::string_view publicKeyBase64);
    /// Whether `signatureBase64` is the signature of `data` under the key; false for any malformed input.
    static bool Verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signatureBase64);
};

} // namespace Platform::Store
