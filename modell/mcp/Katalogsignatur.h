#pragma once

// The signature of the tool catalogue. The publishing side signs, the privileged installer checks
// before it reads a catalogue; both build the message here:
//
//   "orvane-steuerhof-werkzeuge|" SHA-256 of the catalogue text (lower-case hexadecimal)
//
// The digest is taken after every CR LF became LF, so a catalogue checked out with either line
// ending verifies; a lone CR counts as content.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

class Katalogsignatur {
public:
    // 26 characters naming the tool catalogue, then "|"; differs from the release label.
    static constexpr std::string_view Kennzeichen = "orvane-steuerhof-werkzeuge|";

    // 64 lower-case hexadecimal characters. A missing text raises ArgumentFehler.
    static std::string Pruefsumme(std::optional<std::string_view> katalog);
    static std::string Nachricht(std::string_view pruefsumme);
    // Base64 r||s signature of the catalogue text with the private key of `pem` (SEC 1 or PKCS#8).
    static std::string Signiere(std::string_view pem, std::optional<std::string_view> katalog);
    // True when `signatur` signs the catalogue under `schluessel` (Base64 DER SubjectPublicKeyInfo).
    // The signature is trimmed first (it comes from a file that may end with a line break); a
    // missing catalogue or a blank signature gives false. Never raises.
    static bool Pruefe(std::optional<std::string_view> katalog, std::optional<std::string_view> signatur,
                       std::string_view schluessel);
};

}  // namespace orvane::modell
