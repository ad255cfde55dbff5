#include "helfer/HelferStart.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "plattform/Abschaltsignal.h"
#include "helfer/Befehlszeile.h"
#include "helfer/Fehlerzeile.h"
#include "helfer/HelferApp.h"
#include "helfer/fremdbau/Signierkoffer.h"
#include "kunde/DienstKunde.h"
#include "kunde/HelferEinstellungen.h"
#include "kunde/Prozessvorrang.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Prozess.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {
// Disposes the service client on every way out once it exists.
struct KundenEnde {
    std::shared_ptr<kunde::DienstKunde> Kunde;
    ~KundenEnde() {
        if (Kunde) Kunde->Dispose();
    }
};
}  // namespace

int HelferStart::Laufe(const std::vector<std::string>& argumente) {
    auto zeile = Befehlszeile::Lies(argumente);
    std::filesystem::path pfad = zeile.Einstellungen ? std::filesystem::path(*zeile.Einstellungen)
                                                     : kunde::HelferEinstellungen::Ordner() / "steuerhof.json";

    // Only the reading of the settings is guarded by its own exit status; nothing runs yet.
    std::optional<kunde::HelferEinstellungen> einstellungen;
    try {
        einstellungen = kunde::HelferEinstellungen::Lies(pfad);
    } catch (const plattform::EinAusgabeFehler& e) {
        std::cerr << e.what() << std::endl;
        return EinstellungenFehlerhaft;
    } catch (const plattform::UngueltigeDaten& e) {
        std::cerr << e.what() << std::endl;
        return EinstellungenFehlerhaft;
    } catch (const plattform::JsonFehler& e) {
        std::cerr << e.what() << std::endl;
        return EinstellungenFehlerhaft;
    } catch (const std::exception& e) {
        Fehlerausgabe::Schreibe(e.what());
        return Startfehler;
    }

    kunde::Prozessvorrang::Heben();

    // The agent registrations, the secret and file couriers, the foreign-source fetcher, the
    // clean-up of foreign-build leftovers, the watchdog watch (`zeile.Waechter`) and the plugin
    // update join the start-up at their places around the steps below once they exist.

    KundenEnde ende;
    try {
        ende.Kunde = std::make_shared<kunde::DienstKunde>(einstellungen->Dienst, einstellungen->Schluessel);

        auto app = HelferApp::Baue(*einstellungen, ende.Kunde,
                                   HelferOptionen{.Einstellungspfad = pfad, .Auslauf = zeile.Auslauf});

        std::cout << "Steuerhof-Helfer für " << einstellungen->RechnerName() << " → " << einstellungen->Dienst
                  << ", Hooks auf 127.0.0.1:" << einstellungen->Port << std::endl;

        // Key cases that a crashed run left behind go before any order is taken.
        const auto koffer = Signierkoffer::ResteWegraeumenAsync(
            modell::Bauvorschriften::EigenesSystem(), std::make_shared<BauStarter>(),
            [](std::string_view programm) {
                auto datei = plattform::Prozess::FindeProgramm(programm);
                return datei ? datei->string() : std::string(programm);
            },
            std::nullopt);
        if (koffer > 0) std::cout << "Fremdbau-Schlüssel weggeräumt: " << koffer << std::endl;

        app->Starte();
        plattform::Abschaltsignal::Warte(app->Lebensdauer());
        app->Stoppe();
    } catch (const std::exception& e) {
        Fehlerausgabe::Schreibe(e.what());
        return Startfehler;
    }
    return Beendet;
}

}  // namespace orvane::helfer
