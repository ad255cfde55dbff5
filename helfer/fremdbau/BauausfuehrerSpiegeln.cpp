// The package mirror of foreign builds: which lock files a source has, loading their packages and
// preparing the build to restore from the mirror without network.

#include "helfer/auftraege/Bauausfuehrer.h"

#include <algorithm>

#include "helfer/fremdbau/Paketlader.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Paketspiegel;
using modell::Spiegelpaket;

namespace {

constexpr std::string_view Spiegelvorsatz = "[Paketquellen-Spiegel] ";
// The bound is inclusive: 200 lock files pass, and the walk below stops as soon as it holds 201.
constexpr std::size_t HoechstensSperrdateien = 200;

}  // namespace

// A project may be given as a file or as a folder: "src/app/a.csproj" gives src/app if that file
// exists, and "src/app" gives itself. A path that does not exist comes back as it is, because the
// test with an error code reports false instead of throwing.
fs::path Bauausfuehrer::Projektordner(const fs::path& quelle, const std::optional<std::string>& projekt) {
    if (!projekt) return quelle;
    fs::path voll = fs::absolute(quelle) / *projekt;
    std::error_code fehler;
    if (fs::is_regular_file(voll, fehler)) return voll.parent_path();
    return voll;
}

// Climbs from `start` towards `wurzel` and returns the nearest file of that name. With the root /q
// and the start /q/a/b it tries /q/a/b, /q/a and /q; the next step, /, lies outside and ends the
// search with nothing. Paths are compared as text, with no link resolved.
std::optional<fs::path> Bauausfuehrer::Sperrdatei(const fs::path& wurzel, const fs::path& start, std::string_view name) {
    // Normalising keeps a trailing separator, but the root is compared for equality and with one
    // "/" added, so it must end without one. The added "/" keeps /q2 from counting as below /q.
    std::string w = fs::absolute(wurzel).lexically_normal().string();
    while (w.size() > 1 && (w.back() == '/' || w.back() == '\\')) w.pop_back();
    fs::path ordner = fs::absolute(start).lexically_normal();
    for (;;) {
        std::string o = ordner.string();
        while (o.size() > 1 && o.back() == '/') o.pop_back();
        // Inside the root: the root itself or a path below it.
        if (!(o == w || o.starts_with(w + "/"))) return std::nullopt;
        std::error_code fehler;
        fs::path datei = fs::path(o) / name;
        if (fs::exists(datei, fehler)) return datei;
        fs::path eltern = fs::path(o).parent_path();
        if (eltern == fs::path(o)) return std::nullopt;
        ordner = eltern;
    }
}

// Returns the mirror kinds in use (nuget, npm, crates) and an error text. An empty set without a
// text means there is no mirror. The text, not the set, tells a failure, since a failed load
// returns both.
std::pair<std::set<std::string>, std::optional<std::string>> Bauausfuehrer::SpiegelnAsync(
    std::string_view art, const modell::FremdbauEingabe& eingabe, const fs::path& arbeitsordner, const fs::path& quelle,
    std::string_view wo, const Laufzeitabfrage& laufzeiten, std::string_view spiegelImBau,
    std::chrono::steady_clock::time_point frist, Mitschrift& mitschrift, std::stop_token stop) {
    const bool bekannt = art == "dotnet" || art == "npm" || art == "cargo";
    if (!paketlader_ || !einstellungen_.SpiegeltFremd()) {
        if (bekannt) mitschrift.Zeile("[Fremdbau] Ohne Paketquellen-Spiegel: nur, was in der Quelle liegt.");
        return {};
    }
    if (!bekannt) return {};
    auto fehler = [](std::string text) { return std::pair<std::set<std::string>, std::optional<std::string>>{{}, std::string(Spiegelvorsatz) + text}; };

    const fs::path projekt = Projektordner(quelle, eingabe.Projekt);
    std::vector<Spiegelpaket> pakete;
    std::set<std::string> arten;
    auto dazu = [&](const Paketspiegel::Ergebnis& e) {
        pakete.insert(pakete.end(), e.Pakete.begin(), e.Pakete.end());
        return e.Fehler;
    };

    if (art == "dotnet") {
        std::vector<fs::path> sperren;
        for (fs::recursive_directory_iterator it(quelle), ende; it != ende; ++it) {
            if (it->is_regular_file() && it->path().filename() == "packages.lock.json") {
                sperren.push_back(it->path());
                if (sperren.size() > HoechstensSperrdateien) break;
            }
        }
        if (sperren.size() > HoechstensSperrdateien)
            return fehler("Mehr als " + std::to_string(HoechstensSperrdateien) + " packages.lock.json.");
        // Directory order is unspecified; sorting keeps the package order and the first reported
        // error the same from run to run.
        std::sort(sperren.begin(), sperren.end());
        for (const auto& s : sperren)
            if (auto f = dazu(Paketspiegel::AusNuget(plattform::Datei::LiesText(s)))) return fehler(*f);
        if (eingabe.Form != "nupkg") {
            auto jetzt = std::chrono::steady_clock::now();
            if (jetzt >= frist)
                return {{}, "Zeitlimit von " + std::to_string(eingabe.ZeitlimitMinuten) + " Minuten überschritten."};
            auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - jetzt);
            // The query gets the smaller of the time left and 300 seconds: with two minutes left
            // it may take 120 seconds, with twenty minutes 300.
            auto [code, ausgabe] = laufzeiten(std::min<std::chrono::milliseconds>(rest, std::chrono::seconds(300)), stop);
            auto fassungen = Paketspiegel::Laufzeiten(ausgabe);
            if (code != 0 || !fassungen.NetCore)
                return fehler("Die Laufzeit " + std::string(wo) +
                              " liess sich nicht bestimmen (dotnet --list-runtimes endete mit " + std::to_string(code) +
                              ").");
            auto laufzeitpakete =
                Paketspiegel::Laufzeitpakete(eingabe.Ziel, eingabe.Aot, *fassungen.NetCore, fassungen.AspNetCore);
            try {
                auto mit = paketlader_->MitNugetKatalogAsync(laufzeitpakete, stop);
                pakete.insert(pakete.end(), mit.begin(), mit.end());
            } catch (const plattform::UngueltigeDaten& e) {
                return fehler(e.Meldung());
            } catch (const plattform::HttpFehler& e) {
                return fehler(e.Meldung());
            }
        }
        // Set even when no lock file was found, so the note about a missing one below can only
        // come up for npm and cargo.
        arten.insert("nuget");
    } else if (art == "npm") {
        fs::path sperre = projekt / "package-lock.json";
        if (fs::exists(sperre)) {
            if (auto f = dazu(Paketspiegel::AusNpm(plattform::Datei::LiesText(sperre)))) return fehler(*f);
            arten.insert("npm");
        }
    } else {
        // Members of a Cargo workspace share the lock file in the workspace root, hence the climb;
        // the npm branch looks in the project folder alone.
        if (auto sperre = Sperrdatei(quelle, projekt, "Cargo.lock")) {
            if (auto f = dazu(Paketspiegel::AusCargo(plattform::Datei::LiesText(*sperre)))) return fehler(*f);
            arten.insert("crates");
        }
    }
    if (arten.empty()) {
        mitschrift.Zeile("[Paketquellen-Spiegel] Keine Sperrdatei in der Quelle: der Bau sieht nur, was in der Quelle liegt.");
        return {};
    }

    Paketlader::Geladen geladen;
    try {
        geladen = paketlader_->LadenAsync(&pakete, arbeitsordner / "spiegel", stop);
    } catch (const plattform::AbbruchFehler& e) {
        // Only a timeout becomes an error text. A requested stop wins even if the time ran out as
        // well, and goes on to the caller as an exception.
        if (stop.stop_requested() || !e.Zeitueberschreitung()) throw;
        return {arten, std::string(Spiegelvorsatz) + e.Meldung()};
    } catch (const plattform::UngueltigeDaten& e) {
        return {arten, std::string(Spiegelvorsatz) + e.Meldung()};
    } catch (const plattform::HttpFehler& e) {
        return {arten, std::string(Spiegelvorsatz) + e.Meldung()};
    } catch (const plattform::EinAusgabeFehler& e) {
        return {arten, std::string(Spiegelvorsatz) + e.Meldung()};
    }
    mitschrift.Zeile(std::string(Spiegelvorsatz) + Paketspiegel::Satz(pakete, geladen.Bytes) + " geprüft bereitgelegt, " +
                     std::to_string(geladen.AusZwischenspeicher) + " aus dem Zwischenspeicher; der Bau bleibt ohne Netz.");

    // Made here as well, because the kind can be set while the package list is empty.
    if (arten.contains("nuget")) fs::create_directories(arbeitsordner / "spiegel" / "nuget");
    if (arten.contains("npm")) {
        std::map<std::string, std::string> adressen;
        for (const auto& p : pakete)
            if (p.Quelle == "npm") adressen[p.Url] = p.Datei;
        fs::path sperre = projekt / "package-lock.json";
        // Replaces the lock file inside the source itself, rewritten with the map from address to
        // mirror file. This has to follow the load: AusNpm above needs the original addresses, and
        // a failed load leaves the source's lock file unchanged.
        plattform::Datei::Ersetze(sperre, Paketspiegel::NpmUmschreiben(plattform::Datei::LiesText(sperre), adressen, spiegelImBau));
    }
    if (arten.contains("crates")) {
        fs::create_directories(arbeitsordner / "heim" / "cargo");
        fs::create_directories(arbeitsordner / "spiegel" / "crates");
        plattform::Datei::Ersetze(arbeitsordner / "heim" / "cargo" / "config.toml",
                                  Paketspiegel::CargoEinstellungFuer(spiegelImBau));
    }
    return {arten, std::nullopt};
}

}  // namespace orvane::helfer
