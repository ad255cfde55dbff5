/*
 * Seals a file for one receiving computer, signs it as the sender, and opens such packages again.
 * The sender agrees a secret between a one-time P-256 key and the receiver's public key, derives
 * an AES-GCM key from it and signs the result. A package is the signature's length, the signature,
 * then the sealed part: the one-time key's length, that key, nonce, tag and ciphertext. Zusatz
 * turns the transfer's fields into bytes that enter the key derivation, the GCM tag and the
 * signature, yet are not sent; both sides must therefore hold the same fields. Opening checks the
 * signature before it parses the sealed part.
 */
#include "modell/austausch/Geheimnisschutz.h"

#include <exception>
#include <stdexcept>

#include "modell/bau/Verbund.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::AesGcm;
// The model has its own shared Bytes; here they are plain byte vectors.
using RohBytes = plattform::Bytes;
using plattform::ByteSicht;
using plattform::GeheimeBytes;
using plattform::KryptoFehler;
using plattform::Text;

namespace {

constexpr std::string_view Beschaedigt = "Das Paket ist beschädigt.";
constexpr std::string_view FalscheSignatur = "Signatur des Absenders stimmt nicht.";
constexpr std::size_t LaengenFeld = 2;

// Throws and catches the cause at once, because std::throw_with_nested attaches the exception
// currently being handled. Callers see the uniform KryptoFehler and can still unwrap the detail.
// It never returns, so code after a failed length check does not run.
[[noreturn]] void PaketBeschaedigt(const std::string& ursache) {
    try {
        throw std::out_of_range(ursache);
    } catch (...) {
        std::throw_with_nested(KryptoFehler(std::string(Beschaedigt)));
    }
}

// High byte first: 0x01 0x2C reads as 300. The caller must have made sure that two bytes are
// there.
std::size_t LiesLaenge(ByteSicht bytes) {
    return static_cast<std::size_t>(bytes[0]) << 8 | bytes[1];
}

void HaengeLaengeAn(RohBytes& ziel, std::size_t laenge) {
    // Two bytes hold no more than 65535. Throwing before the first push_back leaves `ziel`
    // unchanged.
    if (laenge > 0xFFFF) throw plattform::ArgumentFehler("Ein Feld des Pakets ist länger als 65535 Bytes.");
    ziel.push_back(static_cast<std::uint8_t>(laenge >> 8));
    ziel.push_back(static_cast<std::uint8_t>(laenge & 0xFF));
}

void HaengeAn(RohBytes& ziel, ByteSicht teil) {
    ziel.insert(ziel.end(), teil.begin(), teil.end());
}

RohBytes Verbunden(ByteSicht a, ByteSicht b) {
    RohBytes aus;
    aus.reserve(a.size() + b.size());
    HaengeAn(aus, a);
    HaengeAn(aus, b);
    return aus;
}

// C0 and C1 control characters, as the peers count them.
bool IstSteuerzeichen(char32_t z) {
    return z < 0x20 || (z >= 0x7F && z <= 0x9F);
}

}  // namespace

bool Geheimnisschutz::GueltigerName(const std::optional<std::string>& name) {
    if (Text::IstNullOderLeer(name) || Text::Laenge(*name) > NameHoechstens) return false;
    // Must precede the loop below, which decodes the name character by character.
    if (!Text::IstGueltigesUtf8(*name)) return false;
    // The file-name part by this platform's path rules is the name itself.
    if (name->find('/') != std::string::npos) return false;
    if (*name == "." || *name == "..") return false;
    // Backslash and colon have a meaning in Windows paths, so they are refused on every platform.
    if (name->find_first_of("/\\:") != std::string::npos) return false;
    // NaechstesZeichen moves `pos` on; the loop has no step of its own.
    for (std::size_t pos = 0; pos < name->size();)
        if (IstSteuerzeichen(Text::NaechstesZeichen(*name, pos))) return false;
    return true;
}

bool Geheimnisschutz::GueltigesZiel(const std::optional<std::string>& text) {
    // Counting bytes is enough, as the loop below admits ASCII characters only.
    if (!text || text->empty() || text->size() > ZielHoechstens) return false;
    for (char c : *text) {
        bool erlaubt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!erlaubt) return false;
    }
    return true;
}

std::string Geheimnisschutz::Fingerabdruck(const RechnerSchluessel& schluessel) {
    // The first 16 hexadecimal digits are 64 bits of the digest over both public keys, so changing
    // either key changes the fingerprint. The digits are shown in four groups of four.
    auto hex = Text::Gross(plattform::Sha256Hex(schluessel.Verschluesseln + "|" + schluessel.Signieren).substr(0, 16));
    return hex.substr(0, 4) + "-" + hex.substr(4, 4) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4);
}

RohBytes Geheimnisschutz::Zusatz(const Geheimnis& g) {
    std::string text(Kontext);
    // Order, separator and the spelling "True" or "False" are part of the format: a change on one
    // side alone makes its packages fail on the other. Of Von and An only the first part that
    // RechnerUndKnoten returns is bound.
    for (const auto& feld : {g.Id, Verbund::RechnerUndKnoten(g.Von).first, Verbund::RechnerUndKnoten(g.An).first,
                             g.Ziel, g.Name, std::string(g.Ueberschreiben ? "True" : "False")}) {
        text += '|';
        text += feld;
    }
    auto bytes = plattform::AlsBytes(text);
    return RohBytes(bytes.begin(), bytes.end());
}

// Consumes `geheimnis`: it is wiped on success and on failure, so the caller cannot derive from it
// a second time. The salt is the one-time public key, which gives each package its own content
// key.
GeheimeBytes Geheimnisschutz::Schluessel(std::span<std::uint8_t> geheimnis, ByteSicht salt, ByteSicht zusatz) {
    try {
        auto schluessel = plattform::HkdfSha256(salt, geheimnis, zusatz, AesGcm::SchluesselLaenge);
        plattform::Tilge(geheimnis);
        return schluessel;
    } catch (...) {
        plattform::Tilge(geheimnis);
        throw;
    }
}

RohBytes Geheimnisschutz::Verschluessele(ByteSicht klartext, const Geheimnis& geheimnis,
                                         std::string_view empfaengerVerschluesseln,
                                         const plattform::Schluessel& eigenerSignierschluessel) {
    const auto zusatz = Zusatz(geheimnis);
    const auto empfaenger =
        plattform::Schluessel::AusOeffentlichDer(plattform::Base64::Dekodiere(empfaengerVerschluesseln));
    // A new key pair for each call; its private half is never stored, and the package carries only
    // the public half.
    const auto einmal = plattform::Schluessel::ErzeugeP256();
    const auto einmalDer = einmal.OeffentlichDer();

    RohBytes chiffrat;
    AesGcm::Tag tag{};
    const auto nonce = plattform::Zufall::Ziehe(AesGcm::NonceLaenge);
    {
        auto geteilt = einmal.Vereinbare(empfaenger);
        auto inhaltsschluessel = Schluessel(geteilt.Sicht(), einmalDer, zusatz);
        chiffrat = AesGcm::Verschluessele(inhaltsschluessel, nonce, klartext, zusatz, tag);
    }  // both secrets are wiped here

    RohBytes versiegelt;
    versiegelt.reserve(LaengenFeld + einmalDer.size() + nonce.size() + tag.size() + chiffrat.size());
    // The key's length is written because its DER form is not assumed to have a fixed size; nonce
    // and tag are constants and need no length.
    HaengeLaengeAn(versiegelt, einmalDer.size());
    HaengeAn(versiegelt, einmalDer);
    HaengeAn(versiegelt, nonce);
    HaengeAn(versiegelt, tag);
    HaengeAn(versiegelt, chiffrat);

    // The signature covers the finished sealed part, so the receiver can check it without
    // decrypting anything.
    const auto signatur = eigenerSignierschluessel.Signiere(Verbunden(zusatz, versiegelt));
    RohBytes paket;
    paket.reserve(LaengenFeld + signatur.size() + versiegelt.size());
    HaengeLaengeAn(paket, signatur.size());
    HaengeAn(paket, signatur);
    HaengeAn(paket, versiegelt);
    return paket;
}

RohBytes Geheimnisschutz::Entschluessele(ByteSicht paket, const Geheimnis& geheimnis,
                                         const plattform::Schluessel& eigenerVereinbarungsschluessel,
                                         std::string_view absenderSignieren) {
    const auto zusatz = Zusatz(geheimnis);
    if (paket.size() < LaengenFeld) PaketBeschaedigt("Das Paket ist kürzer als sein Längenfeld.");
    const std::size_t s = LiesLaenge(paket);
    // Subtracts instead of adding to `s`; the check above rules out an underflow. With 10 bytes
    // and s = 9, 8 < 9 refuses the package.
    if (paket.size() - LaengenFeld < s) PaketBeschaedigt("Die Signatur reicht über das Ende des Pakets.");
    const auto signatur = paket.subspan(LaengenFeld, s);
    const auto versiegelt = paket.subspan(LaengenFeld + s);

    std::vector<std::uint8_t> absenderDer;
    // A sender key that is not Base64 is reported as KryptoFehler too, with the decoding error
    // nested inside.
    try {
        absenderDer = plattform::Base64::Dekodiere(absenderSignieren);
    } catch (const plattform::FormatFehler&) {
        std::throw_with_nested(KryptoFehler(std::string(Beschaedigt)));
    }
    {
        const auto absender = plattform::Schluessel::AusOeffentlichDer(absenderDer);
        // Also fails when the package is intact but a bound field of `geheimnis` differs from the
        // sender's, such as Name or Ueberschreiben.
        if (!absender.Pruefe(Verbunden(zusatz, versiegelt), signatur)) throw KryptoFehler(std::string(FalscheSignatur));
    }

    if (versiegelt.size() < LaengenFeld) PaketBeschaedigt("Der versiegelte Teil ist kürzer als sein Längenfeld.");
    const std::size_t k = LiesLaenge(versiegelt);
    // `k` is at most 65535, so the sum cannot overflow. Equality is allowed and means an empty
    // ciphertext, that is, an empty file.
    if (versiegelt.size() - LaengenFeld < k + AesGcm::NonceLaenge + AesGcm::TagLaenge)
        PaketBeschaedigt("Der versiegelte Teil ist kürzer als Schlüssel, Nonce und Tag.");
    const auto einmalDer = versiegelt.subspan(LaengenFeld, k);
    const auto nonce = versiegelt.subspan(LaengenFeld + k, AesGcm::NonceLaenge);
    const auto tag = versiegelt.subspan(LaengenFeld + k + AesGcm::NonceLaenge, AesGcm::TagLaenge);
    const auto chiffrat = versiegelt.subspan(LaengenFeld + k + AesGcm::NonceLaenge + AesGcm::TagLaenge);

    const auto einmal = plattform::Schluessel::AusOeffentlichDer(einmalDer);
    // The receiver's private key and the one-time public key give the same secret that the sender
    // got from the opposite halves.
    auto geteilt = eigenerVereinbarungsschluessel.Vereinbare(einmal);
    // The salt must be the key bytes exactly as they stand in the package, since the sender
    // derived with those.
    auto inhaltsschluessel = Schluessel(geteilt.Sicht(), einmalDer, zusatz);
    return AesGcm::Entschluessele(inhaltsschluessel, nonce, chiffrat, zusatz, tag);
}

}  // namespace orvane::modell
