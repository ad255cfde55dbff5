/*
 * Finds out which AI tools this computer can use and runs one of them on a prompt. ErkennenAsync
 * probes command-line programs, local model servers and configured connections, then publishes the
 * result as one new list. AusfuehrenInDateiAsync looks the tool up there, probes again if it is
 * missing or has a hint, and either asks a local model or starts the program with its output going
 * to a file. An offer with a hint is known but not usable. Offers, remembered program calls and
 * model choices each have their own mutex.
 */
#include "helfer/ki/KiWerkzeuge.h"

#include "helfer/ki/Laufhilfen.h"

#include <algorithm>
#include <thread>

#include "ki/KiAnbieter.h"
#include "ki/KiAusgabe.h"
#include "ki/KiErgebniszeile.h"
#include "ki/KiModelle.h"
#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/KiAuftraege.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using laufhilfen::Wegwerfdatei;
using laufhilfen::ZufallHex;
using plattform::UngueltigeOperation;

namespace {

// "scheme://host:port/" of an absolute address.
std::string Ursprung(const std::string& adresse) {
    // A text without a scheme comes back unchanged. The search for the end starts after the three
    // characters of "://"; if no path follows, the whole address is kept and gets its closing
    // slash.
    auto schema = adresse.find("://");
    if (schema == std::string::npos) return adresse;
    auto ende = adresse.find_first_of("/?#", schema + 3);
    return adresse.substr(0, ende) + "/";
}

modell::KiModellwahl AlsWahl(const ki::KiModell& m) {
    return {.Kennung = m.Kennung, .Anzeige = m.Anzeige, .LaeuftAus = m.LaeuftAus, .StufeImModell = m.StufeImModell};
}

// The entry for a program that was found but could not be probed: no models, and a hint that keeps
// it out of Angebot().
modell::KiAngebot Abo(const ki::KiProgramm& programm, std::optional<std::string> hinweis) {
    return {.Name = programm.Name,
            .Anzeige = programm.Anzeige,
            .Art = "abo",
            .Modelle = modell::ListeVon(std::vector<std::string>{}),
            .Arbeit = programm.Arbeit,
            .Hinweis = std::move(hinweis)};
}

// The last `einheiten` UTF-16 units of a text, never starting inside a code point.
std::string Schluss(std::string_view text, std::size_t einheiten) {
    // Takes the prefix that is too much and cuts it off: with 2000 units and a limit of 1500, the
    // first 500 go. A shorter text stays whole.
    const auto laenge = plattform::Text::Laenge(text);
    if (laenge > einheiten) text.remove_prefix(plattform::Text::Anfang(text, laenge - einheiten).size());
    return std::string(text);
}

}  // namespace

// The programs this helper offers; "gemini" is left out here and therefore in detection and in the
// lookup before a run.
std::vector<ki::KiProgramm> KiWerkzeuge::Programme() {
    std::vector<ki::KiProgramm> programme;
    for (const auto& programm : ki::KiAbo::Programme())
        if (programm.Name != "gemini") programme.push_back(programm);
    return programme;
}

// A starter is required, while finder and clock get defaults when they are not given. Nothing is
// probed here, so the list of offers starts empty.
KiWerkzeuge::KiWerkzeuge(std::shared_ptr<const ki::IKiStarter> starter, kunde::HelferEinstellungen einstellungen,
                         std::shared_ptr<Anschluesse> anschluesse, Programmfinder finder, KiWerkzeugeOptionen optionen)
    : starter_(std::move(starter)),
      einstellungen_(std::move(einstellungen)),
      anschluesse_(std::move(anschluesse)),
      finder_(std::move(finder)),
      optionen_(std::move(optionen)),
      angebote_(std::make_shared<const std::vector<modell::KiAngebot>>()) {
    if (!starter_) throw plattform::ArgumentFehler("Die KI-Werkzeuge brauchen einen Starter (starter).");
    // The default finder turns "not found" and "no program path" into the same empty result, so
    // callers have one case to handle.
    if (!finder_)
        finder_ = [](const ki::KiProgramm& programm) -> std::optional<ki::KiAufruf> {
            auto aufruf = ki::KiAbo::Aufruf(programm);
            if (!aufruf.Gefunden || !aufruf.Programm) return std::nullopt;
            return aufruf;
        };
    if (!optionen_.Uhr) optionen_.Uhr = [] { return plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()); };
    // A model server's port on loopback may be held by another account: it is not offered and
    // never sees a prompt.
    optionen_.Http.SchleifeNurVertraut = true;
    // Works on a copy, so the time limit for list queries does not touch optionen_.Http, which
    // LokalAsync may pass on for the actual questions.
    auto http = optionen_.Http;
    http.Zeitlimit = optionen_.Lokal;
    // The client gets just the origin, while the full list address is kept beside it for the
    // request and for finding the client again.
    for (auto [name, liste] : {std::pair{"ollama", optionen_.OllamaListe}, std::pair{"lmstudio", optionen_.LmstudioListe}})
        lokale_.push_back({name, liste, std::make_unique<plattform::Http>(Ursprung(liste), http)});
}

KiWerkzeuge::~KiWerkzeuge() { Dispose(); }

// Drops the HTTP clients of the local servers. It can be called repeatedly, and the destructor
// calls it as well; a later detection then finds no local servers.
void KiWerkzeuge::Dispose() { lokale_.clear(); }

// The pointer is copied under the lock and leads to a list that is never changed: ErkennenAsync
// swaps in a new one instead. A changed pointer therefore means a newer detection, which
// AusfuehrenInDateiAsync uses.
std::shared_ptr<const std::vector<modell::KiAngebot>> KiWerkzeuge::Angebote() const {
    std::lock_guard sperre(angebotMutex_);
    return angebote_;
}

// Lists usable tools with the capability prefix in front of the name; those with a hint are
// missing here.
std::vector<std::string> KiWerkzeuge::Angebot() const {
    std::vector<std::string> namen;
    for (const auto& angebot : *Angebote())
        if (!angebot.Hinweis) namen.push_back(std::string(modell::KiAuftraege::Praefix) + angebot.Name);
    return namen;
}

// Also finds entries with a hint, so the caller has to check Hinweis before using the result.
std::optional<modell::KiAngebot> KiWerkzeuge::Suche(std::string_view name) const {
    for (const auto& angebot : *Angebote())
        if (angebot.Name == name) return angebot;
    return std::nullopt;
}

// Places the arguments the program call itself needs before those of the task, and runs in the
// folder for child processes rather than in a repository.
ki::KiLauf KiWerkzeuge::Laufe(const std::string& pfad, const std::vector<std::string>& vorweg,
                              std::vector<std::string> argumente, std::chrono::milliseconds limit,
                              std::stop_token stop) const {
    argumente.insert(argumente.begin(), vorweg.begin(), vorweg.end());
    return starter_->LaufeAsync(pfad, argumente, plattform::Privattemp::Kinderordner(), limit, std::move(stop));
}

// A configured address goes first, then the one from the provider catalogue; an unknown server
// gives nothing.
std::optional<std::string> KiWerkzeuge::LokaleAdresse(std::string_view server) const {
    if (server == "ollama" && optionen_.OllamaAdresse) return optionen_.OllamaAdresse;
    if (server == "lmstudio" && optionen_.LmstudioAdresse) return optionen_.LmstudioAdresse;
    auto anbieter = ki::KiAnbieter::Finde(server);
    if (!anbieter) return std::nullopt;
    return anbieter->Adresse;
}

// Collects into a local list and publishes it at the very end, so readers see the old list or the
// complete new one. A stop throws and leaves the old list in place.
std::vector<modell::KiAngebot> KiWerkzeuge::ErkennenAsync(std::stop_token stop) {
    std::vector<modell::KiAngebot> liste;
    for (const auto& programm : Programme()) {
        // A program that fails with one of these two errors becomes an entry with the message as
        // its hint, and the remaining ones are still probed.
        try {
            if (auto angebot = ProgrammAsync(programm, stop)) liste.push_back(std::move(*angebot));
        } catch (const UngueltigeOperation& e) {
            liste.push_back(Abo(programm, e.Meldung()));
        } catch (const plattform::EinAusgabeFehler& e) {
            liste.push_back(Abo(programm, e.Meldung()));
        }
        // A probe that the stop ended says nothing about the program.
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
    }
    for (const auto& lokal : lokale_) {
        auto modelle = LokaleModelleAsync(lokal.Name, lokal.Liste, stop);
        // No value means the server did not give a readable list, so it is not offered. An empty
        // list means it answered without a usable model, and it is offered with a hint.
        if (!modelle) continue;
        auto anbieter = ki::KiAnbieter::Finde(lokal.Name);
        // Must be read before the list is moved into the entry below.
        bool leer = modelle->empty();
        liste.push_back({.Name = lokal.Name,
                         .Anzeige = anbieter ? anbieter->Anzeige : lokal.Name,
                         .Art = "lokal",
                         .Modelle = modell::ListeVon(std::move(*modelle)),
                         .Arbeit = false,
                         .Hinweis = leer ? std::optional<std::string>("Kein Modell geladen.") : std::nullopt});
    }
    if (anschluesse_) {
        for (const auto& faehigkeit : anschluesse_->Angebot()) {
            auto name = faehigkeit.substr(modell::Faehigkeiten::Praefix.size());
            // A name already taken by a program or a local server wins over a configured
            // connection, so names stay unique for Suche.
            if (std::any_of(liste.begin(), liste.end(), [&](const modell::KiAngebot& a) { return a.Name == name; }))
                continue;
            // The connection can be gone between listing and lookup; it is then simply left out.
            auto eintrag = anschluesse_->Fuer(name);
            if (!eintrag) continue;
            std::vector<std::string> modelle;
            if (eintrag->Modell && !eintrag->Modell->empty()) modelle.push_back(*eintrag->Modell);
            liste.push_back({.Name = name,
                             .Anzeige = "Anschluss " + name,
                             .Art = "lokal",
                             .Modelle = modell::ListeVon(std::move(modelle)),
                             .Arbeit = false});
        }
    }
    // LokaleModelleAsync turns an abort into "no list". Without this check, a stop during those
    // queries would publish a list that lacks the local servers.
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto neu = std::make_shared<const std::vector<modell::KiAngebot>>(liste);
    std::lock_guard sperre(angebotMutex_);
    angebote_ = std::move(neu);
    return liste;
}

// Returns nothing for a program that is not installed. Otherwise there is always an entry, if need
// be with a hint: first comes the version, then the login for codex, then models and levels.
std::optional<modell::KiAngebot> KiWerkzeuge::ProgrammAsync(const ki::KiProgramm& programm, std::stop_token stop) {
    auto aufruf = finder_(programm);
    if (!aufruf || !aufruf->Programm) return std::nullopt;
    {
        std::lock_guard sperre(aufrufMutex_);
        // Remembered for AusfuehrenInDateiAsync, which then starts the program the same way
        // without searching again. This happens before the probes, whatever they yield.
        aufrufe_[programm.Name] = *aufruf;
    }
    const auto& pfad = *aufruf->Programm;
    auto version = Laufe(pfad, aufruf->Vorweg, {"--version"}, optionen_.Probe, stop);
    // The code -1 gets one second try under the limit ProbeNochmal; other codes count at once, and
    // after a stop there is no repetition.
    if (version.Code == -1 && !stop.stop_requested())
        version = Laufe(pfad, aufruf->Vorweg, {"--version"}, optionen_.ProbeNochmal, stop);
    if (version.Code != 0)
        return Abo(programm, programm.Name + " --version endete mit " + std::to_string(version.Code) + ".");
    std::optional<std::string> fassung;
    // Both output streams are searched, since a program may print its version on either. The first
    // version found counts, and without one the field stays empty.
    auto fassungen = modell::Werkzeugpflege::Fassungen(version.Ausgabe + "\n" + version.Fehler);
    if (!fassungen.empty()) fassung = fassungen.front();

    std::optional<std::string> hinweis;
    if (programm.Name == "codex" && Laufe(pfad, aufruf->Vorweg, {"login", "status"}, optionen_.Probe, stop).Code != 0)
        hinweis = "Nicht angemeldet (codex login).";
    auto wahl = WahlAsync(programm, pfad, aufruf->Vorweg, fassung, stop);
    // The login hint outranks one from the model query, as without a login the second is usually a
    // consequence of the first.
    if (!hinweis) hinweis = wahl.Hinweis;
    std::vector<std::string> modelle;
    if (wahl.Auswahl)
        for (const auto& w : *wahl.Auswahl) modelle.push_back(w.Kennung);
    return modell::KiAngebot{.Name = programm.Name,
                             .Anzeige = programm.Anzeige,
                             .Art = "abo",
                             .Fassung = fassung,
                             .Modelle = modell::ListeVon(std::move(modelle)),
                             .Arbeit = programm.Arbeit,
                             .Hinweis = hinweis,
                             .Auswahl = wahl.Auswahl,
                             .Stufen = wahl.Stufen};
}

std::vector<modell::KiModellwahl> KiWerkzeuge::AgyAuswahl(const std::optional<std::string>& text) {
    std::vector<modell::KiModellwahl> wahl;
    for (const auto& m : ki::KiModelle::AgyAuswahl(text)) wahl.push_back(AlsWahl(m));
    return wahl;
}

std::vector<modell::KiModellwahl> KiWerkzeuge::ClaudeAuswahl(const std::optional<std::string>& text) {
    std::vector<modell::KiModellwahl> wahl;
    for (const auto& m : ki::KiModelle::ClaudeAuswahl(text)) wahl.push_back(AlsWahl(m));
    return wahl;
}

// Asking for models and levels starts further processes, so the answer is kept per program. It is
// reused while the version is the same, it is younger than WahlDauer and it carries no hint. An
// update from one version to the next thus forces a new query, and so does an earlier failure.
KiWerkzeuge::Wahl KiWerkzeuge::WahlAsync(const ki::KiProgramm& programm, const std::string& pfad,
                                         const std::vector<std::string>& vorweg,
                                         const std::optional<std::string>& fassung, std::stop_token stop) {
    const auto jetzt = optionen_.Uhr();
    {
        // The lock covers just the lookup and not the slow queries. Two simultaneous calls may
        // therefore both ask, and the later result stays.
        std::lock_guard sperre(wahlMutex_);
        auto eintrag = wahlen_.find(programm.Name);
        if (eintrag != wahlen_.end() && !eintrag->second.Hinweis && eintrag->second.Fassung == fassung &&
            jetzt - eintrag->second.Gelesen < optionen_.WahlDauer)
            return eintrag->second;
    }
    Wahl wahl{.Fassung = fassung, .Gelesen = jetzt, .Auswahl = modell::ListeVon(std::vector<modell::KiModellwahl>{})};
    const auto& name = programm.Name;
    // The models come from their own command and the levels from the help text. If the model
    // command fails, the selection stays empty and the hint makes the offer unusable, though
    // levels that were found are kept.
    if (name == "agy") {
        auto modelle = Laufe(pfad, vorweg, {"models"}, optionen_.ProbeNochmal, stop);
        auto hilfe = Laufe(pfad, vorweg, {"--help"}, optionen_.Probe, stop);
        if (modelle.Code == 0) wahl.Auswahl = modell::ListeVon(AgyAuswahl(modelle.Ausgabe));
        if (auto stufen = ki::KiModelle::HilfeStufen(hilfe.Ausgabe + "\n" + hilfe.Fehler))
            wahl.Stufen = modell::ListeVon(std::move(*stufen));
        if (modelle.Code != 0)
            wahl.Hinweis = "agy models endete mit " + std::to_string(modelle.Code) + " (angemeldet?).";
    } else if (name == "claude") {
        auto hilfe = Laufe(pfad, vorweg, {"--help"}, optionen_.Probe, stop);
        auto text = hilfe.Ausgabe + "\n" + hilfe.Fehler;
        wahl.Auswahl = modell::ListeVon(ClaudeAuswahl(text));
        auto stufen = ki::KiModelle::HilfeStufen(text);
        // If the help text names no levels, the built-in list steps in, so this program is offered
        // with levels either way.
        wahl.Stufen = modell::ListeVon(stufen ? std::move(*stufen) : ki::KiModelle::Stufen());
    } else if (name == "codex") {
        wahl.Stufen = modell::ListeVon(ki::KiModelle::KurzeStufen());
    }
    std::lock_guard sperre(wahlMutex_);
    wahlen_[name] = wahl;
    return wahl;
}

// Every failure handled here ends as "no list": no connection, an error status, broken JSON, even
// an abort. Whoever needs to tell a stop apart must check the token afterwards.
std::optional<std::vector<std::string>> KiWerkzeuge::LokaleModelleAsync(std::string_view server,
                                                                        std::string_view adresse,
                                                                        std::stop_token stop) {
    try {
        const plattform::Http* client = nullptr;
        std::unique_ptr<plattform::Http> eigener;
        // A known list address reuses its client. For another address one is built for this call,
        // and `eigener` keeps it alive until the answer is read.
        for (const auto& lokal : lokale_)
            if (lokal.Liste == adresse) client = lokal.Client.get();
        if (!client) {
            auto http = optionen_.Http;
            http.Zeitlimit = optionen_.Lokal;
            eigener = std::make_unique<plattform::Http>(Ursprung(std::string(adresse)), http);
            client = eigener.get();
        }
        auto antwort = client->Hole(adresse, stop);
        if (!antwort.Erfolg()) return std::nullopt;
        return Modellliste(server, antwort.Inhalt);
    } catch (const plattform::HttpFehler&) {
    } catch (const plattform::AbbruchFehler&) {
    } catch (const plattform::JsonFehler&) {
    } catch (const UngueltigeOperation&) {
    } catch (const plattform::ArgumentFehler&) {
    }
    return std::nullopt;
}

// Reads {"models":[{"name":…}]} for ollama and {"data":[{"id":…}]} for other servers. Entries of
// the wrong shape and invalid identifiers are skipped: {"data":[{"id":"a"},{"id":7},5]} gives "a"
// alone if that name is valid. A wrong outer shape gives an empty list, while text that is no JSON
// throws and is caught in LokaleModelleAsync.
std::vector<std::string> KiWerkzeuge::Modellliste(std::string_view server, std::string_view json) {
    auto dokument = plattform::Json::Lies(json);
    const bool ollama = server == "ollama";
    std::vector<std::string> modelle;
    if (!dokument.is_object()) return modelle;
    auto liste = dokument.find(ollama ? "models" : "data");
    if (liste == dokument.end() || !liste->is_array()) return modelle;
    for (const auto& eintrag : *liste) {
        if (!eintrag.is_object()) continue;
        auto feld = eintrag.find(ollama ? "name" : "id");
        if (feld == eintrag.end() || !feld->is_string()) continue;
        auto kennung = feld->get<std::string>();
        if (modell::KiAuftraege::GueltigesModell(kennung)) modelle.push_back(std::move(kennung));
    }
    return modelle;
}

// The time limit for a program run. A kind not named here, a plain question included, gets the
// limit for work.
std::chrono::milliseconds KiWerkzeuge::Limit(std::string_view art) const {
    if (art == "review") return optionen_.Review;
    if (art == "zweigreview") return optionen_.Zweigreview;
    if (art == "security") return optionen_.Security;
    return optionen_.Arbeit;
}

// For callers that want the answer in memory: runs with a temporary answer file and then reads it
// whole. Antwort is filled just here; AusfuehrenInDateiAsync leaves the text in the file.
KiErgebnis KiWerkzeuge::AusfuehrenAsync(std::string_view werkzeug, const std::optional<modell::KiEingabe>& eingabe,
                                        const fs::path& ordner, std::stop_token stop) {
    Wegwerfdatei antwortdatei{plattform::Privattemp::Wurzel() / ("steuerhof-ki-" + ZufallHex() + ".antwort")};
    auto ergebnis = AusfuehrenInDateiAsync(werkzeug, eingabe, ordner, antwortdatei.Pfad, std::move(stop));
    ergebnis.Antwort = plattform::Datei::LiesText(antwortdatei.Pfad);
    return ergebnis;
}

// Leaves the answer in `antwortdatei` and returns description and usage. An unusable tool, a
// missing program or a non-zero exit code throws; in the last case the file may already hold the
// program's output.
KiErgebnis KiWerkzeuge::AusfuehrenInDateiAsync(std::string_view werkzeug,
                                               const std::optional<modell::KiEingabe>& vorgabe, const fs::path& ordner,
                                               const fs::path& antwortdatei, std::stop_token stop) {
    if (!vorgabe) throw plattform::ArgumentFehler("Die Eingabe fehlt (eingabe).");
    const auto& eingabe = *vorgabe;
    const std::string name(werkzeug);

    auto angebot = Suche(name);
    if (!angebot || angebot->Hinweis) {
        // Remembering the list before waiting shows afterwards whether another thread probed in
        // the meantime. If the pointer is still the same, this thread probes; otherwise the fresh
        // list is used. Holding `gesehen` keeps the old list alive, so a new one cannot get the
        // same address.
        auto gesehen = Angebote();
        // Waits in steps of 50 ms, so a stop is noticed while another detection is still running.
        while (!erkennung_.try_lock_for(std::chrono::milliseconds(50)))
            if (stop.stop_requested()) throw plattform::AbbruchFehler();
        // The mutex is already held by the loop above; the guard just takes over releasing it,
        // also when the detection throws.
        std::lock_guard sperre(erkennung_, std::adopt_lock);
        if (Angebote() == gesehen) ErkennenAsync(stop);
        // If the tool is gone from the new list, the old entry stays and its hint becomes the
        // error message below.
        if (auto neu = Suche(name)) angebot = std::move(neu);
    }
    if (!angebot)
        throw UngueltigeOperation("KI " + name + " ist auf " + einstellungen_.RechnerName() + " nicht eingerichtet.");
    if (angebot->Hinweis) throw UngueltigeOperation(angebot->Anzeige + ": " + *angebot->Hinweis);
    // Measured in UTF-16 units, like the answer lengths, for estimating usage when the tool
    // reports none.
    const auto eingabeLaenge = plattform::Text::Laenge(Text(eingabe));

    // A local model needs no process: the answer comes back as text, is written to the file and
    // its usage is estimated from the two lengths.
    if (angebot->Art == "lokal") {
        auto [antwort, beschreibung] = LokalAsync(name, *angebot, eingabe, stop);
        plattform::Datei::Ersetze(antwortdatei, antwort);
        return {.Beschreibung = std::move(beschreibung),
                .Nutzung = ki::KiAbo::SchaetzungNachLaenge(eingabeLaenge, plattform::Text::Laenge(antwort))};
    }

    std::optional<ki::KiAufruf> aufruf;
    {
        std::lock_guard sperre(aufrufMutex_);
        auto eintrag = aufrufe_.find(name);
        if (eintrag != aufrufe_.end()) aufruf = eintrag->second;
    }
    // Without a call remembered from a detection, the program is searched for now.
    if (!aufruf) {
        auto programme = Programme();
        auto programm = std::find_if(programme.begin(), programme.end(),
                                     [&](const ki::KiProgramm& p) { return p.Name == name; });
        if (programm != programme.end()) aufruf = finder_(*programm);
        if (!aufruf || !aufruf->Programm) throw UngueltigeOperation(name + " ist nicht installiert.");
    }

    // One random identifier for both files, which differ in their endings; parallel runs thus do
    // not share files.
    const auto kennung = ZufallHex();
    Wegwerfdatei letzteNachricht{plattform::Privattemp::Wurzel() / ("steuerhof-ki-" + kennung + ".txt")};
    Wegwerfdatei ausgabedatei{plattform::Privattemp::Wurzel() / ("steuerhof-ki-" + kennung + ".ausgabe")};
    ki::KiAbo::Vorbereiten(name, ImWorktree(eingabe), optionen_.Agentenordner);
    auto argumente = aufruf->Vorweg;
    auto eigene = Argumente(name, eingabe, letzteNachricht.Pfad.string());
    argumente.insert(argumente.end(), eigene.begin(), eigene.end());

    // What the agent prints goes to a file and from there, cleaned and trimmed, into the answer
    // file: an answer of any size is never held whole.
    auto lauf = starter_->LaufeInDateiAsync(*aufruf->Programm, argumente, ordner, Limit(eingabe.Art),
                                            ausgabedatei.Pfad, stop);
    // Transferred before the exit code is checked, because the error message below may be taken
    // from the end of the answer file.
    auto ausgabe = ki::KiAusgabe::Uebertrage(ausgabedatei.Pfad, antwortdatei);
    if (lauf.Code != 0) {
        // The error stream explains a failure best; if it is empty, the end of the normal output
        // is used. The text is limited to 1500, counted from the end, where the cause usually
        // stands.
        auto text = lauf.Fehler.empty() ? ki::KiAusgabe::Ende(antwortdatei, 1500)
                                        : Schluss(plattform::Text::Getrimmt(lauf.Fehler), 1500);
        throw UngueltigeOperation(angebot->Anzeige + " endete mit " + std::to_string(lauf.Code) + ": " + text);
    }
    std::error_code fehler;
    // Codex writes its last message to a file of its own, which replaces the printed output as the
    // answer. If that file is missing, the run goes on with the general path below.
    if (name == "codex" && fs::is_regular_file(letzteNachricht.Pfad, fehler)) {
        auto nachricht = ki::KiAusgabe::Uebertrage(letzteNachricht.Pfad, antwortdatei, ki::KiAusgabe::Art::Roh);
        return {.Beschreibung = angebot->Anzeige + ", Tokens geschätzt",
                .Nutzung = ki::KiAbo::SchaetzungNachLaenge(eingabeLaenge, nachricht.Laenge)};
    }
    // The result line is read in pieces too: its answer goes from the line into a file of its own.
    std::optional<ki::KiErgebniszeile> zeile;
    // Lies beside the answer file, so the rename below stays within one folder and need not copy.
    Wegwerfdatei antwortAusZeile{antwortdatei.string() + ".ergebnis"};
    if (ausgabe.Ergebniszeile && ki::KiAbo::MitJson(name))
        zeile = ki::KiErgebniszeile::Lies(antwortdatei, *ausgabe.Ergebniszeile, ki::KiAbo::Antwortfeld(name),
                                          antwortAusZeile.Pfad);
    // Just the document is moved out; the answer length in `zeile` stays readable for the decision
    // below.
    const auto dokument = zeile ? std::optional<plattform::JsonWert>(std::move(zeile->Dokument)) : std::nullopt;
    KiErgebnis ergebnis{.Beschreibung = angebot->Anzeige};
    auto antwortLaenge = ausgabe.Laenge;
    if (auto gelesen = ki::KiAbo::AusDokument(name, dokument, angebot->Anzeige)) {
        // With length 0 no answer text went into the separate file, so the one from the document
        // is written. Otherwise the separate file replaces the raw output by a rename, without
        // loading the answer.
        if (zeile->AntwortLaenge == 0) {
            plattform::Datei::Ersetze(antwortdatei, gelesen->Antwort);
            antwortLaenge = plattform::Text::Laenge(gelesen->Antwort);
        } else {
            std::error_code umlegen;
            fs::rename(antwortAusZeile.Pfad, antwortdatei, umlegen);
            if (umlegen)
                throw plattform::EinAusgabeFehler("Die Antwort lässt sich nicht nach " + antwortdatei.string() +
                                                  " legen.");
            antwortLaenge = zeile->AntwortLaenge;
        }
        ergebnis.Beschreibung = std::move(gelesen->Angaben);
    }
    // Usage reported by the tool has priority. Without it, an estimate from prompt and answer
    // length is used and the description says so; a token count is set just in the reported case.
    if (auto nutzung = ki::KiAbo::NutzungAus(name, dokument)) {
        ergebnis.Nutzung = *nutzung;
        auto tokens = ki::KiAbo::TokensAus(name, dokument);
        if (tokens.Gefunden) ergebnis.Tokens = tokens.Anzahl;
    } else {
        ergebnis.Beschreibung += ", Tokens geschätzt";
        ergebnis.Nutzung = ki::KiAbo::SchaetzungNachLaenge(eingabeLaenge, antwortLaenge);
    }
    return ergebnis;
}

// Returns answer and description. Local models get no folder to work in, so input meant for a
// worktree is refused. The model is the requested one, else the first offered, and without either
// the call fails.
std::pair<std::string, std::string> KiWerkzeuge::LokalAsync(std::string_view werkzeug,
                                                            const modell::KiAngebot& angebot,
                                                            const modell::KiEingabe& eingabe, std::stop_token stop) {
    if (ImWorktree(eingabe)) throw UngueltigeOperation(angebot.Anzeige + " beantwortet nur Fragen (art frage).");
    std::optional<std::string> modell = eingabe.Modell;
    if (!modell && angebot.Modelle && !angebot.Modelle->empty()) modell = angebot.Modelle->front();
    if (!modell) throw UngueltigeOperation(angebot.Anzeige + ": kein Modell.");

    const std::string name(werkzeug);
    std::optional<kunde::Anschluss> eintrag;
    auto zaehlt = [&](const Lokaler& l) { return l.Name == name; };
    std::shared_ptr<Anschluesse> anschluesse = anschluesse_;
    // Without shared connections a set is created for this one call.
    if (!anschluesse) anschluesse = std::make_shared<Anschluesse>(einstellungen_, optionen_.Http);
    // The built-in servers need no stored connection: their entry is put together from the address
    // and the chosen model. Other names must be configured, and one that was removed since the
    // detection ends in an error.
    if (std::any_of(lokale_.begin(), lokale_.end(), zaehlt)) {
        eintrag = kunde::Anschluss{.Art = "openai", .Adresse = LokaleAdresse(name), .Modell = modell};
    } else {
        eintrag = anschluesse->Fuer(name);
        if (!eintrag) throw UngueltigeOperation("Anschluss " + name + " fehlt.");
    }
    // Overwrites the model stored with a configured connection, so the question goes to the one
    // named in the description.
    eintrag->Modell = modell;
    auto antwort = anschluesse->FrageAsync(eintrag, Text(eingabe), std::move(stop));
    return {std::move(antwort), angebot.Anzeige + ", Modell " + *modell};
}

}  // namespace orvane::helfer
