#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/FremdauftragStand.h"

namespace orvane::modell {

// A build order of a foreign PC, kept by the central service. Only its JSON form is used here.
struct Fremdauftrag {
    std::int64_t Nr = 0;
    std::string Projekt{};
    std::string SchluesselId{};
    // The reporter who sent the order.
    std::string Melder{};
    std::string Rechner{};
    // Build kind, target and package form as in FremdbauEingabe.
    std::string Art{};
    std::string Ziel{};
    std::string Form{};
    std::string Name{};
    plattform::DatumZeit Eingang{};
    FremdauftragStand Stand{};
    std::int64_t Bytes = 0;
    std::string QuellId{};
    std::string Upload{};
    std::string AntwortSchluessel{};
    // The project or solution file inside the source.
    std::optional<std::string> Projektdatei{};
    std::string Konfiguration = "Release";
    bool Aot = false;
    bool Einzeldatei = false;
    std::optional<std::string> Ausgabe{};
    std::optional<std::string> Datei{};
    // The build order made for this foreign order, and the computer that builds.
    std::optional<std::int64_t> Bau{};
    std::optional<std::string> BauRechner{};
    std::optional<std::string> Entschieden{};
    std::optional<plattform::DatumZeit> Geaendert{};
    std::optional<std::string> Grund{};
    std::int32_t Bloecke = 0;
    std::optional<std::string> Quelle{};
    std::optional<std::string> Signatur{};
    bool Notarisieren = false;
    // Store key of a signing key.
    std::optional<std::string> SchluesselAblage{};

    ORVANE_DATENSATZ(Fremdauftrag, Nr, Projekt, SchluesselId, Melder, Rechner, Art, Ziel, Form, Name, Eingang, Stand,
                     Bytes, QuellId, Upload, AntwortSchluessel, Projektdatei, Konfiguration, Aot, Einzeldatei, Ausgabe,
                     Datei, Bau, BauRechner, Entschieden, Geaendert, Grund, Bloecke, Quelle, Signatur, Notarisieren,
                     SchluesselAblage)
};

}  // namespace orvane::modell
