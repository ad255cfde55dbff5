#include "mcp/Programm.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>

#include "kunde/Ablageort.h"
#include "kunde/ClaudeSitzungen.h"
#include "kunde/DienstKundeMcp.h"
#include "kunde/GitInfo.h"
#include "kunde/HelferEinstellungen.h"
#include "kunde/Prozessvorrang.h"
#include "mcp/AndereKi.h"
#include "mcp/Anweisungen.h"
#include "mcp/Befehlszeile.h"
#include "mcp/EigeneSitzung.h"
#include "mcp/Kernwerkzeuge.h"
#include "mcp/Neuerung.h"
#include "mcp/Ortsbau.h"
#include "mcp/Sitzungssuche.h"
#include "mcp/protokoll/McpServer.h"
#include "mcp/werkzeuge/AblageWerkzeuge.h"
#include "mcp/werkzeuge/AufnahmeWerkzeuge.h"
#include "mcp/werkzeuge/AufraeumWerkzeuge.h"
#include "mcp/werkzeuge/BauWerkzeuge.h"
#include "mcp/werkzeuge/FassungsWerkzeuge.h"
#include "mcp/werkzeuge/FremdbauWerkzeuge.h"
#include "mcp/werkzeuge/GeheimnisWerkzeuge.h"
#include "mcp/werkzeuge/GespraechsWerkzeuge.h"
#include "mcp/werkzeuge/ReinigungsWerkzeuge.h"
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"
#include "mcp/werkzeuge/VersionsWerkzeuge.h"
#include "mcp/werkzeuge/WunschWerkzeuge.h"
#include "modell/ressourcen/ChatArten.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"

namespace orvane::mcp {

namespace {

constexpr std::chrono::milliseconds HelferZeitlimit{2000};

std::optional<std::string> NachDemErsten(const std::vector<std::string>& argumente, std::string_view wort) {
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        if (argumente[i] != wort) continue;
        if (i + 1 < argumente.size()) return argumente[i + 1];
        return std::nullopt;
    }
    return std::nullopt;
}

// What the start-up hands to the tool classes.
struct Teile {
    std::shared_ptr<kunde::DienstKundeMcp> Kunde;
    std::optional<kunde::HelferEinstellungen> Einstellungen;
    std::shared_ptr<const plattform::Http> Helfer;
    std::shared_ptr<const AndereKi> Andere;
    std::string Ordner;
    // The tool classes live as long as the server: their tools call into them.
    std::vector<std::unique_ptr<Werkzeugklasse>> Klassen;
};

// The settings' computer name, else the machine name.
std::string Rechnername(const std::optional<kunde::HelferEinstellungen>& einstellungen) {
    return einstellungen ? einstellungen->RechnerName() : kunde::HelferEinstellungen{}.RechnerName();
}

// The tools of the full server and the command line, in the order of `tools/list`. Each tool class
// that takes them gets the chat location and a root resolver of its own (`ortsbau.Wurzel()`). A
// further tool class is one more line of the list below.
std::vector<Werkzeug> Werkzeugliste(Teile& teile, const ChatOrt& ort, const Ortsbau& ortsbau) {
    const auto sitzungSuche = [](const std::string& sitzung) { return kunde::ClaudeSitzungen::Finde(sitzung); };
    teile.Klassen.push_back(std::make_unique<SteuerhofWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel(), sitzungSuche));
    teile.Klassen.push_back(std::make_unique<RoadmapWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel()));
    // Builds and orders for other computers; the roadmap tools go before them.
    auto bau = std::make_unique<BauWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel());
    bau->Einstellungsordner = kunde::HelferEinstellungen::Ordner();
    teile.Klassen.push_back(std::move(bau));
    teile.Klassen.push_back(std::make_unique<FassungsWerkzeuge>(teile.Kunde, ortsbau.Wurzel()));
    // Store, secrets, admission and clean-up share the store folder and vertraut.json with the
    // helper of this computer.
    teile.Klassen.push_back(std::make_unique<GeheimnisWerkzeuge>(teile.Kunde, teile.Einstellungen,
                                                                 kunde::HelferEinstellungen::Ordner()));
    teile.Klassen.push_back(std::make_unique<AufnahmeWerkzeuge>(teile.Kunde));
    teile.Klassen.push_back(std::make_unique<WunschWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel()));
    teile.Klassen.push_back(std::make_unique<AufraeumWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel()));
    teile.Klassen.push_back(std::make_unique<ReinigungsWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel()));
    std::optional<std::filesystem::path> ablage;
    if (teile.Einstellungen) ablage = kunde::Ablageort::Wurzel(*teile.Einstellungen);
    teile.Klassen.push_back(std::make_unique<FremdbauWerkzeuge>(teile.Kunde, ort, ablage,
                                                                kunde::HelferEinstellungen::Ordner(), ortsbau.Wurzel()));
    teile.Klassen.push_back(std::make_unique<VersionsWerkzeuge>(teile.Kunde, ort, ortsbau.Wurzel()));
    teile.Klassen.push_back(
        std::make_unique<AblageWerkzeuge>(teile.Kunde, ort, std::move(ablage), ortsbau.Wurzel(), Programm::Holwartezeit));

    std::vector<Werkzeug> alle;
    for (const auto& klasse : teile.Klassen) {
        auto liste = klasse->Alle();
        alle.insert(alle.end(), std::make_move_iterator(liste.begin()), std::make_move_iterator(liste.end()));
    }
    return alle;
}

// The conversation server's tools.
std::vector<Werkzeug> Gespraechswerkzeuge(Teile& teile, const std::optional<std::string>& gruppe) {
    auto klasse = std::make_unique<GespraechsWerkzeuge>(
        teile.Kunde, Rechnername(teile.Einstellungen),
        kunde::HelferEinstellungen::Ordner() / std::string(Programm::Lesemarken), gruppe);
    auto liste = klasse->Alle();
    teile.Klassen.push_back(std::move(klasse));
    return liste;
}

}  // namespace

Optionen Optionen::Lies(const std::vector<std::string>& argumente) {
    Optionen optionen;
    for (const auto& a : argumente) {
        if (a == "--gespraeche") optionen.Gespraeche = true;
    }
    optionen.Gruppe = NachDemErsten(argumente, "--gruppe");
    optionen.Art = NachDemErsten(argumente, "--art");
    optionen.Befehlszeile = !argumente.empty() && argumente.front() == "werkzeug";
    if (optionen.Befehlszeile) optionen.Rest.assign(argumente.begin() + 1, argumente.end());
    return optionen;
}

int Programm::Main(const std::vector<std::string>& argumente, Konsole konsole) {
    const auto optionen = Optionen::Lies(argumente);
    // The agent waits on every answer; a busy build beside it must not slow the chat down.
    kunde::Prozessvorrang::Heben();

    std::error_code fehler;
    const auto ordner = std::filesystem::current_path(fehler).string();

    Teile teile;
    teile.Ordner = ordner;
    const auto einstellungsordner = kunde::HelferEinstellungen::Ordner();
    try {
        teile.Einstellungen = kunde::HelferEinstellungen::Lies(einstellungsordner / Einstellungsdatei);
    } catch (const plattform::EinAusgabeFehler& f) {
        konsole.Fehler << Vorsatz << f.what() << std::endl;
    } catch (const plattform::UngueltigeDaten& f) {
        konsole.Fehler << Vorsatz << f.what() << std::endl;
    } catch (const plattform::JsonFehler& f) {
        konsole.Fehler << Vorsatz << f.what() << std::endl;
    }
    if (teile.Einstellungen) {
        teile.Kunde =
            std::make_shared<kunde::DienstKundeMcp>(teile.Einstellungen->Dienst, teile.Einstellungen->Schluessel);
    }
    struct Aufraeumen {
        Teile& t;
        ~Aufraeumen() {
            if (t.Kunde) t.Kunde->Dispose();
        }
    } aufraeumen{teile};

    if (optionen.Gespraeche) {
        const McpServer server(Gespraechswerkzeuge(teile, optionen.Gruppe), std::string(Servername),
                               std::string(Serverfassung), std::string(Anweisungen::Gespraeche));
        server.LaufeAsync(konsole.Ein, konsole.Aus);
        return 0;
    }

    const auto port = teile.Einstellungen ? teile.Einstellungen->Port : kunde::HelferEinstellungen::StandardPort;
    plattform::HttpOptionen helferOptionen;
    helferOptionen.Zeitlimit = HelferZeitlimit;
    // Another account may hold the port while the helper is down: it gets neither the chat's
    // folder nor a say in its session id.
    helferOptionen.NurEigenesKonto = true;
    teile.Helfer =
        std::make_shared<plattform::Http>("http://127.0.0.1:" + std::to_string(port) + "/", std::move(helferOptionen));

    auto git = std::make_shared<kunde::GitInfo>();

    if (optionen.Art) {
        if (!modell::ChatArten::IstAndere(optionen.Art)) {
            konsole.Fehler << "--art: " << AndereKi::Arten() << std::endl;
            return 0;
        }
        teile.Andere = std::make_shared<AndereKi>(*optionen.Art, ordner, teile.Helfer);
    }

    // Resolved only when a tool asks: start-up runs no git and asks no helper.
    const Ortsbau ortsbau(std::move(git),
                          std::make_shared<const Sitzungssuche>(teile.Andere, EigeneSitzung::Prozessumgebung,
                                                                teile.Helfer, ordner),
                          Rechnername(teile.Einstellungen), ordner, optionen.Befehlszeile || teile.Andere != nullptr);
    const auto werkzeuge = Kernwerkzeuge::Markiere(Werkzeugliste(teile, ortsbau.Ort(), ortsbau));

    if (optionen.Befehlszeile) return Befehlszeile::LaufeAsync(werkzeuge, optionen.Rest, konsole.Aus);

    // Another agent's sign goes out first, then the tool runs, then the hint is added.
    auto umhuellt = Neuerung::Mit(Neuerung::FuerDiesenProzess(), werkzeuge);
    std::string anweisungen(Anweisungen::Voll);
    if (teile.Andere) {
        umhuellt = AndereKi::MitZeichen(teile.Andere, umhuellt);
        anweisungen += Anweisungen::AndereKi;
    }
    const McpServer server(std::move(umhuellt), std::string(Servername), std::string(Serverfassung),
                           std::move(anweisungen));
    server.LaufeAsync(konsole.Ein, konsole.Aus);
    return 0;
}

}  // namespace orvane::mcp
