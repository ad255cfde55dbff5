#pragma once

// Secrets in transit: a file sealed end to end for one receiving computer and signed by the
// sending one, so that the central service only ever stores an opaque package.
//
// Package format (lengths unsigned big-endian; S = 64, K = 91 for P-256, n = plain length):
//
//   offset       size  content
//   0            2     S
//   2            S     ECDSA P-256 signature over SHA-256, IEEE P1363 (r || s), of
//                      Zusatz(transfer) followed by every byte from offset 2 + S to the end
//   2 + S        2     K
//   4 + S        K     ephemeral ECDH P-256 public key, DER SubjectPublicKeyInfo
//   4 + S + K    12    AES-256-GCM nonce
//   16 + S + K   16    AES-256-GCM tag
//   32 + S + K   n     ciphertext
//
// The content key is HKDF-SHA-256 (RFC 5869) of the ECDH secret, with the ephemeral key's
// SubjectPublicKeyInfo as salt and the binding bytes as info; the binding bytes are also the
// associated data of the encryption. They hold the transfer's Id, the computer parts of Von and
// An, Ziel, Name and Ueberschreiben, so a package opens only as the transfer it was sealed for.
// The signature is checked before anything is decrypted. A package is n + 187 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modell/austausch/Geheimnis.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"

namespace orvane::modell {

class Geheimnisschutz {
public:
    // First field of the binding bytes; peers with another label cannot open each other's packages.
    static constexpr std::string_view Kontext = "Orvane Steuerhof Geheimnistransport 1";

    static constexpr std::size_t NameHoechstens = 200;
    static constexpr std::size_t ZielHoechstens = 50;

    // A secret's file name: not blank, at most 200 characters, no folder part, not "." or "..",
    // none of "/", "\" and ":", no control character.
    static bool GueltigerName(const std::optional<std::string>& name);
    // A folder name below the place "eingang": 1 to 50 ASCII letters, digits and "-".
    static bool GueltigesZiel(const std::optional<std::string>& text);

    // "XXXX-XXXX-XXXX-XXXX": the first 8 bytes of SHA-256 of Verschluesseln + "|" + Signieren in
    // upper-case hexadecimal. The computer name does not enter.
    static std::string Fingerabdruck(const RechnerSchluessel& schluessel);

    // The binding bytes of a transfer (UTF-8, no byte order mark).
    static plattform::Bytes Zusatz(const Geheimnis& geheimnis);

    // Seals the plain file for the receiver's published key-agreement key (Base64 of its
    // SubjectPublicKeyInfo) and signs it with this computer's ECDSA key. Each call draws a fresh
    // ephemeral key and nonce.
    static plattform::Bytes Verschluessele(plattform::ByteSicht klartext, const Geheimnis& geheimnis,
                                           std::string_view empfaengerVerschluesseln,
                                           const plattform::Schluessel& eigenerSignierschluessel);

    // Opens a package after checking the sender's signature (Base64 of its published ECDSA key).
    // A package too short for its lengths, or a sender key that is not Base64, raises
    // KryptoFehler "Das Paket ist beschädigt." with the cause nested; a signature that does not
    // verify raises KryptoFehler "Signatur des Absenders stimmt nicht."; keys that cannot be
    // imported and a tag that does not match raise the platform's KryptoFehler. The caller wipes
    // the plain file when done with it.
    static plattform::Bytes Entschluessele(plattform::ByteSicht paket, const Geheimnis& geheimnis,
                                           const plattform::Schluessel& eigenerVereinbarungsschluessel,
                                           std::string_view absenderSignieren);

    // The 32-byte content key: HKDF-SHA-256 of the raw shared secret, which is wiped before the
    // key is returned.
    static plattform::GeheimeBytes Schluessel(std::span<std::uint8_t> geheimnis, plattform::ByteSicht salt,
                                              plattform::ByteSicht zusatz);
};

}  // namespace orvane::modell
