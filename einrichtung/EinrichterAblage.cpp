// The placement of programs, plugin and release store below the program root.

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <system_error>

#include "einrichtung/Einrichter.h"
#include "einrichtung/Ordnerkopie.h"
#include "einrichtung/Systemart.h"
#include "einrichtung/Systemdienste.h"
#include "modell/ressourcen/Fassungsnummer.h"
#include "modell/ressourcen/Stand.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

#ifndef ORVANE_FASSUNG
#define ORVANE_FASSUNG ""
#endif

namespace orvane::einrichtung {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

// 100-nanosecond intervals from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksBisUnix = 621'355'968'000'000'000;

std::string Ticks() {
    const auto seit = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(kTicksBisUnix + seit.count() / 100);
}

bool Da(const fs::path& pfad) {
    std::error_code fehler;
    return fs::exists(pfad, fehler);
}

bool IstOrdner(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_directory(pfad, fehler);
}

std::string OhneEndtrenner(std::string text) {
    while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    return text;
}

}  // namespace

std::string Einrichter::EigeneFassung() {
    const std::string_view eingebaut = ORVANE_FASSUNG;
    return eingebaut.empty() ? "0.0.0.0" : std::string(eingebaut);
}

std::string Einrichter::DatenIn(const std::string& paket, std::string_view name) {
    const auto hier = fs::path(paket) / name;
    const auto buendel = fs::absolute(fs::path(paket)) / ".." / "Resources" / name;
    if (Da(hier) || !Da(buendel)) return hier.string();
    return buendel.string();
}

std::optional<std::string> Einrichter::Fassung(const fs::path& stand) {
    const auto objekt = Einstellungsdatei::Lies(stand);
    const auto aktiv = objekt.find("aktiv");
    if (aktiv == objekt.end() || !aktiv->is_string()) return std::nullopt;
    return aktiv->get<std::string>();
}

void Einrichter::Ersetze(const fs::path& quelle, const fs::path& ziel) {
    // Replaced whole: a copy beside the target, flushed and renamed over it, so a setup killed
    // here leaves the old program or the new one, never a cut one. The copy takes the package's
    // mode less write for group and others (a package unpacked under a loose umask must not
    // leave a program for others to swap). A running program that refuses to be replaced is
    // renamed aside first.
    plattform::Datei::ErsetzeDurchKopie(quelle, ziel, ".alt-" + Ticks());
}

void Einrichter::AltesWegraeumen(const fs::path& ordner) {
    std::error_code fehler;
    std::vector<fs::path> alte;
    for (auto it = fs::recursive_directory_iterator(ordner, fehler); !fehler && it != fs::recursive_directory_iterator();
         it.increment(fehler)) {
        const auto name = it->path().filename().string();
        if (name.find(".alt-") != std::string::npos && !it->is_directory(fehler)) alte.push_back(it->path());
    }
    // One that is still in use stays until the next placement.
    for (const auto& alt : alte) fs::remove(alt, fehler);
}

std::vector<std::string> Einrichter::LaufendeProgramme() const {
    std::vector<fs::path> ordner{orte_.Programme};
    std::error_code fehler;
    const auto fassungen = fs::path(orte_.Programme) / "fassungen";
    for (auto it = fs::directory_iterator(fassungen, fehler); !fehler && it != fs::directory_iterator();
         it.increment(fehler))
        if (it->is_directory(fehler)) ordner.push_back(it->path());
    std::vector<std::string> pfade;
    for (const auto programm : {Waechter, Helfer})
        for (const auto& o : ordner) pfade.push_back((o / Dateiname(programm)).string());
    return pfade;
}

std::vector<std::string> Einrichter::Pflichtprogramme() const {
    std::vector<std::string> namen{std::string(Helfer), std::string(Mcp), std::string(Waechter)};
    if (systemart_ != Systemart::MacOs) namen.emplace_back(Einrichtung);
    return namen;
}

void Einrichter::PaketPruefen() const {
    std::string fehlt;
    for (const auto& name : Pflichtprogramme()) {
        if (Da(fs::path(paket_) / Dateiname(name))) continue;
        if (!fehlt.empty()) fehlt += ", ";
        fehlt += Dateiname(name);
    }
    if (fehlt.empty() && !IstOrdner(DatenIn(paket_, "plugin"))) fehlt = "plugin/";
    if (!fehlt.empty()) throw plattform::UngueltigeOperation("Das Paket ist unvollständig: " + fehlt + " fehlt.");
}

std::string Einrichter::FassungDesPakets() const {
    const auto datei = DatenIn(paket_, "fassung.txt");
    const auto nummer = Da(datei) ? std::string(Text::Getrimmt(plattform::Datei::LiesText(datei))) : EigeneFassung();
    if (!modell::Fassungsnummer::Gueltig(nummer))
        throw plattform::UngueltigeOperation("Ungültige Fassung „" + nummer + "“ in fassung.txt.");
    return nummer;
}

std::string Einrichter::ProgrammeAblegenAsync(std::stop_token abbruch) {
    // Package and release number first: a bad package must leave a running helper running.
    PaketPruefen();
    FassungDesPakets();

    if (dienste_.AutostartVorhandenAsync(abbruch)) dienste_.HelferAnhaltenAsync(abbruch);
    Systemdienste::ProgrammeBeendenAsync(LaufendeProgramme(), abbruch, uhr_);

    const fs::path wurzel = orte_.Programme;
    // Programs, the release store and what decides which release runs, and the watchdog's data
    // with the helper's log: the operator's alone.
    plattform::Zugriffsrechte::LegeOrdnerAn(wurzel, plattform::Zugriffsrechte::EigenerOrdner);
    // A root left open by an earlier set-up is closed here, where its programs are replaced from
    // the package; the watchdog refuses to start from an open one.
    plattform::Zugriffsrechte::OhneFremdesSchreiben(wurzel);
    AltesWegraeumen(wurzel);
    const bool ausDerWurzel = Text::GleichOhneFall(OhneEndtrenner(fs::absolute(paket_).string()),
                                                   OhneEndtrenner(fs::absolute(wurzel).string()));
    for (const auto& name : Pflichtprogramme()) {
        if (!ausDerWurzel) Ersetze(fs::path(paket_) / Dateiname(name), Ziel(name));
        dienste_.FreigebenAsync(Ziel(name), abbruch);
    }
    if (!ausDerWurzel) {
        fs::remove_all(orte_.Plugin);
        KopiereOrdner(DatenIn(paket_, "plugin"), orte_.Plugin);
    }
    return orte_.Programme + " (Fassung " + FassungAblegen() + ")";
}

std::string Einrichter::FassungAblegen() {
    const auto nummer = FassungDesPakets();
    const fs::path wurzel = orte_.Programme;
    const auto ordner = wurzel / "fassungen" / nummer;
    plattform::Zugriffsrechte::LegeOrdnerAn(ordner, plattform::Zugriffsrechte::LesbarerOrdner);
    plattform::Zugriffsrechte::OhneFremdesSchreiben(wurzel / "fassungen");
    plattform::Zugriffsrechte::OhneFremdesSchreiben(ordner);
    for (const auto name : {Helfer, Mcp, Waechter, Einrichtung, Installierer}) {
        const auto quelle = fs::path(paket_) / Dateiname(name);
        if (Da(quelle)) Ersetze(quelle, ordner / Dateiname(name));
    }
    fs::remove_all(ordner / "plugin");
    KopiereOrdner(DatenIn(paket_, "plugin"), ordner / "plugin");

    const auto standDatei = wurzel / "stand.json";
    const auto aktiv = Fassung(standDatei);
    std::optional<std::string> vorher;
    if (aktiv && *aktiv != nummer) {
        vorher = aktiv;
    } else {
        const auto alt = Einstellungsdatei::Lies(standDatei);
        const auto wert = alt.find("vorher");
        if (wert != alt.end() && !wert->is_null()) {
            if (!wert->is_string())
                throw plattform::UngueltigeOperation("Ungültiger Wert für „vorher“ in " + standDatei.string() + ".");
            vorher = wert->get<std::string>();
        }
    }
    // A manual install starts a clean state: no probation, nothing blocked.
    const modell::Stand stand{.Aktiv = nummer, .Vorher = vorher, .Probe = std::nullopt,
                              .Gesperrt = modell::ListeVon(std::vector<std::string>{})};
    // Replaced whole and flushed, as the watchdog writes it: a cut write must not lose "vorher".
    plattform::Datei::Ersetze(standDatei, modell::Stand::ZuJson(stand));
    return nummer;
}

}  // namespace orvane::einrichtung
