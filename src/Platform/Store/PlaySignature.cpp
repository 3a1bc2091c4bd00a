/*
 * Makes RSA key pairs, signs data and checks signatures through OpenSSL, with public keys and
 * signatures passed as Base64 text. Incoming Base64 goes through Decode, which settles its form
 * before OpenSSL reads it, and Encode is the way out. IsUsablePublicKey and Verify both load the
 * key with PublicKey, so they accept the same keys. OpenSSL objects sit in unique_ptrs whose
 * deleters free them on every early return, and a failure comes back as none or false.
 */
#include "Platform/Store/PlaySignature.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace Platform::Store {

namespace {

// Keys and signatures of Google Play are a few hundred bytes; anything far larger is no key.
constexpr std::size_t MaxBase64 = 16 * 1024;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

std::string Encode(const std::vector<unsigned char>& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. A signature of 256 bytes needs 4 * 86 + 1 = 345, and the resize
    // below cuts it to 344.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

/// Strict standard Base64 with padding; none for anything else.
std::optional<std::vector<unsigned char>> Decode(std::string_view text) {
    // The upper limit also keeps the size well within the int that EVP_DecodeBlock takes.
    if (text.empty() || text.size() % 4 != 0 || text.size() > MaxBase64) {
        return std::nullopt;
    }
    // Checked by hand because EVP_DecodeBlock skips white space around the text, which would let
    // more than one spelling through.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // Padding may fill only the last place or the last two: "QQ==" passes, while "Q=Q=" and
        // "QQ=Q" do not.
        const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!letter && !padding) {
            return std::nullopt;
        }
    }
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes, so its length is a multiple of three. "QQ=="
    // gives 3, and taking off the two padding characters leaves the one real byte.
    std::size_t padding = 0;
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) {
        ++padding;
    }
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

Key PublicKey(std::string_view publicKeyBase64) {
    const auto der = Decode(publicKeyBase64);
    if (!der) {
        return nullptr;
    }
    // d2i_PUBKEY moves this pointer past what it has read, so comparing it with the end refuses a
    // key followed by extra bytes.
    const unsigned char* cursor = der->data();
    Key key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
    if (!key || cursor != der->data() + der->size() || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        return nullptr;
    }
    return key;
}

} // namespace

std::optional<PlayKeyPair> PlaySignature::GenerateKeyPair() {
    Key key(EVP_RSA_gen(2048));
    if (!key) {
        return std::nullopt;
    }
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return std::nullopt;
    }
    char* pem = nullptr;
    // The text still belongs to the BIO, so it is copied into the pair before the BIO is freed.
    const long pemLength = BIO_get_mem_data(bio.get(), &pem);
    PlayKeyPair pair;
    pair.privateKeyPem.assign(pem, static_cast<std::size_t>(pemLength));
    // Asked first without a buffer for the length alone. The second call writes the key and moves
    // `out` to the end, which is why the encoding below starts from the vector.
    const int derLength = i2d_PUBKEY(key.get(), nullptr);
    if (derLength <= 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> der(static_cast<std::size_t>(derLength));
    unsigned char* out = der.data();
    if (i2d_PUBKEY(key.get(), &out) != derLength) {
        return std::nullopt;
    }
    pair.publicKeyBase64 = Encode(der);
    return pair;
}

std::optional<std::string> PlaySignature::Sign(std::string_view privateKeyPem, std::string_view data) {
    // The BIO reads the caller's text in place without copying it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (!bio) {
        return std::nullopt;
    }
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // No padding mode is set, so an RSA key gets OpenSSL's default, PKCS#1 v1.5. Verify relies on
    // the same default and digest, so the two must change together.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // Without a buffer this only reports the largest size a signature can have. The second call
    // sets the real length, to which the vector is then cut.
    if (EVP_DigestSign(context.get(), nullptr, &length, bytes, data.size()) != 1) {
        return std::nullopt;
    }
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, bytes, data.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(length);
    return Encode(signature);
}

bool PlaySignature::IsUsablePublicKey(std::string_view publicKeyBase64) {
    return PublicKey(publicKeyBase64) != nullptr;
}

bool PlaySignature::Verify(std::string_view publicKeyBase64, std::string_view data, std::string_view signatureBase64) {
    const auto key = PublicKey(publicKeyBase64);
    const auto signature = Decode(signatureBase64);
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !signature || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) {
        return false;
    }
    // The result is 1 for a match, 0 for a mismatch and possibly negative for an error, so it must
    // be compared with 1 and not used as a truth value.
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

} // namespace Platform::Store
