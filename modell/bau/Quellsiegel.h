#pragma once

// The sealed form of a foreign-build source ("quelle.ofq") and of an own signing key
// ("signierschluessel.ofs"): encrypted end to end for one receiving computer and signed by the
// sender, processed block by block so that any size passes through fixed 1 MiB buffers.
//
// Layout (big-endian):
//
//   "OFQ1" | S (2) | signature (S) | E (2) | ephemeral P-256 key, DER SubjectPublicKeyInfo (E)
//   | base nonce (8) | block ... block
//   block: last flag (1: 1 for the last, 0 otherwise) | L (4) | AES-GCM tag (16) | data (L)
//
// Every block but the last carries exactly 1 MiB; the last carries 0 to 1 MiB and nothing
// follows it, so an empty stream is one last block of length 0.
//
// K is the UTF-8 context text (store key | sender | receiver). The signature is ECDSA P-256 over
// SHA-256, r||s, by the sender's signing key over Label | K | ephemeral key | base nonce. The
// block key is HKDF-SHA-256 (RFC 5869) of the ECDH secret of the ephemeral key and the
// receiver's key, salt = the ephemeral key bytes, info = Label | K. Block i (from 0) uses the
// nonce base nonce | i (4) and the associated data K | i (4) | last flag, so blocks cannot be
// reordered, dropped or re-flagged without failing their tag.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"

namespace orvane::modell {

class Quellsiegel {
public:
    static constexpr std::string_view Kennung = "OFQ1";
    // Shared by every program that seals or opens; a different label opens nothing.
    static constexpr std::string_view Etikett = "Orvane-Steuerhof-Fremdbau-1|";
    static constexpr std::size_t Blockgroesse = 1048576;
    static constexpr std::size_t Blockkopf = 21;

    // "<schluessel>|<absender>|<empfaenger>"; a null part is empty.
    static std::string Kontext(std::optional<std::string_view> schluessel, std::optional<std::string_view> absender,
                               std::optional<std::string_view> empfaenger);

    // Reads `ein` to its end and writes the sealed form to `aus`. `empfaengerSchluessel` is the
    // receiver's public key as Base64 of its DER SubjectPublicKeyInfo; `absender` the sender's
    // own P-256 signing key.
    static void VerschluesselnAsync(std::istream& ein, std::ostream& aus, std::string_view kontext,
                                    std::string_view empfaengerSchluessel, const plattform::Schluessel& absender,
                                    std::stop_token abbruch = {});
    // Checks the sealed stream and writes the plain data to `aus` block by block: on any failure
    // the output written so far is invalid. KryptoFehler with the German message of the check.
    static void EntschluesselnAsync(std::istream& ein, std::ostream& aus, std::string_view kontext,
                                    const plattform::Schluessel& empfaenger, std::string_view absenderSchluessel,
                                    std::stop_token abbruch = {});

    // Exactly `anzahl` bytes, or KryptoFehler "Die Quelle ist abgeschnitten.".
    static std::vector<std::uint8_t> LiesAsync(std::istream& ein, std::size_t anzahl, std::stop_token abbruch = {});
    static void LiesInAsync(std::istream& ein, std::span<std::uint8_t> puffer, std::stop_token abbruch = {});

    // The pieces of the format.
    static std::vector<std::uint8_t> Signiert(plattform::ByteSicht k, plattform::ByteSicht ephemer,
                                              plattform::ByteSicht basisNonce);
    // Wipes `geteilt` once the key is derived.
    static plattform::GeheimeBytes Schluessel(plattform::GeheimeBytes geteilt, plattform::ByteSicht ephemer,
                                              plattform::ByteSicht k);
    static std::vector<std::uint8_t> Nonce(plattform::ByteSicht basisNonce, std::uint32_t i);
    static std::vector<std::uint8_t> Zusatz(plattform::ByteSicht k, std::uint32_t i, bool letzter);
};

}  // namespace orvane::modell
