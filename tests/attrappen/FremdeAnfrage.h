#pragma once

// A request that the second account's curl sends to an address on this computer, as a hook
// command of its own would: its answer's body followed by " " and the status code.

#include <optional>
#include <string>
#include <vector>

#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::attrappen {

// `inhalt` goes out as a POST body of the given type; without it the request is a GET.
inline std::string FremdeAnfrage(const std::string& adresse, const std::optional<std::string>& inhalt = std::nullopt,
                                 const std::string& typ = "application/json") {
    std::vector<std::string> befehl = {"curl", "-s", "-m", "10", "-o", "-", "-w", " %{http_code}"};
    if (inhalt) befehl.insert(befehl.end(), {"-H", "Content-Type: " + typ, "--data-binary", *inhalt});
    befehl.push_back(adresse);
    return ZweitesKonto::Befehl(befehl).Ausgabe;
}

}  // namespace orvane::attrappen
