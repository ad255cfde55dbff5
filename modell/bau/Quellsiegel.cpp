/*
 * Encrypts a source stream for one recipient, signed by the sender, and decrypts it again block by
 * block. The stream begins with an identifier, the signature, the sender's one-time public key and
 * a random nonce base; then come blocks, each with a flag, a length, a tag and the ciphertext.
 * Both directions derive the same AES key from a key agreement and build nonce and additional data
 * through the same helpers, so a change to a helper, the layout or the context text makes existing
 * streams unreadable. The caller must supply the identical context on both sides.
 */
#include "modell/bau/Quellsiegel.h"

#include <algorithm>
#include <exception>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::ByteSicht;
using plattform::GeheimeBytes;
using plattform::KryptoFehler;

namespace {

// The random bytes of a nonce; the four bytes of the block counter fill it up to 12.
constexpr std::size_t NonceBasis = 8;

void PruefeAbbruch(const std::stop_token& abbruch) {
    if (abbruch.stop_requested()) throw plattform::AbbruchFehler();
}

void HaengeAn(std::vector<std::uint8_t>& ziel, ByteSicht teil) { ziel.insert(ziel.end(), teil.begin(), teil.end()); }

// Big-endian, like the 32-bit helpers: 300 becomes the bytes 1 and 44. The value has to fit into
// 16 bits.
void Schreibe16(std::vector<std::uint8_t>& ziel, std::size_t wert) {
    ziel.push_back(static_cast<std::uint8_t>(wert >> 8));
    ziel.push_back(static_cast<std::uint8_t>(wert));
}

void Schreibe32(std::uint8_t* ziel, std::uint32_t wert) {
    for (int i = 0; i < 4; ++i) ziel[i] = static_cast<std::uint8_t>(wert >> (24 - 8 * i));
}

std::uint32_t Lies32(const std::uint8_t* quelle) {
    return (std::uint32_t{quelle[0]} << 24) | (std::uint32_t{quelle[1]} << 16) | (std::uint32_t{quelle[2]} << 8) |
           quelle[3];
}

void SchreibeAus(std::ostream& aus, ByteSicht bytes) {
    aus.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!aus) throw plattform::EinAusgabeFehler("Die versiegelte Quelle lässt sich nicht schreiben.");
}

// Reads until the buffer is full or the stream ends; the count read.
std::size_t Fuelle(std::istream& ein, std::span<std::uint8_t> puffer, const std::stop_token& abbruch) {
    std::size_t gelesen = 0;
    // Pieces of 64 KiB keep cancellation responsive on slow streams.
    constexpr std::size_t stueck = 65536;
    // A request for 100,000 bytes is read as 65,536 and 34,464. The end of the stream sets the
    // fail bit, which ends the loop with a short count rather than an error.
    while (gelesen < puffer.size() && ein) {
        PruefeAbbruch(abbruch);
        auto n = std::min(stueck, puffer.size() - gelesen);
        ein.read(reinterpret_cast<char*>(puffer.data() + gelesen), static_cast<std::streamsize>(n));
        gelesen += static_cast<std::size_t>(ein.gcount());
    }
    if (ein.bad()) throw plattform::EinAusgabeFehler("Die Quelle lässt sich nicht lesen.");
    return gelesen;
}

plattform::Schluessel OeffentlicherSchluessel(std::string_view base64) {
    auto der = plattform::Base64::Dekodiere(base64);
    return plattform::Schluessel::AusOeffentlichDer(der);
}

}  // namespace

// Missing parts become empty but keep their separators, so "a", nothing and "c" give "a||c".
std::string Quellsiegel::Kontext(std::optional<std::string_view> schluessel, std::optional<std::string_view> absender,
                                 std::optional<std::string_view> empfaenger) {
    std::string text(schluessel.value_or(""));
    text += '|';
    text += absender.value_or("");
    text += '|';
    text += empfaenger.value_or("");
    return text;
}

// The bytes under the signature. Signer and verifier both build them here, so label, context,
// one-time key and nonce base must stay in this order.
std::vector<std::uint8_t> Quellsiegel::Signiert(ByteSicht k, ByteSicht ephemer, ByteSicht basisNonce) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Etikett.size() + k.size() + ephemer.size() + basisNonce.size());
    HaengeAn(bytes, plattform::AlsBytes(Etikett));
    HaengeAn(bytes, k);
    HaengeAn(bytes, ephemer);
    HaengeAn(bytes, basisNonce);
    return bytes;
}

// The context enters the derivation, so the same shared secret yields a different key under
// another context.
GeheimeBytes Quellsiegel::Schluessel(GeheimeBytes geteilt, ByteSicht ephemer, ByteSicht k) {
    std::vector<std::uint8_t> info;
    HaengeAn(info, plattform::AlsBytes(Etikett));
    HaengeAn(info, k);
    auto schluessel = plattform::HkdfSha256(ephemer, geteilt, info, plattform::AesGcm::SchluesselLaenge);
    // `geteilt` is wiped when it leaves this scope.
    return schluessel;
}

// The counter goes in big-endian behind the base: block 1 ends in 0, 0, 0, 1. Each block of a
// stream thus gets its own nonce, which AES-GCM requires under one key.
std::vector<std::uint8_t> Quellsiegel::Nonce(ByteSicht basisNonce, std::uint32_t i) {
    std::vector<std::uint8_t> nonce(basisNonce.begin(), basisNonce.end());
    nonce.resize(NonceBasis + 4);
    Schreibe32(nonce.data() + NonceBasis, i);
    return nonce;
}

// Context, block number and end flag are authenticated without being encrypted. A block that was
// moved, or whose flag was changed, then fails its tag check.
std::vector<std::uint8_t> Quellsiegel::Zusatz(ByteSicht k, std::uint32_t i, bool letzter) {
    std::vector<std::uint8_t> zusatz(k.begin(), k.end());
    zusatz.resize(k.size() + 5);
    Schreibe32(zusatz.data() + k.size(), i);
    zusatz.back() = letzter ? 1 : 0;
    return zusatz;
}

void Quellsiegel::LiesInAsync(std::istream& ein, std::span<std::uint8_t> puffer, std::stop_token abbruch) {
    // Only an exactly filled buffer counts; a request for zero bytes succeeds, which the empty
    // last block relies on.
    if (Fuelle(ein, puffer, abbruch) != puffer.size()) throw KryptoFehler("Die Quelle ist abgeschnitten.");
}

std::vector<std::uint8_t> Quellsiegel::LiesAsync(std::istream& ein, std::size_t anzahl, std::stop_token abbruch) {
    std::vector<std::uint8_t> bytes(anzahl);
    LiesInAsync(ein, bytes, abbruch);
    return bytes;
}

void Quellsiegel::VerschluesselnAsync(std::istream& ein, std::ostream& aus, std::string_view kontext,
                                      std::string_view empfaengerSchluessel, const plattform::Schluessel& absender,
                                      std::stop_token abbruch) {
    auto k = plattform::AlsBytes(kontext);
    auto empfaenger = OeffentlicherSchluessel(empfaengerSchluessel);
    // A fresh key pair per call, so each stream has its own AES key; its public half travels in
    // the header for the recipient.
    auto ephemer = plattform::Schluessel::ErzeugeP256();
    auto ephemerDer = ephemer.OeffentlichDer();
    auto basisNonce = plattform::Zufall::Ziehe(NonceBasis);

    auto signatur = absender.Signiere(Signiert(k, ephemerDer, basisNonce));
    auto schluessel = Schluessel(ephemer.Vereinbare(empfaenger), ephemerDer, k);

    std::vector<std::uint8_t> kopf(Kennung.begin(), Kennung.end());
    Schreibe16(kopf, signatur.size());
    HaengeAn(kopf, signatur);
    Schreibe16(kopf, ephemerDer.size());
    HaengeAn(kopf, ephemerDer);
    HaengeAn(kopf, basisNonce);
    SchreibeAus(aus, kopf);

    GeheimeBytes aktuell(Blockgroesse);
    GeheimeBytes voraus(Blockgroesse);
    std::vector<std::uint8_t> chiffrat(Blockgroesse);
    auto laenge = Fuelle(ein, aktuell.Sicht(), abbruch);
    for (std::uint32_t i = 0;; ++i) {
        // A block shorter than the block size is the last one. A full block needs a look ahead: if
        // nothing follows, it is the last itself, so input of exactly two blocks gives two blocks
        // and no empty third. Empty input still gives one block of length 0 that carries the end
        // flag.
        bool letzter = laenge < Blockgroesse;
        std::size_t vorausLaenge = 0;
        if (!letzter) {
            vorausLaenge = Fuelle(ein, voraus.Sicht(), abbruch);
            letzter = vorausLaenge == 0;
        }
        PruefeAbbruch(abbruch);
        auto tag = plattform::AesGcm::Verschluessele(schluessel, Nonce(basisNonce, i), aktuell.Sicht().first(laenge),
                                                     Zusatz(k, i, letzter), std::span(chiffrat).first(laenge));
        std::uint8_t blockkopf[Blockkopf];
        blockkopf[0] = letzter ? 1 : 0;
        Schreibe32(blockkopf + 1, static_cast<std::uint32_t>(laenge));
        // The tag follows the flag byte and the four length bytes, hence offset 5, where
        // decryption picks it up.
        std::copy(tag.begin(), tag.end(), blockkopf + 5);
        SchreibeAus(aus, blockkopf);
        SchreibeAus(aus, std::span(chiffrat).first(laenge));
        if (letzter) break;
        // The block read ahead becomes the current one without copying, and the old buffer is
        // reused for the next look ahead.
        std::swap(aktuell, voraus);
        laenge = vorausLaenge;
    }
    aus.flush();
}

void Quellsiegel::EntschluesselnAsync(std::istream& ein, std::ostream& aus, std::string_view kontext,
                                      const plattform::Schluessel& empfaenger, std::string_view absenderSchluessel,
                                      std::stop_token abbruch) {
    auto k = plattform::AlsBytes(kontext);
    auto kennung = LiesAsync(ein, Kennung.size(), abbruch);
    if (!std::equal(kennung.begin(), kennung.end(), Kennung.begin()))
        throw KryptoFehler("Keine verschlüsselte Quelle (Kennung fehlt).");
    auto laenge16 = [&] {
        // Two bytes cap each length at 65,535, which bounds the buffer allocated before the data
        // is read.
        auto b = LiesAsync(ein, 2, abbruch);
        return static_cast<std::size_t>((b[0] << 8) | b[1]);
    };
    auto signatur = LiesAsync(ein, laenge16(), abbruch);
    auto ephemerDer = LiesAsync(ein, laenge16(), abbruch);
    auto basisNonce = LiesAsync(ein, NonceBasis, abbruch);

    {
        auto absender = OeffentlicherSchluessel(absenderSchluessel);
        // Checked before the one-time key is parsed or used. A different context also fails here,
        // because it is part of the signed bytes.
        if (!absender.Pruefe(Signiert(k, ephemerDer, basisNonce), signatur))
            throw KryptoFehler("Signatur des Absenders stimmt nicht.");
    }

    GeheimeBytes schluessel;
    try {
        auto ephemer = plattform::Schluessel::AusOeffentlichDer(ephemerDer);
        schluessel = Schluessel(empfaenger.Vereinbare(ephemer), ephemerDer, k);
    } catch (const KryptoFehler&) {
        throw;
    } catch (const std::exception&) {
        // Other exceptions from parsing or key agreement are wrapped, so callers see KryptoFehler
        // and can still reach the cause.
        std::throw_with_nested(KryptoFehler("Ephemerer Schlüssel ungültig."));
    }

    std::vector<std::uint8_t> chiffrat(Blockgroesse);
    GeheimeBytes klartext(Blockgroesse);
    for (std::uint32_t i = 0;; ++i) {
        std::uint8_t kopf[Blockkopf];
        LiesInAsync(ein, kopf, abbruch);
        std::uint8_t flagge = kopf[0];
        std::size_t laenge = Lies32(kopf + 1);
        // The length is checked before it selects a part of the buffers, which hold one block
        // each. Only the block with flag 1 may be shorter than full.
        if (flagge > 1 || laenge > Blockgroesse || (flagge == 0 && laenge != Blockgroesse))
            throw KryptoFehler("Block beschädigt.");
        bool letzter = flagge == 1;
        LiesInAsync(ein, std::span(chiffrat).first(laenge), abbruch);
        plattform::AesGcm::Entschluessele(schluessel, Nonce(basisNonce, i), std::span(chiffrat).first(laenge),
                                          Zusatz(k, i, letzter), ByteSicht(kopf + 5, 16),
                                          klartext.Sicht().first(laenge));
        // Plaintext goes out block by block, so the output may hold earlier blocks when a later
        // one throws; it is complete only once the call returns.
        SchreibeAus(aus, klartext.Sicht().first(laenge));
        if (letzter) break;
    }
    // The block with the end flag must also end the stream, so a single further byte is refused.
    char rest;
    if (ein.read(&rest, 1) && ein.gcount() == 1) throw KryptoFehler("Daten nach dem letzten Block.");
    aus.flush();
}

}  // namespace orvane::modell
