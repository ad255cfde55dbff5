// The AI call inside an order and the order's images. The call wraps one AI tool run with the
// order's abort watch, measures it, reports its token usage and turns an abort or a usage limit
// into a clear outcome; it creates no folders and reports no order states.

#include <cmath>
#include <future>
#include <set>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/ki/KiWerkzeuge.h"
#include "modell/arbeit/Auftragsbilder.h"
#include "modell/ressourcen/Kontingente.h"
#include "modell/ressourcen/LaufVerbrauch.h"
#include "plattform/Schreibordner.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// The watch beside the call: on every way out the source is requested and the watch awaited, so
// no watch outlives its call.
struct Wachlauf {
    std::stop_source Quelle;
    std::future<bool> Wache{};

    bool Beende() {
        Quelle.request_stop();
        return Wache.valid() ? Wache.get() : false;
    }
    ~Wachlauf() {
        Quelle.request_stop();
        if (Wache.valid()) Wache.wait();
    }
};

// Seconds with 100-nanosecond resolution.
double Sekunden(std::chrono::steady_clock::time_point beginn) {
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - beginn).count() / 100;
    return static_cast<double>(ticks) / 1e7;
}

}  // namespace

KiAufrufErgebnis Bauausfuehrer::KiAufrufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                              std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                              const fs::path& ordner, std::stop_token stop) {
    return KiAufruf(auftrag, [&](std::stop_token quelle) {
        return werkzeuge.AusfuehrenAsync(werkzeug, eingabe, ordner, std::move(quelle));
    }, stop);
}

KiAufrufErgebnis Bauausfuehrer::KiAufrufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                              std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                              const fs::path& ordner, const fs::path& antwortdatei,
                                              std::stop_token stop) {
    auto ergebnis = KiAufruf(auftrag, [&](std::stop_token quelle) {
        return werkzeuge.AusfuehrenInDateiAsync(werkzeug, eingabe, ordner, antwortdatei, std::move(quelle));
    }, stop);
    ergebnis.Antwort.reset();
    return ergebnis;
}

KiAufrufErgebnis Bauausfuehrer::KiAufruf(const modell::Bauauftrag& auftrag,
                                         const std::function<KiErgebnis(std::stop_token)>& aufruf,
                                         std::stop_token stop) {
    const auto nr = auftrag.Nr;
    Wachlauf wache;
    std::stop_callback verbindung(stop, [&wache] { wache.Quelle.request_stop(); });
    wache.Wache = std::async(std::launch::async, [this, nr, quelle = wache.Quelle] {
        return WacheAsync(nr, quelle, quelle.get_token());
    });
    const auto beginn = std::chrono::steady_clock::now();

    KiErgebnis ergebnis;
    try {
        ergebnis = aufruf(wache.Quelle.get_token());
    } catch (const plattform::AbbruchFehler&) {
        if (stop.stop_requested()) throw;
        // The watch cancelled a local call or the wait for the detection.
        if (wache.Beende()) return {};
        throw plattform::UngueltigeOperation("Abgebrochen.");
    } catch (const plattform::UngueltigeOperation& e) {
        if (!modell::Kontingente::IstGrenze(e.Meldung())) throw;
        std::optional<double> frei;
        if (auto dauer = modell::Kontingente::FreiIn(e.Meldung())) frei = dauer->Sekunden();
        baukunde_->VerbrauchMeldenAsync(nr, modell::LaufVerbrauch::AnGrenze(Sekunden(beginn), frei), {});
        throw plattform::UngueltigeOperation(std::string("Grenze erreicht: ") + e.Meldung());
    }

    const auto& n = ergebnis.Nutzung;
    baukunde_->VerbrauchMeldenAsync(nr,
                                    modell::LaufVerbrauch{.Tokens = ergebnis.Tokens,
                                                          .Sekunden = Sekunden(beginn),
                                                          .GrenzeErreicht = false,
                                                          .Eingabe = n.Eingabe,
                                                          .CacheLesen = n.CacheLesen,
                                                          .CacheSchreiben = n.CacheSchreiben,
                                                          .Ausgabe = n.Ausgabe,
                                                          .Geschaetzt = n.Geschaetzt},
                                    {});
    if (wache.Beende()) return {};
    return {.Abgeschlossen = true, .Antwort = std::move(ergebnis.Antwort), .Beschreibung = std::move(ergebnis.Beschreibung)};
}

modell::KiEingabe Bauausfuehrer::BilderHolenAsync(const modell::Bauauftrag& auftrag, const modell::KiEingabe& eingabe,
                                                  const fs::path& ordner, std::stop_token stop) {
    if (!eingabe.Bilder || eingabe.Bilder->empty()) return eingabe;
    // The worktree holds the order's state, which an agent may have committed: a link in the
    // image folder's place is refused and a link at a file's name replaced, never followed.
    const auto ablage = plattform::Schreibordner::Oeffne(ordner, ".steuerhof-bilder");
    const auto& bilderordner = ablage.Pfad();
    // Git ignores the folder, so a work order's change set never holds the images.
    ablage.Ersetze(".gitignore", std::string_view("*\n"));

    std::set<std::int64_t> gesehen;
    std::vector<std::string> pfade;
    for (auto nummer : *eingabe.Bilder) {
        if (gesehen.size() == 10) break;
        if (!gesehen.insert(nummer).second) continue;
        auto bytes = baukunde_->AuftragsbildAsync(auftrag.Projekt, nummer, stop);
        if (!bytes) continue;
        auto typ = modell::Auftragsbilder::Typ(*bytes);
        if (!typ) continue;
        const auto name = std::to_string(nummer) + modell::Auftragsbilder::Endung(typ);
        ablage.Ersetze(name, std::span<const std::uint8_t>(*bytes));
        const auto datei = bilderordner / name;
        pfade.push_back(datei.string());
    }
    if (pfade.empty()) return eingabe;
    auto auftragstext = eingabe.Auftrag + "\n\nBilder zum Auftrag (zum Ansehen öffnen):\n";
    for (std::size_t i = 0; i < pfade.size(); ++i) auftragstext += (i ? "\n" : "") + pfade[i];
    auto neu = eingabe;
    neu.Auftrag = std::move(auftragstext);
    return neu;
}

}  // namespace orvane::helfer
