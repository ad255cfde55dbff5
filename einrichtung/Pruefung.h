#pragma once

// The two rules for what the operator types to sign a computer in: how a service address is
// cleaned up and accepted (`Normalisiere`), and how an address and key are proven against the
// running service (`PruefeAsync`, GET "<address>/api/ich" with the key as bearer token).
//
// An address is accepted only as https, or http to this computer. It is parsed with the HTTP
// layer's own parser, and addresses on which two parsers could disagree about the host (user
// information, backslashes, a query or fragment) are refused, so the key cannot travel in the
// clear to a host the check did not see. What passes is kept as typed, without the outer white
// space and trailing "/", and request paths are appended to it directly.

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "einrichtung/Pruefergebnis.h"
#include "plattform/Http.h"

namespace orvane::einrichtung {

class Pruefung {
public:
    static constexpr std::string_view AdresseFehlt = "Bitte die Adresse des Steuerhofs eingeben.";
    static constexpr std::string_view NurHttps = "Die Adresse bitte vollständig mit https:// angeben.";
    static constexpr std::string_view NurLokalHttp =
        "Der Steuerhof ist nur über https:// erreichbar (http:// nur auf diesem Rechner).";
    static constexpr std::string_view SchluesselFehlt = "Bitte den Schlüssel eingeben.";
    static constexpr std::string_view KeinSteuerhof = "Die Antwort kommt nicht von einem Steuerhof.";
    static constexpr std::string_view Unerreichbar = "Steuerhof nicht erreichbar: ";

    // Without options every check uses the system's defaults; tests pass redirections.
    explicit Pruefung(std::optional<plattform::HttpOptionen> optionen = std::nullopt);

    // The normalised address with `meldung` null, or null with `meldung` set.
    static std::optional<std::string> Normalisiere(std::string_view text, std::optional<std::string>& meldung);
    // `Normalisiere` when the message is not wanted.
    static std::optional<std::string> Normalisiert(std::string_view text);

    // Fails only for errors other than transport failures, time-outs and cancellation, which
    // become the "nicht erreichbar" message.
    Pruefergebnis PruefeAsync(std::string_view adresse, std::string_view schluessel, std::stop_token abbruch = {}) const;

    // "Der Steuerhof antwortet mit <status>."
    static std::string StatusText(int status);
    // A client for one operation below the normalised `adresse`, with `frist` as its overall limit.
    static std::unique_ptr<plattform::Http> Kunde(const std::optional<plattform::HttpOptionen>& optionen,
                                                  std::string_view adresse, std::chrono::milliseconds frist);

    // Overall limit of one check, from connecting to the end of the answer.
    std::chrono::milliseconds Zeitlimit{10'000};

private:
    std::optional<plattform::HttpOptionen> optionen_;
};

}  // namespace orvane::einrichtung
