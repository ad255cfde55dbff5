/*
 * Carries out installation, resumption, key replacement and the saving of a selection as lists of
 * named steps. Each of these four operations takes the mutex `einzeln_`, collects its steps in a
 * local `Liste` and returns them. `Liste::TueAsync` runs a step and turns the expected errors into
 * a failed one, while `Melde` records a result and tells the caller's sink. The settings file
 * links the operations: an installation writes it, and the others read address, key or computer
 * name back from it.
 */
#include "einrichtung/Einrichter.h"

#include <chrono>
#include <system_error>

#include "einrichtung/Systemart.h"
#include "kunde/HelferEinstellungen.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Text.h"

namespace orvane::einrichtung {

using namespace std::chrono_literals;
using plattform::JsonWert;
using plattform::Text;

const std::string Einrichter::Ueberspringen = "\x01";

namespace {

// Twenty tries with 500 ms after each give the helper about ten seconds to come up, plus the time
// the calls themselves take.
constexpr int kProben = 20;
constexpr auto kProbenabstand = 500ms;

std::string Getrimmt(std::string_view text) { return std::string(Text::Getrimmt(text)); }

// Keeps null apart from empty: a null table gives null, an empty one an empty list.
std::optional<Einstellungsdatei::Repos> AlsRepos(const modell::Tabelle<std::optional<std::string>>& repos) {
    if (!repos) return std::nullopt;
    return Einstellungsdatei::Repos(repos->begin(), repos->end());
}

}  // namespace

bool Einrichter::Liste::Melde(std::string name, SchrittStand stand, std::optional<std::string> meldung) {
    schritte_.push_back(Schritt{.Name = std::move(name), .Stand = stand, .Meldung = std::move(meldung)});
    // The sink gets a reference into `schritte_`, which the next `push_back` may invalidate by
    // reallocating; a sink that hands the step to another thread must copy it.
    if (melder_) melder_(schritte_.back());
    return stand != SchrittStand::Fehler;
}

// The outcome is just noted inside the try block and reported after it, so an error raised by the
// sink is not mistaken for a failure of the step. Despite the name, the step runs on the calling
// thread and has finished when this returns.
bool Einrichter::Liste::TueAsync(std::string name, const std::function<std::optional<std::string>()>& schritt) {
    std::optional<std::string> text;
    std::optional<std::string> fehler;
    try {
        text = schritt();
    } catch (const plattform::EinAusgabeFehler& f) {
        fehler = f.what();
    } catch (const plattform::ZugriffVerweigert& f) {
        fehler = f.what();
    } catch (const plattform::UngueltigeOperation& f) {
        fehler = f.what();
    } catch (const std::system_error& f) {
        // The file system's own errors and those of streams.
        fehler = f.what();
    }
    if (fehler) return Melde(std::move(name), SchrittStand::Fehler, std::move(fehler));
    // Compared by content: a marker built elsewhere counts the same.
    if (text == Ueberspringen) return Melde(std::move(name), SchrittStand::NichtsZuTun, std::nullopt);
    // An empty optional does not equal the marker, so a step without text ends here as done, with
    // no detail.
    return Melde(std::move(name), SchrittStand::Erledigt, std::move(text));
}

Einrichter::Einrichter(Orte orte, ISystemdienste& dienste, IProzesse& prozesse, const Pruefung& pruefung,
                       std::string paket, Probe helferAntwortet, int systemart, plattform::Uhr& uhr)
    : orte_(std::move(orte)),
      dienste_(dienste),
      prozesse_(prozesse),
      pruefung_(pruefung),
      paket_(std::move(paket)),
      helferAntwortet_(std::move(helferAntwortet)),
      systemart_(systemart),
      uhr_(uhr) {}

std::string Einrichter::Dateiname(std::string_view programm) const {
    return std::string(programm) + (systemart_ == Systemart::Windows ? ".exe" : "");
}

std::string Einrichter::Ziel(std::string_view programm) const {
    return (std::filesystem::path(orte_.Programme) / Dateiname(programm)).string();
}

std::string Einrichter::Rechnername(const std::optional<std::string>& text) {
    if (Text::IstNullOderLeer(text)) return kunde::HelferEinstellungen{}.RechnerName();
    return Getrimmt(*text);
}

// An entry that is neither text nor null is dropped; a missing "repos", or one that is no object,
// leaves the map empty. {"a": "/x", "b": null, "c": 5} gives a with "/x" and b with null.
modell::Tabelle<std::optional<std::string>> Einrichter::ReposVon(const JsonWert& einstellungen) {
    std::map<std::string, std::optional<std::string>> repos;
    if (const auto roh = einstellungen.find("repos"); roh != einstellungen.end() && roh->is_object()) {
        for (const auto& [projekt, ordner] : roh->items()) {
            if (ordner.is_string()) {
                repos.insert_or_assign(projekt, ordner.get<std::string>());
            } else if (ordner.is_null()) {
                repos.insert_or_assign(projekt, std::nullopt);
            }
        }
    }
    return modell::TabelleVon(std::move(repos));
}

// An entry that is no text becomes "" instead of being dropped, so ["x", 3] gives "x" and "". The
// text "alle" is no array: the list is then empty and `AlleBauenVon` carries the choice.
modell::Liste<std::string> Einrichter::BauenVon(const JsonWert& einstellungen) {
    std::vector<std::string> bauen;
    if (const auto roh = einstellungen.find("bauen"); roh != einstellungen.end() && roh->is_array())
        for (const auto& name : *roh) bauen.push_back(name.is_string() ? name.get<std::string>() : "");
    return modell::ListeVon(std::move(bauen));
}

std::optional<std::string> Einrichter::TextVon(const JsonWert& objekt, const char* name) {
    const auto wert = objekt.find(name);
    if (wert == objekt.end() || !wert->is_string()) return std::nullopt;
    return wert->get<std::string>();
}

bool Einrichter::AlleBauenVon(const JsonWert& einstellungen) {
    const auto roh = einstellungen.find("bauen");
    return roh != einstellungen.end() && roh->is_string() && roh->get<std::string>() == "alle";
}

bool Einrichter::PruefeSchluessel(Liste& liste, std::string_view name, const std::string& adresse,
                                  const std::string& schluessel, std::optional<std::string>& normal,
                                  std::stop_token abbruch) {
    const auto ergebnis = pruefung_.PruefeAsync(adresse, schluessel, abbruch);
    normal = ergebnis.Adresse;
    // `Ich` is tested as well because the owner's name is read from it; a valid result without it
    // is reported as a failure.
    if (ergebnis.Gueltig && ergebnis.Ich)
        return liste.Melde(std::string(name), SchrittStand::Erledigt, "Schlüssel von " + ergebnis.Ich->Besitzer);
    return liste.Melde(std::string(name), SchrittStand::Fehler,
                       ergebnis.Fehler.value_or("Der Schlüssel wurde nicht angenommen."));
}

Einrichter::Schritte Einrichter::InstallierenAsync(const Eingabe& e, const Melder& melder, std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    return Installieren(e, melder, abbruch);
}

// Expects the caller to hold `einzeln_` and must not lock it itself: `FortsetzenAsync` arrives
// here with the mutex taken, and a thread may not lock a std::mutex it already owns.
Einrichter::Schritte Einrichter::Installieren(const Eingabe& e, const Melder& melder, std::stop_token abbruch) {
    Liste liste(melder);
    std::optional<std::string> adresse;
    // Comes first so that a refused key ends the installation before programs, PATH or settings
    // change.
    if (!PruefeSchluessel(liste, "Steuerhof prüfen", e.Adresse, e.Schluessel, adresse, abbruch))
        return liste.Ergebnis();
    if (!liste.TueAsync("Programme ablegen", [&] { return std::optional(ProgrammeAblegenAsync(abbruch)); }))
        return liste.Ergebnis();
    if (!liste.TueAsync("PATH ergänzen", [&]() -> std::optional<std::string> {
            dienste_.PfadErgaenzen({Ziel(Helfer), Ziel(Mcp)});
            return std::nullopt;
        }))
        return liste.Ergebnis();
    if (!liste.TueAsync("Einstellungen schreiben", [&] {
            std::optional<std::vector<std::string>> bauen;
            if (e.Bauen) bauen = *e.Bauen;
            // Stores the address as the check normalised it, not as typed. The write stands before
            // the step that starts the helper, so the new values are in the file by then.
            Einstellungsdatei::Schreibe(orte_.Datei(), adresse, Getrimmt(e.Schluessel), Rechnername(e.Rechner),
                                        AlsRepos(e.Repos), bauen, e.AlleBauen);
            return std::optional(orte_.Datei());
        }))
        return liste.Ergebnis();
    if (!liste.TueAsync("Autostart und Helfer", [&]() -> std::optional<std::string> {
            dienste_.AutostartEinrichtenAsync(Ziel(Waechter), abbruch);
            dienste_.HelferStartenAsync(abbruch);
            return std::nullopt;
        }))
        return liste.Ergebnis();
    // From here on the results are ignored: programs, settings and autostart are in place, and a
    // failed step is listed without keeping the later ones from running.
    PluginEintragenAsync(liste, abbruch);
    liste.TueAsync("Startpunkt", [&] {
        // On macOS the program root holds no copy of this program, so the starting point is given
        // the one in the package.
        const auto einrichtung = systemart_ == Systemart::MacOs
                                     ? (std::filesystem::path(paket_) / Einrichtung).string()
                                     : Ziel(Einrichtung);
        dienste_.StartpunktAnlegenAsync(einrichtung, abbruch);
        return std::optional(orte_.Startpunkt);
    });
    ProbeAsync(liste, abbruch);
    return liste.Ergebnis();
}

// Repeats the whole installation with the saved values, key check included. The file is read under
// the lock, so no other operation of this engine rewrites it between reading and installing.
Einrichter::Schritte Einrichter::FortsetzenAsync(const Melder& melder, std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    const auto objekt = Einstellungsdatei::Lies(orte_.Datei());
    const auto dienst = TextVon(objekt, "dienst");
    const auto schluessel = TextVon(objekt, "schluessel");
    if (!dienst || !schluessel) {
        Liste liste(melder);
        liste.Melde("Einstellungen lesen", SchrittStand::Fehler, std::string(NichtEingerichtet));
        return liste.Ergebnis();
    }
    const auto einstellungen = kunde::HelferEinstellungen::Lies(orte_.Datei());
    const Eingabe e{.Adresse = *dienst,
                    .Schluessel = *schluessel,
                    .Rechner = einstellungen.RechnerName(),
                    .Repos = ReposVon(objekt),
                    .Bauen = BauenVon(objekt),
                    .AlleBauen = AlleBauenVon(objekt)};
    return Installieren(e, melder, abbruch);
}

// The new key is checked before the file is touched, so a refused one leaves the saved settings as
// they are.
Einrichter::Schritte Einrichter::SchluesselErsetzenAsync(const std::string& adresse, const std::string& schluessel,
                                                         const Melder& melder, std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    Liste liste(melder);
    std::optional<std::string> normal;
    if (!PruefeSchluessel(liste, "Neuen Schlüssel prüfen", adresse, schluessel, normal, abbruch))
        return liste.Ergebnis();
    const auto objekt = Einstellungsdatei::Lies(orte_.Datei());
    liste.TueAsync("Einstellungen schreiben", [&]() -> std::optional<std::string> {
        // The saved computer name is passed on; without a "rechner" text `Rechnername` supplies
        // the network name.
        Einstellungsdatei::Schreibe(orte_.Datei(), normal, Getrimmt(schluessel), Rechnername(TextVon(objekt, "rechner")),
                                    std::nullopt, std::nullopt, false);
        return std::nullopt;
    });
    liste.TueAsync("Helfer neu starten", [&]() -> std::optional<std::string> {
        dienste_.HelferStartenAsync(abbruch);
        return std::nullopt;
    });
    ProbeAsync(liste, abbruch);
    return liste.Ergebnis();
}

// Neither checks the key nor probes the helper: address and key are written back as they were
// read, and just name, repositories and rules come from the caller.
Einrichter::Schritte Einrichter::AuswahlSpeichernAsync(const std::optional<std::string>& rechner,
                                                       const modell::Tabelle<std::optional<std::string>>& repos,
                                                       const modell::Liste<std::string>& bauen, const Melder& melder,
                                                       bool alleBauen, std::stop_token abbruch) {
    std::lock_guard sperre(einzeln_);
    Liste liste(melder);
    const auto objekt = Einstellungsdatei::Lies(orte_.Datei());
    const auto dienst = TextVon(objekt, "dienst");
    const auto schluessel = TextVon(objekt, "schluessel");
    if (!dienst || !schluessel) {
        liste.Melde("Einstellungen schreiben", SchrittStand::Fehler, std::string(NichtEingerichtet));
        return liste.Ergebnis();
    }
    liste.TueAsync("Einstellungen schreiben", [&]() -> std::optional<std::string> {
        std::optional<std::vector<std::string>> namen;
        if (bauen) namen = *bauen;
        Einstellungsdatei::Schreibe(orte_.Datei(), dienst, schluessel, Rechnername(rechner), AlsRepos(repos), namen,
                                    alleBauen);
        return std::nullopt;
    });
    liste.TueAsync("Helfer neu starten", [&]() -> std::optional<std::string> {
        dienste_.HelferStartenAsync(abbruch);
        return std::nullopt;
    });
    return liste.Ergebnis();
}

// Stops at the first answer. An empty `helferAntwortet_` counts as no answer and runs through all
// the tries before the failure is reported.
void Einrichter::ProbeAsync(Liste& liste, std::stop_token abbruch) {
    for (int probe = 0; probe < kProben; ++probe) {
        try {
            if (helferAntwortet_ && helferAntwortet_(abbruch)) {
                liste.Melde("Helfer antwortet", SchrittStand::Erledigt, std::nullopt);
                return;
            }
        } catch (const plattform::FremdesKonto& fremd) {
            // Waiting does not help: the helper cannot start while another account holds its port.
            liste.Melde("Helfer antwortet", SchrittStand::Fehler, fremd.what());
            return;
        }
        // A false from `Warte` is taken as cancellation; the exception then leaves the operation
        // without a step for the helper.
        if (!uhr_.Warte(kProbenabstand, abbruch)) throw plattform::AbbruchFehler();
    }
    liste.Melde("Helfer antwortet", SchrittStand::Fehler,
                "Der Helfer antwortet nicht. Abmelden und wieder anmelden oder den Rechner neu starten.");
}

void Einrichter::PluginEintragenAsync(Liste& liste, std::stop_token abbruch) {
    const auto claude = prozesse_.Finde("claude");
    if (!claude) {
        liste.Melde("Plugin in Claude Code", SchrittStand::Offen,
                    "Claude Code nicht gefunden. In Claude Code eingeben: /plugin marketplace add " + orte_.Plugin +
                        " und /plugin install " + std::string(Plugin) + ", danach Claude Code neu starten.");
        return;
    }
    liste.TueAsync("Plugin in Claude Code", [&] {
        // The exit code is ignored, because on a first installation there is no entry to remove.
        // Removing first lets the next command register the folder afresh.
        prozesse_.LaufeAsync(*claude, {"plugin", "marketplace", "remove", std::string(Marktplatz)}, abbruch);
        auto ergebnis = prozesse_.LaufeAsync(*claude, {"plugin", "marketplace", "add", orte_.Plugin}, abbruch);
        // This is one of the error kinds `TueAsync` catches, so the command's output becomes the
        // step's message and the install command below is not run.
        if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Marktplatz nicht eingetragen: " + ergebnis.Ausgabe);
        ergebnis = prozesse_.LaufeAsync(*claude, {"plugin", "install", std::string(Plugin)}, abbruch);
        if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("Plugin nicht installiert: " + ergebnis.Ausgabe);
        return std::optional<std::string>("Claude Code neu starten, damit das Plugin geladen wird.");
    });
}

}  // namespace orvane::einrichtung
