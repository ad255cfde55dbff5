#include "einrichtung/App.h"

#include <optional>

#include "einrichtung/Aufnahmekunde.h"
#include "einrichtung/Einladungsdatei.h"
#include "einrichtung/Einrichter.h"
#include "einrichtung/Hauptfenster.h"
#include "einrichtung/Prozesse.h"
#include "einrichtung/Pruefung.h"
#include "einrichtung/Rechnerscan.h"
#include "einrichtung/RepoSuche.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/Systemdienste.h"
#include "kunde/HelferEinstellungen.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Ordner.h"
#include "ui/controls/MessageBox.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::einrichtung {

namespace {

// What the engine holds by reference, kept alive by every pointer into it.
struct Grund {
    Grund(Orte o, int art) : Orte_(std::move(o)), Systemart(art), Laeufer(art) {}
    Orte Orte_;
    int Systemart;
    Prozesse Laeufer;
    einrichtung::Pruefung Pruefung;
    std::unique_ptr<ISystemdienste> Dienste;
    std::optional<einrichtung::Einrichter> Einrichter;
    std::optional<einrichtung::Rechnerscan> Scan;
};

}  // namespace

App::App(std::string paket, std::vector<std::string> argumente)
    : paket_(std::move(paket)), argumente_(std::move(argumente)) {}

int App::HelferPortVon(const Orte& orte) {
    try {
        return kunde::HelferEinstellungen::Lies(orte.Datei()).Port;
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::JsonFehler&) {
    }
    return HelferPort;
}

bool App::HelferAntwortetAsync(const Orte& orte, std::stop_token abbruch) {
    const int port = HelferPortVon(orte);
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = std::chrono::milliseconds(ProbeFristMs);
    optionen.NurEigenesKonto = true;
    plattform::Http kunde("http://127.0.0.1:" + std::to_string(port) + "/", optionen);
    try {
        return kunde.Hole("zustand", abbruch).Erfolg();
    } catch (const plattform::FremdesKonto&) {
        throw;
    } catch (const plattform::HttpFehler&) {
        return false;
    } catch (const plattform::AbbruchFehler&) {
        return false;
    }
}

std::shared_ptr<ui::IFenster> App::ErzeugeHauptfenster() {
    // Locations, system kind and home; the process runner and the key check.
    auto grund = std::make_shared<Grund>(Orte::Aktuell(), Systemart::Aktuell);
    const std::string heim = plattform::Ordner::Profil().string();
    // The registration, the probe and the engine.
    grund->Dienste = Systemdienste::Fuer(grund->Systemart, grund->Orte_, grund->Laeufer);
    const Orte orte = grund->Orte_;
    auto probe = [orte](std::stop_token abbruch) { return HelferAntwortetAsync(orte, abbruch); };
    grund->Einrichter.emplace(grund->Orte_, *grund->Dienste, grund->Laeufer, grund->Pruefung, paket_, probe,
                              grund->Systemart);
    grund->Scan.emplace(grund->Laeufer);
    // The invitation beside the program.
    const auto einladungsdatei = Einladungsdatei::Finde(paket_);
    // The window's three functions.
    const int art = grund->Systemart;
    Hauptfenster::Vorschlaege vorschlaege = [art, heim](const std::vector<std::string>& projekte) {
        return RepoSuche::Vorschlaege(projekte, RepoSuche::StandardWurzeln(art, heim), &RepoSuche::Origin);
    };
    static const Hauptfenster::Leser leser = [](const std::vector<std::string>& ordner) {
        return RepoSuche::Vorschriften(ordner);
    };
    auto besitzer = std::make_shared<std::weak_ptr<Hauptfenster>>();
    Hauptfenster::Frage frage = [besitzer](const std::string& text) {
        ui::Zusage<bool> zusage;
        auto ergebnis = zusage.GibErwartung();
        ui::MessageBox::ZeigeAsync(besitzer->lock(), text, Hauptfenster::Titel, ui::MessageBoxButton::YesNo)
            .Dann([zusage](const ui::Erwartung<ui::MessageBoxResult>& antwort) mutable {
                if (auto fehler = antwort.Fehler()) zusage.SetzeFehler(fehler);
                else zusage.SetzeWert(!antwort.IstAbgebrochen() && antwort.Wert() == ui::MessageBoxResult::Yes);
            });
        return ergebnis;
    };
    // The window, then what it gets after construction.
    auto fenster = std::make_shared<Hauptfenster>(std::shared_ptr<Einrichter>(grund, &*grund->Einrichter),
                                                  std::shared_ptr<const Pruefung>(grund, &grund->Pruefung),
                                                  std::move(vorschlaege), leser, std::move(frage));
    *besitzer = fenster;
    fenster->StartAdresse = Aufnahmekunde::StartAdresse(argumente_);
    fenster->Rechnerscan = std::shared_ptr<Rechnerscan>(grund, &*grund->Scan);
    fenster->GefundeneEinladung = Einladungsdatei::Lies(einladungsdatei);
    if (einladungsdatei) fenster->EinladungsPfad = einladungsdatei->string();
    // The first load runs once the window has appeared.
    if (auto dispatcher = ui::Dispatcher::Aktuell()) {
        std::weak_ptr<Hauptfenster> schwach = fenster;
        dispatcher->Post(ui::DispatcherPrioritaet::Hintergrund, [schwach] {
            if (auto f = schwach.lock()) f->LadeAsync();
        });
    }
    return fenster;
}

}  // namespace orvane::einrichtung
