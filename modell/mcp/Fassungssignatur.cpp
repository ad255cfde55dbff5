/*
 * Signs and checks the message that ties a release number and a runtime identifier to a package
 * digest, leaving the cryptography to Produktsignatur.
 */
#include "modell/mcp/Fassungssignatur.h"

#include "modell/mcp/Produktsignatur.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::modell {

std::string Fassungssignatur::Nachricht(std::optional<std::string_view> fassung, std::optional<std::string_view> rid,
                                        std::optional<std::string_view> sha256) {
    if (!sha256) throw plattform::ArgumentFehler("sha256: Die Prüfsumme des Pakets fehlt.");
    std::string nachricht(Kennzeichen);
    // The separators are written even when a value is missing, so the fields keep their places:
    // without a release number the text after the prefix starts with "|win-x64|".
    nachricht += fassung.value_or("");
    nachricht += '|';
    nachricht += rid.value_or("");
    nachricht += '|';
    // Lower case makes the digest's spelling irrelevant, so "AB12" and "ab12" give the same
    // message.
    nachricht += plattform::Text::Klein(*sha256);
    return nachricht;
}

std::string Fassungssignatur::Signiere(std::string_view pem, std::optional<std::string_view> fassung,
                                       std::optional<std::string_view> rid, std::optional<std::string_view> sha256) {
    return Produktsignatur::Signiere(pem, Nachricht(fassung, rid, sha256));
}

bool Fassungssignatur::Pruefe(std::optional<std::string_view> fassung, std::optional<std::string_view> rid,
                              std::optional<std::string_view> sha256, std::optional<std::string_view> signatur,
                              std::string_view schluessel) {
    // The digest is tested first because Nachricht raises without one, while this method answers
    // false.
    if (!signatur || signatur->empty() || !sha256) return false;
    return Produktsignatur::Pruefe(schluessel, Nachricht(fassung, rid, sha256), *signatur);
}

}  // namespace orvane::modell
