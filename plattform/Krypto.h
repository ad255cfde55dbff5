#pragma once

// Symmetric cryptography, digests and randomness on OpenSSL 3. Asymmetric keys live in
// plattform/Schluessel.h, certificates and PKCS#12 in plattform/Zertifikat.h.
//
// Every failure of the cryptographic layer raises KryptoFehler with a German message; wrong
// arguments (a key of the wrong length) raise ArgumentFehler. Key material that passes through
// our own buffers is wiped (GeheimeBytes, Tilge) so that it does not linger in freed memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

using Bytes = std::vector<std::uint8_t>;
using ByteSicht = std::span<const std::uint8_t>;

// The bytes of a UTF-8 text, without copying.
inline ByteSicht AlsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Overwrites memory in a way the optimiser cannot drop.
void Tilge(std::span<std::uint8_t> speicher) noexcept;
void Tilge(std::string& text) noexcept;
void Tilge(Bytes& bytes) noexcept;

// A move-only byte buffer for key material; its content is wiped when it is destroyed or
// replaced. A moved-from buffer is empty.
class GeheimeBytes {
public:
    GeheimeBytes() = default;
    explicit GeheimeBytes(std::size_t laenge) : bytes_(laenge) {}
    explicit GeheimeBytes(ByteSicht inhalt) : bytes_(inhalt.begin(), inhalt.end()) {}
    ~GeheimeBytes() { Tilge(bytes_); }
    GeheimeBytes(const GeheimeBytes&) = delete;
    GeheimeBytes& operator=(const GeheimeBytes&) = delete;
    GeheimeBytes(GeheimeBytes&& andere) noexcept { bytes_.swap(andere.bytes_); }
    GeheimeBytes& operator=(GeheimeBytes&& andere) noexcept {
        if (this != &andere) {
            Tilge(bytes_);
            bytes_.clear();
            bytes_.swap(andere.bytes_);
        }
        return *this;
    }

    std::uint8_t* data() noexcept { return bytes_.data(); }
    const std::uint8_t* data() const noexcept { return bytes_.data(); }
    std::size_t size() const noexcept { return bytes_.size(); }
    bool empty() const noexcept { return bytes_.empty(); }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    std::span<std::uint8_t> Sicht() noexcept { return bytes_; }
    ByteSicht Sicht() const noexcept { return bytes_; }
    operator ByteSicht() const noexcept { return bytes_; }

private:
    Bytes bytes_;
};

enum class HashArt { Sha1, Sha256, Sha512 };

// Incremental digest: feed pieces with Dazu, then take the result once.
class Hasher {
public:
    explicit Hasher(HashArt art);
    ~Hasher();
    Hasher(Hasher&& andere) noexcept;
    Hasher& operator=(Hasher&& andere) noexcept;
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Dazu(ByteSicht stueck);
    void Dazu(std::string_view stueck) { Dazu(AlsBytes(stueck)); }
    // Finishes the digest; a second call (or Dazu afterwards) is an UngueltigeOperation.
    Bytes Ergebnis();
    // The digest as lower-case hexadecimal.
    std::string ErgebnisHex();

    // Length of the digest in bytes (20, 32 or 64).
    static std::size_t Laenge(HashArt art) noexcept;

private:
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

Bytes Sha256(ByteSicht daten);
std::string Sha256Hex(ByteSicht daten);
inline std::string Sha256Hex(std::string_view text) { return Sha256Hex(AlsBytes(text)); }
Bytes Sha512(ByteSicht daten);
std::string Sha512Hex(ByteSicht daten);
inline std::string Sha512Hex(std::string_view text) { return Sha512Hex(AlsBytes(text)); }

// Digest of a file's content, read in pieces; lower-case hexadecimal. A file that cannot be
// read raises EinAusgabeFehler.
std::string DateiHashHex(const std::filesystem::path& datei, HashArt art = HashArt::Sha256);

Bytes HmacSha256(ByteSicht schluessel, ByteSicht daten);

// HKDF with SHA-256 (RFC 5869): extract with `salt` (an empty salt counts as 32 zero bytes),
// expand with `info` to `laenge` bytes (at most 255 * 32).
GeheimeBytes HkdfSha256(ByteSicht salt, ByteSicht ikm, ByteSicht info, std::size_t laenge);

// AES-256-GCM with a 12-byte nonce and a 16-byte tag (NIST SP 800-38D).
struct AesGcm {
    static constexpr std::size_t SchluesselLaenge = 32;
    static constexpr std::size_t NonceLaenge = 12;
    static constexpr std::size_t TagLaenge = 16;
    using Tag = std::array<std::uint8_t, TagLaenge>;

    // Encrypts `klartext` into `chiffrat` (same length; the two may be the same memory) and
    // returns the tag.
    static Tag Verschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht klartext,
                              ByteSicht zusatz, std::span<std::uint8_t> chiffrat);
    // Decrypts `chiffrat` into `klartext` (same length; may be the same memory). A tag that does
    // not match raises KryptoFehler and leaves `klartext` zeroed, so no unverified plain text
    // is released.
    static void Entschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht chiffrat,
                               ByteSicht zusatz, ByteSicht tag, std::span<std::uint8_t> klartext);

    // Convenience forms: ciphertext followed by nothing; the tag is returned through `tag`.
    static Bytes Verschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht klartext,
                                ByteSicht zusatz, Tag& tag);
    static Bytes Entschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht chiffrat,
                                ByteSicht zusatz, ByteSicht tag);
};

// The cryptographic random source of the operating system, through OpenSSL's DRBG.
struct Zufall {
    static void Fuelle(std::span<std::uint8_t> ziel);
    static Bytes Ziehe(std::size_t anzahl);
};

}  // namespace orvane::plattform
