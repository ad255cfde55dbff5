#include "installierer/AdminLauf.h"

#include <algorithm>
#include <set>

#include "helfer/werkzeugwege/DotnetWeg.h"
#include "helfer/werkzeugwege/Installiertliste.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "installierer/Adminmodus.h"
#include "installierer/Ordnergriff.h"
#include "modell/ModellJson.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::installierer {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Endung = ".json";
constexpr std::string_view ErgebnisEndung = ".ergebnis.json";

bool IstAuftragsname(std::string_view name) {
    return name.size() > Endung.size() && name.ends_with(Endung) && !name.ends_with(ErgebnisEndung);
}

std::string ErgebnisName(std::string_view name) {
    return std::string(name.substr(0, name.size() - Endung.size())) + std::string(ErgebnisEndung);
}

// The longest end of `text` with at most `einheiten` units, counted as Text counts them (a
// malformed byte is one unit); it starts on a code point.
std::string_view Ende(std::string_view text, std::size_t einheiten) {
    const auto laenge = plattform::Text::Laenge(text);
    std::size_t pos = 0;
    for (std::size_t weg = 0; pos < text.size() && weg + einheiten < laenge;)
        weg += plattform::Text::NaechstesZeichen(text, pos) >= 0x10000 ? 2 : 1;
    return text.substr(pos);
}

modell::AdminErgebnis Schlecht(std::string protokoll) { return {.Gut = false, .Protokoll = std::move(protokoll)}; }

// The tools folder, created when missing (0755 under the run's umask).
Ordnergriff Werkzeuggriff(const fs::path& ordner) {
    std::error_code fehler;
    fs::create_directories(ordner, fehler);
    if (fehler)
        throw plattform::EinAusgabeFehler(ordner.string() + " lässt sich nicht anlegen (" + fehler.message() + ").");
    return Ordnergriff(ordner);
}

}  // namespace

AdminLauf::AdminLauf(werkzeugwege::Werkzeugwege::Tabelle wege, fs::path werkzeugOrdner, std::string schluessel,
                     std::function<void(const std::string&)> meldung, std::chrono::milliseconds sperrfrist)
    : wege_(std::move(wege)),
      werkzeugOrdner_(std::move(werkzeugOrdner)),
      schluessel_(std::move(schluessel)),
      meldung_(std::move(meldung)),
      sperrfrist_(sperrfrist) {}

AdminLauf AdminLauf::Gesperrt(std::string grund, std::function<void(const std::string&)> meldung) {
    AdminLauf lauf({}, {}, {}, std::move(meldung));
    lauf.gesperrt_ = std::move(grund);
    return lauf;
}

werkzeugwege::Werkzeugwege::Tabelle AdminLauf::SystemWege(std::shared_ptr<const plattform::WebHttp> http,
                                                          const fs::path& werkzeugOrdner, const fs::path& dotnet) {
    auto wege = werkzeugwege::Werkzeugwege::Baue(http, werkzeugOrdner);
    wege["dotnet"] = std::make_shared<werkzeugwege::DotnetWeg>(http, dotnet, werkzeugwege::Werkzeugplattform::Rid());
    return wege;
}

std::size_t AdminLauf::AuftraegeAsync(const fs::path& ordner, std::stop_token stop) const {
    std::error_code fehler;
    if (!fs::is_directory(fs::symlink_status(ordner, fehler))) return 0;
    Ordnergriff griff(ordner);
    Sperre(griff);
    std::vector<std::string> namen;
    for (auto& name : griff.Namen()) {
        if (!IstAuftragsname(name) || griff.ArtVon(name) == Ordnergriff::Art::Ordner) continue;
        // Never taken, so it cannot hold up the twenty behind it.
        if (NameZuLang(name)) {
            if (meldung_)
                meldung_((ordner / name).string() + ": der Name ist zu lang für die Ergebnisdatei – nicht bearbeitet.");
            continue;
        }
        namen.push_back(std::move(name));
    }
    std::sort(namen.begin(), namen.end());
    if (namen.size() > HoechstensJeLauf) namen.resize(HoechstensJeLauf);
    std::size_t bearbeitet = 0;
    for (const auto& name : namen) {
        try {
            Einen(griff, name, stop);
            ++bearbeitet;
        } catch (const plattform::EinAusgabeFehler& e) {
            // Set aside, so the orders behind it are not blocked on every run.
            std::string zeile = (ordner / name).string() + ": " + e.Meldung();
            try {
                griff.Umbenenne(name, name + ".defekt");
                zeile += " Zur Seite gelegt als " + name + ".defekt.";
            } catch (const plattform::EinAusgabeFehler& u) {
                zeile += std::string(" ") + u.Meldung();
            }
            if (meldung_) meldung_(zeile);
        }
    }
    return bearbeitet;
}

modell::AdminErgebnis AdminLauf::EinenAsync(const fs::path& datei, std::stop_token stop) const {
    if (datei.empty()) throw plattform::ArgumentFehler("datei: Der Pfad fehlt.", "datei");
    Ordnergriff ordner(datei.parent_path());
    Sperre(ordner);
    return Einen(ordner, datei.filename().string(), stop);
}

void AdminLauf::Sperre(const Ordnergriff& ordner) const {
    if (!ordner.Sperre(sperrfrist_))
        throw plattform::UngueltigeOperation(
            "Ein anderer Lauf des Installierers wurde in der Wartefrist nicht fertig – dieser Auftrag wurde nicht "
            "bearbeitet.");
}

bool AdminLauf::NameZuLang(std::string_view auftrag) { return ErgebnisName(auftrag).size() > HoechsterName; }

std::string AdminLauf::Protokolltext(std::string_view text) {
    if (plattform::Text::Laenge(text) <= HoechstesProtokoll) return std::string(text);
    return std::string(plattform::Text::Anfang(text, ProtokollAnfang)) + "…" +
           std::string(Ende(text, HoechstesProtokoll - ProtokollAnfang - 1));
}

modell::AdminErgebnis AdminLauf::Einen(const Ordnergriff& ordner, const std::string& name, std::stop_token stop) const {
    // Refused before anything is done: the outcome could not be answered.
    if (NameZuLang(name))
        throw plattform::EinAusgabeFehler("Der Name des Auftrags ist zu lang für seine Ergebnisdatei – nichts getan.");
    static const Ordnergriff::Leseregeln regeln{
        .Hoechstens = GroessterAuftrag,
        .Verweis = "Der Auftrag ist ein Verweis – nicht gelesen.",
        .Mehrfach = "Der Auftrag hat weitere Namen (harte Verweise) – nicht gelesen.",
        .Fremd = "Der Auftrag gehört nicht dem Besitzer des Auftragsordners – nicht gelesen."};
    modell::AdminErgebnis ergebnis;
    try {
        if (gesperrt_) {
            ergebnis = Schlecht(*gesperrt_);
        } else {
            auto text = ordner.Lies(name, regeln);
            auto auftrag = Adminmodus::Lies(text);
            ergebnis = auftrag ? AusfuehrenAsync(*auftrag, stop) : Schlecht("Der Auftrag ist kein gültiges JSON.");
        }
    } catch (const plattform::EinAusgabeFehler& e) {
        ergebnis = Schlecht(e.Meldung());
    } catch (const plattform::ZugriffVerweigert& e) {
        ergebnis = Schlecht(e.Meldung());
    }
    ergebnis.Protokoll = Protokolltext(ergebnis.Protokoll);
    // unlinkat removes a stale result or a (dangling) link in its place, never a target; the new
    // file is created exclusively, so nothing slipped in between is written through.
    const auto ergebnisName = ErgebnisName(name);
    ordner.Entferne(ergebnisName);
    ordner.Neu(ergebnisName, modell::ModellJson::Schreibe(ergebnis));
    try {
        ordner.Entferne(name);
    } catch (const plattform::EinAusgabeFehler&) {
        // The helper only waits for the result.
    }
    return ergebnis;
}

modell::AdminErgebnis AdminLauf::AusfuehrenAsync(const modell::AdminAuftrag& a, std::stop_token stop) const {
    try {
        auto pruefung = Adminmodus::Pruefe(a, schluessel_);
        if (pruefung.Ablehnung) return Schlecht(*pruefung.Ablehnung);
        const modell::WerkzeugEintrag* eintrag = nullptr;
        for (const auto& e : *pruefung.Katalog->Werkzeuge)
            if (e.Name == a.Werkzeug && e.Weg) {
                eintrag = &e;
                break;
            }
        auto weg = wege_.find(*eintrag->Weg);
        if (weg == wege_.end() || !weg->second) return Schlecht("Der Installierer kennt den Weg " + *eintrag->Weg + " nicht.");
        if (a.Aktion == Adminmodus::Installieren) {
            std::set<std::string> vorher;
            for (const auto& f : weg->second->Installiert()) vorher.insert(f.Fassung);
            auto text = weg->second->InstallierenAsync(a.Fassung, stop);
            std::vector<std::string> neu;
            for (const auto& f : weg->second->Installiert())
                if (!vorher.contains(f.Fassung)) neu.push_back(f.Fassung);
            try {
                for (const auto& f : neu) Vermerke(werkzeugOrdner_, a.Werkzeug, f, true);
            } catch (...) {
                // What the record does not list could never be removed again: undone.
                for (const auto& f : neu) {
                    try {
                        weg->second->Entfernen(f);
                        Vermerke(werkzeugOrdner_, a.Werkzeug, f, false);
                    } catch (const plattform::Fehler&) {
                        // The first failure is the one to report.
                    }
                }
                throw;
            }
            return {.Gut = true, .Protokoll = "Als Admin: " + text};
        }
        auto protokoll = Protokoll(werkzeugOrdner_);
        const bool eigen =
            std::find(protokoll.begin(), protokoll.end(), std::pair(a.Werkzeug, a.Fassung)) != protokoll.end();
        if (eigen || (a.Fremd && *eintrag->Weg == "dotnet")) {
            // The new record is on the disk before anything goes, and in place right after, so a
            // run that fails or is killed leaves it matching the tools folder.
            const auto werkzeuge = Werkzeuggriff(werkzeugOrdner_);
            const auto entwurf = werkzeuge.Entwurf(
                Protokolldatei, werkzeugwege::Installiertliste::Vermerkt(werkzeugOrdner_, a.Werkzeug, a.Fassung, false),
                0644);
            std::string text;
            try {
                text = weg->second->Entfernen(a.Fassung);
            } catch (...) {
                try {
                    werkzeuge.Entferne(entwurf);
                } catch (const plattform::Fehler&) {
                }
                throw;
            }
            werkzeuge.Setze(entwurf, Protokolldatei);
            return {.Gut = true, .Protokoll = "Als Admin: " + text};
        }
        if (a.Fremd)
            return Schlecht(eintrag->Anzeige + " " + a.Fassung +
                            " ist fremd installiert: bitte mit dem Installationsprogramm des Herstellers entfernen.");
        return Schlecht(eintrag->Anzeige + " " + a.Fassung +
                        " hat nicht der Steuerhof installiert – nur mit Bestätigung auf der Tafel.");
    } catch (const plattform::UngueltigeOperation& e) {
        return Schlecht(e.Meldung());
    } catch (const plattform::UngueltigeDaten& e) {
        return Schlecht(e.Meldung());
    } catch (const plattform::EinAusgabeFehler& e) {
        return Schlecht(e.Meldung());
    } catch (const plattform::ZugriffVerweigert& e) {
        return Schlecht(e.Meldung());
    } catch (const plattform::HttpFehler& e) {
        return Schlecht(e.Meldung());
    }
}

std::vector<std::pair<std::string, std::string>> AdminLauf::Protokoll(const fs::path& ordner) {
    return werkzeugwege::Installiertliste::Lies(ordner);
}

void AdminLauf::Vermerke(const fs::path& ordner, std::string_view werkzeug, std::string_view fassung,
                         bool installiert) {
    const auto text = werkzeugwege::Installiertliste::Vermerkt(ordner, werkzeug, fassung, installiert);
    const auto griff = Werkzeuggriff(ordner);
    griff.Ersetze(Protokolldatei, text, 0644);
}

}  // namespace orvane::installierer
