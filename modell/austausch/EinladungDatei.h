#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

// An invitation as the setup program finds it: the file "einladung.json" (this record's JSON
// form) or an invitation link "https://host/prefix/einladung#code".
//
// Whether `Dienst` is a usable service address is the setup program's rule, so the readers take
// it as a function that answers the normalised address or null for a refused one.
struct EinladungDatei {
    std::string Dienst{};
    // The invitation's secret, 1 to 100 characters.
    std::string Code{};

    ORVANE_DATENSATZ(EinladungDatei, Dienst, Code)
    ORVANE_VERDECKT(Code)

    using Dienstpruefung = std::function<std::optional<std::string>(std::string_view)>;

    static constexpr std::string_view Dateiname = "einladung.json";
    // A larger file is ignored without being read.
    static constexpr std::uintmax_t GroessteDatei = 4096;
    static constexpr std::string_view KeinLink = "✗ Das ist kein Einladungslink (https://…/einladung#…).";

    // The record with the normalised address, or null when the code is empty or longer than 100
    // characters or the address is refused. The code is taken unchanged.
    static std::optional<EinladungDatei> Gueltig(const EinladungDatei& einladung, const Dienstpruefung& pruefe);
    // The file's content (UTF-8, a byte-order mark allowed); null for anything that is not a
    // valid invitation.
    static std::optional<EinladungDatei> AusText(std::string_view inhalt, const Dienstpruefung& pruefe);
    // Null for a missing, unreadable or oversized file and for an invalid invitation.
    static std::optional<EinladungDatei> Lies(const std::filesystem::path& datei, const Dienstpruefung& pruefe);
    // Null for a text that is no invitation link; the caller then shows KeinLink.
    static std::optional<EinladungDatei> AusLink(std::string_view link, const Dienstpruefung& pruefe);
};

}  // namespace orvane::modell
