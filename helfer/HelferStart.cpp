#include "helfer/HelferStart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "plattform/Abschaltsignal.h"
#include "helfer/Befehlszeile.h"
#include "helfer/Fehlerzeile.h"
#include "helfer/HelferApp.h"
#include "helfer/PluginNachfuehrung.h"
#include "helfer/Programmsuche.h"
#include "helfer/Waechteraufsicht.h"
#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/fremdbau/Signierkoffer.h"
#include "kunde/Ablageort.h"
#include "kunde/AndereKiEinbindung.h"
#include "kunde/DienstKunde.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdquelle.h"
#include "kunde/HelferEinstellungen.h"
#include "kunde/Prozessvorrang.h"
#include "kunde/Schreibreste.h"
#include "kunde/Vertrauen.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Prozess.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Programmsperre.h"
#include "plattform/Prozessbuch.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::helfer {

namespace {
// Disposes the service client on every way out once it exists.
struct KundenEnde {
    std::shared_ptr<kunde::DienstKunde> Kunde;
    ~KundenEnde() {
        if (Kunde) Kunde->Dispose();
    }
};

// Stops the host before the tasks beside it are joined, on every way out.
struct HostEnde {
    HelferApp& App;
    ~HostEnde() { App.Stoppe(); }
};

// The fixed program folder of this program: the root above the release store when it runs from
// one of its version folders.
std::filesystem::path FesterProgrammordner() {
    std::error_code fehler;
    auto programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    if (fehler) return kunde::AndereKiEinbindung::FesterOrdner(std::filesystem::current_path(fehler));
    return kunde::AndereKiEinbindung::FesterOrdner(programm.parent_path());
}

// Enters the MCP server into the other agent programs' configuration, when the MCP program is
// there to be entered.
void AndereKiEintragen(const std::filesystem::path& fest, int port) {
    const auto mcp = fest / std::string(kunde::AndereKiEinbindung::McpProgramm);
    std::error_code fehler;
    if (!std::filesystem::exists(mcp, fehler)) return;
    // Every file on its own: each that cannot be edited is named, the others are edited.
    std::vector<std::exception_ptr> fehlschlaege;
    for (const auto& pfad :
         kunde::AndereKiEinbindung::Eintragen(plattform::Ordner::Profil(), mcp.string(), port, fehlschlaege))
        std::cout << "Andere KI eingebunden: " << pfad << std::endl;
    for (const auto& f : fehlschlaege) std::cerr << "Andere KI nicht eingebunden: " << Fehlerausgabe::Meldung(f) << std::endl;
}

// Files of the user's that a killed write cut are put right before anything reads them.
void SchreibresteWeg() {
    const auto bericht = kunde::Schreibreste::Wegraeumen(plattform::Ordner::Profil());
    for (const auto& pfad : bericht.Wiederhergestellt)
        std::cout << "Nach Abbruch wiederhergestellt: " << pfad.string() << std::endl;
    if (bericht.Weggeraeumt > 0) std::cout << "Schreibreste weggeräumt: " << bericht.Weggeraeumt << std::endl;
}

// Brings the installed Claude Code plugin to the version in the plugin folder beside the programs.
void PluginNachfuehren(const std::filesystem::path& fest, const std::optional<std::string>& claude,
                       std::stop_token halt) {
    try {
        const auto profil = plattform::Ordner::Profil();
        auto fassung = PluginNachfuehrung::Noetig(fest / "plugin", profil);
        if (!fassung) return;
        auto programm = claude ? *claude : Programmsuche::Finde("claude");
        std::cout << PluginNachfuehrung::NachfuehrenAsync({}, programm, *fassung, profil, halt) << std::endl;
    } catch (...) {
        auto fehler = std::current_exception();
        if (!Fehlerausgabe::IstAbbruch(fehler))
            std::cerr << "Plugin nicht nachgeführt: " << Fehlerausgabe::Meldung(fehler) << std::endl;
    }
}

// Key cases and work folders that a crashed run left behind go before any order is taken: in both
// places the own temporary folder may have been, and where older versions kept them in the shared
// temporary folder (only this account's, by the names those versions gave them, never through a
// link or into a mount).
void ResteFruehererLaeufeWeg() {
    const auto finde = [](std::string_view programm) {
        auto datei = plattform::Prozess::FindeProgramm(programm);
        return datei ? datei->string() : std::string(programm);
    };
    const std::vector<std::filesystem::path> eigene = plattform::Privattemp::Orte();
    std::vector<std::filesystem::path> orte = eigene;
    orte.push_back(plattform::Ordner::Temp());
    std::int32_t koffer = 0, reste = 0;
    for (const auto& ort : orte) {
        const auto schluessel = ort / std::string(Signierkoffer::Ordnername);
        struct stat info {};
        if (::lstat(schluessel.c_str(), &info) != 0 || info.st_uid != ::geteuid()) continue;
        koffer += Signierkoffer::ResteWegraeumenAsync(modell::Bauvorschriften::EigenesSystem(),
                                                      std::make_shared<BauStarter>(), finde, schluessel);
    }
    for (const auto& ort : eigene) reste += Bauausfuehrer::FremdresteWegraeumen({}, ort);
    if (koffer > 0) std::cout << "Fremdbau-Schlüssel weggeräumt: " << koffer << std::endl;
    if (reste > 0) std::cout << "Fremdbau-Reste weggeräumt: " << reste << std::endl;
    plattform::Privattemp::AlteResteWeg();
}
}  // namespace

std::string HelferStart::LaeuftSchon(std::optional<pid_t> halter) {
    std::string text = "Ein Steuerhof-Helfer dieses Kontos läuft schon";
    if (halter) text += " (Prozess " + std::to_string(*halter) + ")";
    return text + ".";
}

int HelferStart::Laufe(const std::vector<std::string>& argumente) {
    auto zeile = Befehlszeile::Lies(argumente);
    std::filesystem::path pfad = zeile.Einstellungen ? std::filesystem::path(*zeile.Einstellungen)
                                                     : kunde::HelferEinstellungen::Ordner() / "steuerhof.json";

    // Only the reading of the settings is guarded by its own exit status; nothing runs yet.
    std::optional<kunde::HelferEinstellungen> einstellungen;
    try {
        einstellungen = kunde::HelferEinstellungen::Lies(pfad);
        // A key pair or trust list that another account planted or can change would make this
        // computer publish its keys or vouch for its pins: no start until the operator mends it.
        const auto ordner = kunde::HelferEinstellungen::Ordner();
        plattform::Zugriffsrechte::PruefeGeheim(ordner / std::string(kunde::EigeneSchluessel::Dateiname));
        plattform::Zugriffsrechte::PruefeGeheim(ordner / std::string(kunde::Vertrauen::Dateiname));
    } catch (const plattform::EinAusgabeFehler& e) {
        Fehlerausgabe::Schreibe(e.what());
        return EinstellungenFehlerhaft;
    } catch (const plattform::UngueltigeDaten& e) {
        Fehlerausgabe::Schreibe(e.what());
        return EinstellungenFehlerhaft;
    } catch (const plattform::JsonFehler& e) {
        Fehlerausgabe::Schreibe(e.what());
        return EinstellungenFehlerhaft;
    } catch (const std::exception& e) {
        Fehlerausgabe::Schreibe(e.what());
        return Startfehler;
    }

    // One helper per account, checked before anything is cleared or started: a second one must
    // not take away the first one's folders and processes.
    std::unique_ptr<plattform::Programmsperre> einzig;
    try {
        std::optional<pid_t> halter;
        einzig = plattform::Programmsperre::Versuche(kunde::HelferEinstellungen::Ordner() / std::string(Sperrdatei),
                                                     &halter);
        if (!einzig) {
            Fehlerausgabe::Schreibe(LaeuftSchon(halter));
            return Startfehler;
        }
    } catch (const plattform::EinAusgabeFehler& e) {
        Fehlerausgabe::Schreibe(e.what());
        return Startfehler;
    }
    // What the children of a killed run left in their groups goes first; from now on children end
    // with this process.
    const auto buch = kunde::HelferEinstellungen::Ordner() / std::string(Prozessbuchdatei);
    if (auto beendet = plattform::Prozessbuch::BeendeReste(buch); beendet > 0)
        std::cout << "Prozesse eines früheren Laufs beendet: " << beendet << std::endl;
    plattform::Prozess::EndenMitDiesemProzess(buch);

    kunde::Prozessvorrang::Heben();

    const auto fest = FesterProgrammordner();
    SchreibresteWeg();
    AndereKiEintragen(fest, einstellungen->Port);

    // The secret and file couriers, the foreign-source fetcher and the clean-up of foreign-build
    // leftovers join the start-up at their places around the steps below once they exist.

    KundenEnde ende;
    try {
        ende.Kunde = std::make_shared<kunde::DienstKunde>(einstellungen->Dienst, einstellungen->Schluessel);

        // Without its key pair the helper runs on, only without secrets.
        const auto ordner = kunde::HelferEinstellungen::Ordner();
        std::shared_ptr<const kunde::EigeneSchluessel> schluesselpaar;
        try {
            schluesselpaar = std::make_shared<const kunde::EigeneSchluessel>(
                kunde::EigeneSchluessel::LadenOderErzeugen(ordner));
        } catch (const plattform::Fehler& e) {
            Fehlerausgabe::Schreibe(std::string("Geheimnisse aus: ") + e.what());
        }

        // The couriers: secrets only with the key pair.
        std::shared_ptr<Geheimnisbote> geheimnisse;
        if (schluesselpaar)
            geheimnisse = std::make_shared<Geheimnisbote>(ende.Kunde, ende.Kunde, *einstellungen, ordner, schluesselpaar,
                                                          std::make_shared<kunde::Vertrauen>(ordner),
                                                          plattform::Uhr::System());
        auto ablage = std::make_shared<Ablagebote>(ende.Kunde, einstellungen->RechnerName(),
                                                   kunde::Ablageort::Wurzel(*einstellungen));

        auto fremdquelle = std::make_shared<kunde::Fremdquelle>(
            ende.Kunde, kunde::Ablageort::Wurzel(*einstellungen), einstellungen->RechnerName(),
            [ordner] { return kunde::EigeneSchluessel::LadenOderErzeugen(ordner); },
            std::make_shared<kunde::Vertrauen>(ordner));

        auto app = HelferApp::Baue(*einstellungen, ende.Kunde,
                                   HelferOptionen{.Einstellungspfad = pfad,
                                                  .Auslauf = zeile.Auslauf,
                                                  .Schluesselpaar = std::move(schluesselpaar),
                                                  .Geheimnisse = std::move(geheimnisse),
                                                  .Ablage = std::move(ablage),
                                                  .Fremdquelle = std::move(fremdquelle)});

        std::cout << "Steuerhof-Helfer für " << einstellungen->RechnerName() << " → " << einstellungen->Dienst
                  << ", Hooks auf 127.0.0.1:" << einstellungen->Port << std::endl;

        // The orders' work folders all lie in the account's own temporary folder: which one serves
        // (and why, when it is the fallback) is said now, or that neither does; the helper runs on,
        // and every order that needs it fails with the same message.
        try {
            plattform::Privattemp::Wurzel();
        } catch (const plattform::UngueltigeOperation& e) {
            Fehlerausgabe::Schreibe(e.what());
        } catch (const plattform::EinAusgabeFehler& e) {
            Fehlerausgabe::Schreibe(e.what());
        }
        ResteFruehererLaeufeWeg();

        // Beside the host: the watchdog watch and the plugin update; joined after the host stopped.
        const Lebensdauer lebensdauer{.Halt = app->Lebensdauer(), .Beenden = [a = app.get()] { a->FordereEnde(); }};
        std::jthread waechter;
        if (zeile.Waechter)
            waechter = std::jthread([&lebensdauer, pid = *zeile.Waechter] {
                Waechteraufsicht::BeobachteAsync(&lebensdauer, pid);
            });
        std::jthread plugin([&fest, claude = einstellungen->Claude, halt = app->Lebensdauer()] {
            PluginNachfuehren(fest, claude, halt);
        });
        HostEnde hostEnde{*app};

        app->Starte();
        plattform::Abschaltsignal::Warte(app->Lebensdauer());
    } catch (const std::exception& e) {
        Fehlerausgabe::Schreibe(e.what());
        return Startfehler;
    }
    return Beendet;
}

}  // namespace orvane::helfer
