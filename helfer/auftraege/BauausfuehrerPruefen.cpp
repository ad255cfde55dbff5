// The end of a test order: its TRX files are read, all results uploaded, and the final state is
// reported with the counts of passed, failed and skipped tests. A failed upload never changes the
// final state; the transcript says so.

#include "helfer/auftraege/Bauausfuehrer.h"
#include "modell/bau/TrxAuswertung.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

// The closing step RegellaufAsync takes for a rule of kind "pruefen" once its step has ended with
// a code other than -1. The token it passes is the grace period's, so reports can still go out
// while the helper stops.
void Bauausfuehrer::PruefenAbschliessenAsync(const modell::Bauauftrag& auftrag, const modell::Bauvorschrift& regel,
                                             const std::filesystem::path& ordner, std::int32_t code,
                                             std::string_view protokoll, std::stop_token stop) {
    auto gesammelt = Sammeln(ordner, regel.Ergebnisse, regel.Ziel.has_value());
    std::vector<std::filesystem::path> trx;
    // Only names Sammeln found through the rule's result patterns are looked at, so a TRX file
    // outside those patterns counts as absent.
    for (const auto& name : gesammelt.Namen)
        if (plattform::Text::EndetOhneFall(name, ".trx")) trx.push_back(ordner / name);
    std::string kurz(Mitschrift::Letzte(protokoll, 2000));
    std::string programm = regel.Befehl && !regel.Befehl->empty() ? regel.Befehl->front() : std::string();

    // Without a TRX file the order fails even at exit code 0, because nothing proves that a test
    // ran.
    if (trx.empty()) {
        auto satz = TrotzdemHochladenAsync(auftrag.Nr, ordner, regel, stop);
        Melde(auftrag.Nr, modell::BauZustand::Fehlgeschlagen,
              kurz + "\n[Steuerhof] Keine TRX-Ergebnisse – es wurde nicht getestet (" + programm + " endete mit " +
                  std::to_string(code) + ")." + satz,
              std::nullopt, stop);
        return;
    }

    auto auswertung = modell::TrxAuswertung::Lies(trx);
    // Either sign alone is enough: code 0 with two failed tests gives Rot, and so does code 1 with
    // none failed.
    auto zustand = code != 0 || auswertung.Rot > 0 ? modell::BauZustand::Rot : modell::BauZustand::Fertig;
    auto satz = std::to_string(gesammelt.Namen.size()) + " Ergebnis(se) hochgeladen.";
    auto nichtVollstaendig = [&](const plattform::Fehler& e) {
        satz = std::string("Ergebnisse nicht vollständig hochgeladen: ") + e.Meldung();
    };
    // An error of another kind, such as a cancellation, leaves here before the final state is
    // sent.
    try {
        HochladenAsync(auftrag.Nr, ordner, gesammelt.Namen, stop);
    } catch (const plattform::UngueltigeOperation& e) {
        nichtVollstaendig(e);
    } catch (const plattform::EinAusgabeFehler& e) {
        nichtVollstaendig(e);
    } catch (const plattform::ZugriffVerweigert& e) {
        nichtVollstaendig(e);
    } catch (const plattform::HttpFehler& e) {
        nichtVollstaendig(e);
    }
    baukunde_->PruefStandAsync(
        auftrag.Nr, zustand,
        kurz + "\n[Steuerhof] " + auswertung.Zahlen() + "; " + satz + Uebergangen(gesammelt.Uebergangen), auswertung,
        stop);
}

}  // namespace orvane::helfer
