#pragma once

// The environment of a foreign build's steps. A step must not see the helper's own environment
// (its access key, the operator's home, caches and tool configurations, other programs' temporary
// folders), so it gets a short allow-list of harmless variables from the helper's environment and
// a private home, temporary folder and caches inside the order's work folder, and nothing else.
//
// Variable names compare without regard to letter case, as on Windows; a helper environment with
// "Path" gives the step "PATH".

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "helfer/GeteilteTabelle.h"
#include "helfer/fremdbau/Ausgabebaum.h"

namespace orvane::helfer {

struct Abschottung {
    using Karte = std::map<std::string, std::string, OhneFall>;

    std::shared_ptr<const Karte> Umgebung{};

    // Equality compares the map instance.
    bool operator==(const Abschottung& andere) const { return Umgebung == andere.Umgebung; }

    // The environment of the work folder's steps; creates <work>/heim/tmp. `echt` defaults to the
    // helper's own environment.
    static Abschottung Fuer(const std::filesystem::path& arbeitsordner, const Karte* echt = nullptr);
    // ArgumentFehler naming "echt" when it is missing.
    static Karte BaueUmgebung(const Karte* echt, const std::filesystem::path& heim);
    // An exact lookup, else the first name equal ignoring letter case.
    static std::optional<std::string> Wert(const Karte& umgebung, std::string_view name);
    static Karte Helferumgebung();
    // The relative path ("/"-separated) of the first file of the walked output whose bytes hold
    // the secret; none for a secret under 16 characters. Exactly the files the packer reads,
    // opened as it opens them (through the links of the operator's own output), so what is
    // searched is what is packed. A file that cannot be read raises its error.
    static std::optional<std::string> EnthaeltGeheimnis(const Ausgabebaum& baum,
                                                        const std::optional<std::string>& geheimnis);
};

}  // namespace orvane::helfer
