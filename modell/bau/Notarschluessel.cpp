/*
 * Checks the two identifiers of a notarisation key by their form alone and reports the first that
 * does not fit.
 */
#include "modell/bau/Notarschluessel.h"

#include <algorithm>

namespace orvane::modell {

namespace {

bool IstAsciiBuchstabeOderZiffer(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IstHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IstUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens of the 8-4-4-4-12 form sit at 8, 13, 18 and 23, for example 8 + 1 + 4 = 13;
        // every other position must hold a hex digit.
        bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        if (strich ? text[i] != '-' : !IstHex(text[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> Notarschluessel::Pruefe(std::optional<std::string_view> keyId,
                                                   std::optional<std::string_view> issuer) {
    // The length is tested before the characters, and a missing ID gets the same message as a
    // malformed one.
    if (!keyId || keyId->size() < 8 || keyId->size() > 20 ||
        !std::all_of(keyId->begin(), keyId->end(), IstAsciiBuchstabeOderZiffer))
        return "notar_key_id: die Key-ID des API-Schlüssels (etwa 7QTN5WLB8C).";
    if (!issuer || !IstUuid(*issuer)) return "notar_issuer: die Issuer-ID (UUID) aus App Store Connect.";
    return std::nullopt;
}

}  // namespace orvane::modell
