#pragma once

// The signature of one release package. The publishing side signs, the watchdog checks before it
// activates a release; both build the message here, so the two stay byte-identical:
//
//   "orvane-steuerhof|" release number "|" runtime identifier "|" SHA-256 of the package (lower case)
//
// Release number and runtime identifier are taken as given; a missing one adds nothing between
// its separators.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

class Fassungssignatur {
public:
    // 16 characters naming the product, then "|".
    static constexpr std::string_view Kennzeichen = "orvane-steuerhof|";

    // A missing digest raises ArgumentFehler.
    static std::string Nachricht(std::optional<std::string_view> fassung, std::optional<std::string_view> rid,
                                 std::optional<std::string_view> sha256);
    // Base64 r||s signature with the private key of `pem` (SEC 1 or PKCS#8).
    static std::string Signiere(std::string_view pem, std::optional<std::string_view> fassung,
                                std::optional<std::string_view> rid, std::optional<std::string_view> sha256);
    // True when `signatur` (Base64, not trimmed) signs the message under `schluessel` (Base64 DER
    // SubjectPublicKeyInfo). Never raises; a missing or empty signature or digest gives false.
    static bool Pruefe(std::optional<std::string_view> fassung, std::optional<std::string_view> rid,
                       std::optional<std::string_view> sha256, std::optional<std::string_view> signatur,
                       std::string_view schluessel);
};

}  // namespace orvane::modell
