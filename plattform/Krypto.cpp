/*
 * Wraps OpenSSL's hashes, HMAC, HKDF, AES-256-GCM and random source behind byte views and
 * exceptions. Contexts sit in smart pointers, so a throw frees them, and failed OpenSSL calls
 * mostly go through WirfKrypto, which adds the reason and empties the error queue. A Hasher takes
 * Dazu any number of times and then one Ergebnis; the one-shot hashes and the file hash are built
 * on it. The cipher calls check lengths first, then feed key and nonce, extra data and text, and
 * deal with the tag last.
 */
#include "plattform/Krypto.h"

#include "plattform/Fehler.h"
#include "plattform/KryptoIntern.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace orvane::plattform {

namespace intern {

// Does not return. ERR_get_error takes the oldest entry of this thread's queue, usually the
// nearest to the cause; the rest is cleared so that a later failure does not report a stale
// reason. With an empty queue the message goes out without brackets.
void WirfKrypto(std::string_view was) {
    std::string meldung(was);
    unsigned long code = ERR_get_error();
    if (code != 0) {
        char grund[256];
        ERR_error_string_n(code, grund, sizeof grund);
        meldung += " (";
        meldung += grund;
        meldung += ")";
    }
    ERR_clear_error();
    throw KryptoFehler(meldung);
}

// For a failure that is reported with a message of its own: the queue is emptied without being
// read.
void VergissOpenSslFehler() noexcept { ERR_clear_error(); }

std::string Hex(ByteSicht bytes, bool gross) {
    const char* ziffern = gross ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high half comes first: 0xAF gives index 10 and then 15, so "af", or "AF" with gross.
        text.push_back(ziffern[b >> 4]);
        text.push_back(ziffern[b & 0x0F]);
    }
    return text;
}

}  // namespace intern

using intern::WirfKrypto;

namespace {

// These deleters let unique_ptr own OpenSSL objects, so that the many throwing paths below release
// them without clean-up code.
struct MdCtxFrei {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct CipherCtxFrei {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct KdfFrei {
    void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
};
struct KdfCtxFrei {
    void operator()(EVP_KDF_CTX* c) const { EVP_KDF_CTX_free(c); }
};

const EVP_MD* Verfahren(HashArt art) {
    switch (art) {
        case HashArt::Sha1: return EVP_sha1();
        case HashArt::Sha256: return EVP_sha256();
        case HashArt::Sha512: return EVP_sha512();
    }
    // Reached only by a value cast into HashArt that is none of its names. The Hasher constructor
    // passes through here, so such a value does not get as far as Ergebnis.
    throw ArgumentFehler("Unbekanntes Hashverfahren.");
}

// The EVP update calls take int lengths; larger inputs go in pieces of this size.
constexpr std::size_t Stueck = std::size_t{1} << 30;

// Callers pass at most Stueck, 2^30, which fits an int with its maximum of 2^31 - 1.
int AlsInt(std::size_t n) { return static_cast<int>(n); }

void* Veraenderlich(const std::uint8_t* p) {
    // OSSL_PARAM wants a non-const pointer even for input parameters it only reads.
    return const_cast<std::uint8_t*>(p);
}

}  // namespace

// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not read
// again. It covers the current length and not spare capacity, so wipe a buffer before shortening
// it. The same holds for the string form.
void Tilge(std::span<std::uint8_t> speicher) noexcept {
    if (!speicher.empty()) OPENSSL_cleanse(speicher.data(), speicher.size());
}

void Tilge(std::string& text) noexcept {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

void Tilge(Bytes& bytes) noexcept { Tilge(std::span<std::uint8_t>(bytes)); }

// ---------------------------------------------------------------------------------------------
// Digests

struct Hasher::Zustand {
    std::unique_ptr<EVP_MD_CTX, MdCtxFrei> ctx;
    HashArt art;
    // Set by Ergebnis; from then on Dazu and Ergebnis throw, because a finalised context takes no
    // more data.
    bool fertig = false;
};

Hasher::Hasher(HashArt art) : zustand_(std::make_unique<Zustand>()) {
    zustand_->art = art;
    zustand_->ctx.reset(EVP_MD_CTX_new());
    // If this throws, zustand_ is already a complete member and is released, although the
    // destructor of Hasher does not run.
    if (!zustand_->ctx || EVP_DigestInit_ex2(zustand_->ctx.get(), Verfahren(art), nullptr) != 1)
        WirfKrypto("Der Hash lässt sich nicht beginnen.");
}

// Defined here, after Zustand, because destroying or moving the owning pointer needs the complete
// type. A Hasher that was moved from holds a null zustand_, which is why Dazu and Ergebnis test it
// first.
Hasher::~Hasher() = default;
Hasher::Hasher(Hasher&& andere) noexcept = default;
Hasher& Hasher::operator=(Hasher&& andere) noexcept = default;

void Hasher::Dazu(ByteSicht stueck) {
    if (!zustand_ || zustand_->fertig) throw UngueltigeOperation("Der Hash ist schon abgeschlossen.");
    // An empty piece skips the loop and leaves the hash as it was, though the check above still
    // applies to it.
    while (!stueck.empty()) {
        std::size_t n = std::min(stueck.size(), Stueck);
        if (EVP_DigestUpdate(zustand_->ctx.get(), stueck.data(), n) != 1)
            WirfKrypto("Der Hash lässt sich nicht fortsetzen.");
        stueck = stueck.subspan(n);
    }
}

Bytes Hasher::Ergebnis() {
    if (!zustand_ || zustand_->fertig) throw UngueltigeOperation("Der Hash ist schon abgeschlossen.");
    // Set before the final call, so that the hash counts as closed even when that call fails.
    zustand_->fertig = true;
    // EVP_DigestFinal_ex writes the whole digest without knowing the size of this buffer. Laenge
    // must therefore agree with Verfahren: a new HashArt has to be added to both.
    Bytes ergebnis(Laenge(zustand_->art));
    unsigned int laenge = 0;
    if (EVP_DigestFinal_ex(zustand_->ctx.get(), ergebnis.data(), &laenge) != 1)
        WirfKrypto("Der Hash lässt sich nicht abschliessen.");
    ergebnis.resize(laenge);
    return ergebnis;
}

std::string Hasher::ErgebnisHex() { return intern::Hex(Ergebnis(), false); }

std::size_t Hasher::Laenge(HashArt art) noexcept {
    switch (art) {
        case HashArt::Sha1: return 20;
        case HashArt::Sha256: return 32;
        case HashArt::Sha512: return 64;
    }
    // Being noexcept, this answers 0 for an unknown value where Verfahren throws.
    return 0;
}

namespace {

Bytes Einmal(HashArt art, ByteSicht daten) {
    Hasher h(art);
    h.Dazu(daten);
    return h.Ergebnis();
}

}  // namespace

Bytes Sha256(ByteSicht daten) { return Einmal(HashArt::Sha256, daten); }
std::string Sha256Hex(ByteSicht daten) { return intern::Hex(Sha256(daten), false); }
Bytes Sha512(ByteSicht daten) { return Einmal(HashArt::Sha512, daten); }
std::string Sha512Hex(ByteSicht daten) { return intern::Hex(Sha512(daten), false); }

std::string DateiHashHex(const std::filesystem::path& datei, HashArt art) {
    int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EinAusgabeFehler("Die Datei " + datei.string() + " lässt sich nicht öffnen: " +
                               std::strerror(errno));
    // Closes the descriptor on every way out, including a throw from read or from the hasher.
    struct Schliesser {
        int fd;
        ~Schliesser() { ::close(fd); }
    } schliesser{fd};

    Hasher h(art);
    // The file passes through 256 KiB at a time, so its size does not matter for memory.
    std::vector<std::uint8_t> puffer(std::size_t{1} << 18);
    for (;;) {
        ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n < 0) {
            // A signal arrived before any data was read; nothing is lost by asking again.
            if (errno == EINTR) continue;
            throw EinAusgabeFehler("Die Datei " + datei.string() + " lässt sich nicht lesen: " +
                                   std::strerror(errno));
        }
        // End of file. An empty file arrives here at once and yields the hash of empty input.
        if (n == 0) break;
        h.Dazu(ByteSicht(puffer.data(), static_cast<std::size_t>(n)));
    }
    return h.ErgebnisHex();
}

// ---------------------------------------------------------------------------------------------
// HMAC and HKDF

Bytes HmacSha256(ByteSicht schluessel, ByteSicht daten) {
    Bytes ergebnis(32);
    std::size_t laenge = 0;
    // An empty key is legal for HMAC; OpenSSL wants a valid pointer for it nonetheless.
    static const std::uint8_t leer = 0;
    const std::uint8_t* k = schluessel.empty() ? &leer : schluessel.data();
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, k, schluessel.size(),
                  daten.data(), daten.size(), ergebnis.data(), ergebnis.size(), &laenge) == nullptr)
        WirfKrypto("HMAC-SHA-256 ist fehlgeschlagen.");
    ergebnis.resize(laenge);
    return ergebnis;
}

GeheimeBytes HkdfSha256(ByteSicht salt, ByteSicht ikm, ByteSicht info, std::size_t laenge) {
    // HKDF numbers its output blocks with one byte starting at 1, so at most 255 blocks of 32
    // bytes can be derived: 255 * 32 = 8160.
    if (laenge == 0 || laenge > 255 * 32)
        throw ArgumentFehler("HKDF kann nur 1 bis 8160 Bytes ableiten.");

    std::unique_ptr<EVP_KDF, KdfFrei> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
    if (!kdf) WirfKrypto("HKDF ist nicht verfügbar.");
    std::unique_ptr<EVP_KDF_CTX, KdfCtxFrei> ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx) WirfKrypto("HKDF lässt sich nicht beginnen.");

    static const std::uint8_t leer = 0;
    auto zeiger = [](ByteSicht b) { return Veraenderlich(b.empty() ? &leer : b.data()); };

    // A writable array, because the parameter call takes a non-const char pointer. The length 0
    // passed with it makes OpenSSL measure the string itself.
    char digest[] = "SHA256";
    // Room for the fullest case: digest, key, salt, info and the end mark. The entries store
    // pointers and not copies, so digest and the callers' bytes must stay alive until
    // EVP_KDF_derive has run.
    OSSL_PARAM parameter[5];
    std::size_t n = 0;
    parameter[n++] = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
    parameter[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, zeiger(ikm), ikm.size());
    // RFC 5869, 2.2: a missing salt is HashLen zero bytes, which HMAC treats like the empty key.
    if (!salt.empty())
        parameter[n++] =
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, zeiger(salt), salt.size());
    if (!info.empty())
        parameter[n++] =
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, zeiger(info), info.size());
    // The end mark goes to the next free place, index 2 with neither salt nor info and index 4
    // with both; OpenSSL reads the array up to it.
    parameter[n] = OSSL_PARAM_construct_end();

    GeheimeBytes ergebnis(laenge);
    if (EVP_KDF_derive(ctx.get(), ergebnis.data(), laenge, parameter) != 1)
        WirfKrypto("HKDF-SHA-256 ist fehlgeschlagen.");
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// AES-256-GCM

namespace {

// OpenSSL gets the key and nonce as bare pointers and reads 32 and 12 bytes from them, so the
// lengths have to be checked before. Equal input and output lengths keep the update calls inside
// the caller's buffer, since GCM neither pads nor shortens.
void PruefeGcmArgumente(ByteSicht schluessel, ByteSicht nonce, std::size_t ein, std::size_t aus) {
    if (schluessel.size() != AesGcm::SchluesselLaenge)
        throw ArgumentFehler("AES-256-GCM braucht einen Schlüssel von 32 Bytes.");
    if (nonce.size() != AesGcm::NonceLaenge)
        throw ArgumentFehler("AES-256-GCM braucht eine Nonce von 12 Bytes.");
    if (ein != aus) throw ArgumentFehler("Ein- und Ausgabe von AES-256-GCM sind verschieden lang.");
}

// Returns a context that has taken key, nonce and extra data and is ready for the text. The nonce
// length is not set, as 12 bytes is OpenSSL's default for GCM.
std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFrei> GcmBeginne(bool verschluesseln, ByteSicht schluessel,
                                                          ByteSicht nonce, ByteSicht zusatz) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFrei> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) WirfKrypto("AES-256-GCM lässt sich nicht beginnen.");
    int ok = verschluesseln ? EVP_EncryptInit_ex2(ctx.get(), EVP_aes_256_gcm(), schluessel.data(),
                                                  nonce.data(), nullptr)
                            : EVP_DecryptInit_ex2(ctx.get(), EVP_aes_256_gcm(), schluessel.data(),
                                                  nonce.data(), nullptr);
    if (ok != 1) WirfKrypto("AES-256-GCM lässt sich nicht beginnen.");
    while (!zusatz.empty()) {
        std::size_t n = std::min(zusatz.size(), Stueck);
        int aus = 0;
        // A null output pointer tells OpenSSL that these bytes are extra data, authenticated but
        // not encrypted. They must all go in before the first byte of text.
        ok = verschluesseln
                 ? EVP_EncryptUpdate(ctx.get(), nullptr, &aus, zusatz.data(), AlsInt(n))
                 : EVP_DecryptUpdate(ctx.get(), nullptr, &aus, zusatz.data(), AlsInt(n));
        if (ok != 1) WirfKrypto("AES-256-GCM nimmt die Zusatzdaten nicht an.");
        zusatz = zusatz.subspan(n);
    }
    return ctx;
}

}  // namespace

// The caller must not use a nonce twice with the same key: in GCM that reveals relations between
// the plain texts and lets tags be forged.
AesGcm::Tag AesGcm::Verschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht klartext,
                                   ByteSicht zusatz, std::span<std::uint8_t> chiffrat) {
    PruefeGcmArgumente(schluessel, nonce, klartext.size(), chiffrat.size());
    auto ctx = GcmBeginne(true, schluessel, nonce, zusatz);
    std::size_t pos = 0;
    while (pos < klartext.size()) {
        std::size_t n = std::min(klartext.size() - pos, Stueck);
        int aus = 0;
        if (EVP_EncryptUpdate(ctx.get(), chiffrat.data() + pos, &aus, klartext.data() + pos,
                              AlsInt(n)) != 1)
            WirfKrypto("AES-256-GCM-Verschlüsselung ist fehlgeschlagen.");
        // GCM works as a stream and puts out as many bytes as it takes in, so n serves for both
        // positions and aus is not needed.
        pos += n;
    }
    int rest = 0;
    // The final call has no bytes left to deliver in GCM, but it needs a place to point at. It
    // completes the tag, which can be read only afterwards.
    std::uint8_t ende[16];
    if (EVP_EncryptFinal_ex(ctx.get(), ende, &rest) != 1)
        WirfKrypto("AES-256-GCM-Verschlüsselung ist fehlgeschlagen.");

    Tag tag{};
    OSSL_PARAM parameter[] = {
        OSSL_PARAM_construct_octet_string(OSSL_CIPHER_PARAM_AEAD_TAG, tag.data(), tag.size()),
        OSSL_PARAM_construct_end()};
    if (EVP_CIPHER_CTX_get_params(ctx.get(), parameter) != 1)
        WirfKrypto("Das GCM-Tag lässt sich nicht lesen.");
    return tag;
}

// Writes into klartext while the data is still unverified; the caller may use it only once this
// returns without throwing.
void AesGcm::Entschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht chiffrat,
                            ByteSicht zusatz, ByteSicht tag, std::span<std::uint8_t> klartext) {
    PruefeGcmArgumente(schluessel, nonce, chiffrat.size(), klartext.size());
    if (tag.size() != TagLaenge) throw ArgumentFehler("AES-256-GCM braucht ein Tag von 16 Bytes.");
    auto ctx = GcmBeginne(false, schluessel, nonce, zusatz);
    std::size_t pos = 0;
    while (pos < chiffrat.size()) {
        std::size_t n = std::min(chiffrat.size() - pos, Stueck);
        int aus = 0;
        if (EVP_DecryptUpdate(ctx.get(), klartext.data() + pos, &aus, chiffrat.data() + pos,
                              AlsInt(n)) != 1) {
            // The whole span is wiped, not just this piece, because earlier pieces have already
            // been written.
            Tilge(klartext);
            WirfKrypto("AES-256-GCM-Entschlüsselung ist fehlgeschlagen.");
        }
        pos += n;
    }
    // The parameter wants a non-const pointer, so the tag is copied into a local array. It must be
    // set before the final call, which compares it with the computed one.
    std::uint8_t tagKopie[TagLaenge];
    std::memcpy(tagKopie, tag.data(), TagLaenge);
    OSSL_PARAM parameter[] = {
        OSSL_PARAM_construct_octet_string(OSSL_CIPHER_PARAM_AEAD_TAG, tagKopie, TagLaenge),
        OSSL_PARAM_construct_end()};
    if (EVP_CIPHER_CTX_set_params(ctx.get(), parameter) != 1) {
        Tilge(klartext);
        WirfKrypto("Das GCM-Tag lässt sich nicht setzen.");
    }
    int rest = 0;
    std::uint8_t ende[16];
    if (EVP_DecryptFinal_ex(ctx.get(), ende, &rest) != 1) {
        // GCM releases plain text before it can check the tag; none of it may leave here.
        Tilge(klartext);
        // A wrong tag can come from altered data, a wrong key, nonce or extra data. It gets its
        // own message, so OpenSSL's queue is emptied here by hand.
        intern::VergissOpenSslFehler();
        throw KryptoFehler("Die Daten sind nicht authentisch (GCM-Tag stimmt nicht).");
    }
}

Bytes AesGcm::Verschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht klartext,
                             ByteSicht zusatz, Tag& tag) {
    Bytes chiffrat(klartext.size());
    // The tag is assigned after the encryption has succeeded; on a throw the caller's tag keeps
    // its old value.
    tag = Verschluessele(schluessel, nonce, klartext, zusatz, std::span<std::uint8_t>(chiffrat));
    return chiffrat;
}

Bytes AesGcm::Entschluessele(ByteSicht schluessel, ByteSicht nonce, ByteSicht chiffrat,
                             ByteSicht zusatz, ByteSicht tag) {
    Bytes klartext(chiffrat.size());
    // A failed check throws out of here, so the buffer is not returned.
    Entschluessele(schluessel, nonce, chiffrat, zusatz, tag, std::span<std::uint8_t>(klartext));
    return klartext;
}

// ---------------------------------------------------------------------------------------------
// Random

void Zufall::Fuelle(std::span<std::uint8_t> ziel) {
    while (!ziel.empty()) {
        std::size_t n = std::min(ziel.size(), Stueck);
        // Only 1 means success; both 0 and -1 are failures. Throwing keeps a caller from going on
        // with bytes that were not filled.
        if (RAND_bytes(ziel.data(), AlsInt(n)) != 1)
            WirfKrypto("Die Zufallsquelle liefert keine Bytes.");
        ziel = ziel.subspan(n);
    }
}

// Asking for 0 bytes gives an empty result without touching the random source.
Bytes Zufall::Ziehe(std::size_t anzahl) {
    Bytes ergebnis(anzahl);
    Fuelle(ergebnis);
    return ergebnis;
}

}  // namespace orvane::plattform
