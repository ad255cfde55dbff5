/*
 * Builds the service port and the supervisor that works on it, and returns both together. The port
 * keeps a reference to `dienst`, so the service must outlive the returned parts.
 */
#include "waechter/WaechterAufsicht.h"

#include "kunde/Auslaufmarke.h"

namespace orvane::waechter {

WaechterAufsicht::Teile WaechterAufsicht::Erzeuge(Ablage& lager, INutzlast& kind, INutzlastZustand& zustand,
                                                  IFassungsDienst& dienst, const std::string& rechner,
                                                  IStarterProbe* probe, std::optional<std::string> eigeneSha,
                                                  std::optional<std::filesystem::path> auslaufmarke) {
    Teile teile;
    teile.Quelle = std::make_unique<SteuerhofQuelle>(dienst, rechner);
    // The port lives on the heap, so its address stays the same when `Teile` is moved. `Teile`
    // declares the supervisor after the port, so the supervisor is destroyed first.
    teile.Aufsicht = std::make_unique<waechter::Aufsicht>(lager, kind, zustand, *teile.Quelle, probe, std::move(eigeneSha),
                                                "Helfer");
    if (auslaufmarke) {
        // The callback holds its own copy of the path and stays usable after this function
        // returns.
        teile.Aufsicht->Auslauf = [pfad = *auslaufmarke](bool an) {
            kunde::Auslaufmarke::Setze(pfad, an,
                                       plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()));
        };
        teile.Aufsicht->Auslaufgrenze = plattform::Dauer(std::chrono::minutes(30));
    }
    return teile;
}

}  // namespace orvane::waechter
