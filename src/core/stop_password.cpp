/*
 * Turns a stop password into a salted Argon2id stored form and checks typed text against a stored
 * value. passwd_hash draws a random salt, derives a key through derive and joins the marker, the
 * base64url salt, a '$' and the base64url key. passwd_matches splits that form again, derives a
 * key from the typed text with the stored salt and compares the two keys in constant time; an
 * unmarked value goes to equal_plain instead. Each public path first passes sodium_ready, and
 * derive keeps the plain text in secret_bytes so that its UTF-8 copy is wiped on return.
 */
#include "core/stop_password.h"

#include "platform/profile_file.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <sodium.h>

#include <array>
#include <optional>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_password, "vesk.core.password", QtInfoMsg)

const QLatin1String kMarker("$a1$");
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 24;
// The stored form keeps only the salt and the key, so passwd_matches derives with these same
// limits; changing either one makes every stored hash stop matching.
constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19u * 1024u * 1024u;
// 16 bytes make 21.3 groups of 6 bits, so 22 characters.
constexpr int kSaltChars = 22; // base64url without padding
// 24 bytes are 8 groups of 3, so exactly 32 characters and no padding.
constexpr int kKeyChars = 32;
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
// The stored form must come back whole from the settings file.
static_assert(4 + kSaltChars + 1 + kKeyChars <= kProfileValueMaxChars);

using salt_bytes = std::array<unsigned char, kSaltBytes>;
using key_bytes = std::array<unsigned char, kKeyBytes>;

bool sodium_ready()
{
    // A function-local static runs sodium_init once, even across threads. sodium_init returns 1
    // when libsodium is already initialised, so >= 0 accepts that case too; a failure is kept for
    // the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes the plain text bytes when they go out of scope.
struct secret_bytes {
    explicit secret_bytes(const QString& text) : bytes(text.toUtf8()) {}
    ~secret_bytes() { sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size())); }
    // Copying is deleted so that no second buffer escapes the wipe.
    secret_bytes(const secret_bytes&) = delete;
    secret_bytes& operator=(const secret_bytes&) = delete;
    QByteArray bytes;
};

bool derive(const QString& password, const salt_bytes& salt, key_bytes& key)
{
    if (!sodium_ready())
        return false;
    // plain lives until derive returns, so the destructor wipes the bytes after crypto_pwhash has
    // used them.
    const secret_bytes plain(password);
    const int rc = crypto_pwhash(key.data(), key.size(), plain.bytes.constData(),
                                 static_cast<unsigned long long>(plain.bytes.size()), salt.data(), kOpsLimit, kMemLimit,
                                 crypto_pwhash_ALG_ARGON2ID13);
    if (rc != 0)
        qCWarning(lc_password) << "password hash failed (out of memory?)";
    return rc == 0;
}

template <std::size_t N>
QString to_base64url(const std::array<unsigned char, N>& bin)
{
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // ENCODED_LEN counts the terminating zero, and fromLatin1 below stops there: for N = 16 that
    // gives 22 characters.
    std::array<char, sodium_base64_ENCODED_LEN(N, variant)> text{};
    sodium_bin2base64(text.data(), text.size(), bin.data(), bin.size(), variant);
    return QString::fromLatin1(text.data());
}

// Exactly N bytes in canonical base64url without padding, or nothing.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> from_base64url(QStringView text)
{
    // toLatin1 turns a character outside Latin-1 into '?', which is not base64url, so such text
    // fails to decode.
    const QByteArray latin = text.toLatin1();
    std::array<unsigned char, N> bin{};
    std::size_t len = 0;
    const char* end = nullptr;
    // len != N rejects short input, and the end check rejects trailing characters that the decoder
    // stopped at.
    if (sodium_base642bin(bin.data(), bin.size(), latin.constData(), static_cast<std::size_t>(latin.size()), nullptr,
                          &len, &end, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        len != N || end != latin.constData() + latin.size())
        return std::nullopt;
    return bin;
}

bool equal_plain(const QString& typed, const QString& stored)
{
    // Both sides hashed first, so the comparison takes the same time whatever
    // the lengths and wherever the texts differ.
    std::array<unsigned char, crypto_generichash_BYTES> a{}, b{};
    const auto digest = [](const QString& s, std::array<unsigned char, crypto_generichash_BYTES>& out) {
        // constData, not utf16: that one rewrites a text without a terminating
        // zero in place, under a caller that may read it on another thread.
        const auto* data = reinterpret_cast<const unsigned char*>(s.constData());
        // QChar is two bytes, so the raw UTF-16 units are hashed. Two empty texts give equal
        // digests, which means an empty typed text matches when no password is set.
        crypto_generichash(out.data(), out.size(), data, static_cast<std::size_t>(s.size()) * 2, nullptr, 0);
    };
    digest(typed, a);
    digest(stored, b);
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

QString passwd_hash(const QString& password)
{
    if (!sodium_ready())
        return {};
    salt_bytes salt{};
    // A fresh random salt gives a different stored form for the same password on each call.
    randombytes_buf(salt.data(), salt.size());
    key_bytes key{};
    if (!derive(password, salt, key))
        return {};
    return kMarker + to_base64url(salt) + QLatin1Char('$') + to_base64url(key);
}

bool passwd_matches(const QString& typed, const QString& stored)
{
    if (!sodium_ready())
        return false;
    if (!stored.startsWith(kMarker))
        return equal_plain(typed, stored);

    const QStringView rest = QStringView(stored).mid(kMarker.size());
    // Anything other than 22 + 1 + 32 = 55 characters after the marker, with '$' at index 22, is
    // refused before any key is derived.
    if (rest.size() != kSaltChars + 1 + kKeyChars || rest[kSaltChars] != QLatin1Char('$'))
        return false;
    const auto salt = from_base64url<kSaltBytes>(rest.left(kSaltChars));
    const auto want = from_base64url<kKeyBytes>(rest.mid(kSaltChars + 1));
    key_bytes got{};
    // A bad salt or key part returns false without paying for the Argon2id run.
    if (!salt || !want || !derive(typed, *salt, got))
        return false;
    return sodium_memcmp(got.data(), want->data(), got.size()) == 0;
}

} // namespace vesk
