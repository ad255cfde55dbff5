#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

// An API key for notarisation on macOS that travels inside an own signing key's record. Never
// written as JSON; the printed form shows no key bytes.
struct Notarschluessel {
    // 8 to 20 ASCII letters or digits.
    std::string KeyId{};
    // A UUID in the hyphenated 8-4-4-4-12 form.
    std::string Issuer{};
    // The API key's private key file. The signing key that carries it wipes it when disposed.
    Bytes Daten{};

    ORVANE_DATENSATZ(Notarschluessel, KeyId, Issuer, Daten)

    // Null when both fields are valid, otherwise the German message of the first that is not.
    static std::optional<std::string> Pruefe(std::optional<std::string_view> keyId,
                                             std::optional<std::string_view> issuer);
};

}  // namespace orvane::modell
