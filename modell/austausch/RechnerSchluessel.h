#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The public keys that one computer publishes, both P-256 keys as DER SubjectPublicKeyInfo in
// standard Base64.
struct RechnerSchluessel {
    std::string Rechner{};
    // Key agreement (ECDH).
    std::string Verschluesseln{};
    // Signatures (ECDSA).
    std::string Signieren{};

    ORVANE_DATENSATZ(RechnerSchluessel, Rechner, Verschluesseln, Signieren)
};

}  // namespace orvane::modell
