/*
 * Plays the exchange service in memory. The constructor registers handlers on the DienstAttrappe,
 * and these share their lists with the methods a test calls to prepare entries and read results,
 * with `sperre_` guarding both sides. A secret goes from Angefordert to Wartet when its package
 * arrives, a hand-over from Angefordert to Bereit when its file does; a report then sets the final
 * state and drops the content. The handlers capture `this`, so the object must outlive the last
 * request.
 */
#include "tests/attrappen/Vermittlung.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "modell/ModellJson.h"
#include "modell/austausch/Ablagemeldung.h"
#include "modell/austausch/GeheimnisMeldung.h"
#include "modell/austausch/WeitergabeMeldung.h"
#include "plattform/Json.h"

namespace orvane::attrappen {

using Antwort = DienstAttrappe::Antwort;
using Anfrage = DienstAttrappe::Anfrage;
using modell::ModellJson;

namespace {

// "api/<prefix>/<segment>/<rest>": the segment after the prefix.
std::string Segment(const std::string& pfad, const std::string& vorsatz) {
    // `pfad` must begin with `vorsatz`. "/api/geheimnisse/ab/paket" gives "ab"; without a further
    // slash the whole rest is returned.
    auto rest = pfad.substr(vorsatz.size());
    return rest.substr(0, rest.find('/'));
}

bool Endet(const std::string& text, const std::string& ende) {
    // The length is compared first, since the subtraction would wrap around for a text shorter
    // than `ende`.
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

Antwort Bytes(std::string inhalt) {
    Antwort antwort = Antwort::Text(std::move(inhalt));
    antwort.Inhaltstyp = "application/octet-stream";
    return antwort;
}

// An absent filter matches everything, whereas one that is present but empty matches only an empty
// value.
bool Passt(const std::optional<std::string>& filter, const std::string& wert) { return !filter || *filter == wert; }

}  // namespace

Vermittlung::Vermittlung(DienstAttrappe& dienst) : dienst_(dienst) {
    dienst_.AntworteMit("PUT", "/api/rechnerschluessel/*", [this](const Anfrage& a) {
        auto neu = ModellJson::Lies<modell::RechnerSchluessel>(a.Inhalt);
        std::lock_guard sperre(sperre_);
        // The key is the machine named in the body, not the one in the path. A second PUT for it
        // replaces the entry, so the list keeps its length.
        auto it = std::find_if(schluessel_.begin(), schluessel_.end(),
                               [&](const auto& s) { return s.Rechner == neu.Rechner; });
        if (it == schluessel_.end()) schluessel_.push_back(std::move(neu));
        else *it = std::move(neu);
        return Antwort::Leer(204);
    });
    dienst_.AntworteMit("GET", "/api/rechnerschluessel", [this](const Anfrage&) {
        std::lock_guard sperre(sperre_);
        return Antwort::Json(ModellJson::Schreibe(schluessel_));
    });

    dienst_.AntworteMit("GET", "/api/geheimnisse", [this](const Anfrage& a) {
        const auto an = a.Parameter("an");
        const auto von = a.Parameter("von");
        std::lock_guard sperre(sperre_);
        std::vector<modell::Geheimnis> liste;
        for (const auto& g : geheimnisse_)
            if (Passt(an, g.An) && Passt(von, g.Von)) liste.push_back(g);
        return Antwort::Json(ModellJson::Schreibe(liste));
    });
    dienst_.AntworteMit("*", "/api/geheimnisse/*", [this](const Anfrage& a) {
        const auto id = Segment(a.Pfad, "/api/geheimnisse/");
        std::lock_guard sperre(sperre_);
        // The iterator is used until the answer is built; that holds because the lock is kept and
        // no other thread can add to the vector meanwhile.
        auto it = std::find_if(geheimnisse_.begin(), geheimnisse_.end(), [&](const auto& g) { return g.Id == id; });
        // An unknown id is answered with 404 before the method is looked at; 405 is left for known
        // ids.
        if (it == geheimnisse_.end()) return Antwort::Leer(404);
        if (a.Methode == "PUT" && Endet(a.Pfad, "/paket")) {
            // Only the first upload gets through: it moves the state to Wartet, and a repeat is
            // answered with 409.
            if (it->Zustand != modell::GeheimnisZustand::Angefordert) return Antwort::Text("nicht angefordert", 409);
            pakete_[id] = std::vector<std::uint8_t>(a.Inhalt.begin(), a.Inhalt.end());
            // The size comes from the query, not from the length of the package, and is 0 when the
            // parameter is absent.
            it->Groesse = std::stoll(a.Parameter("groesse").value_or("0"));
            it->Zustand = modell::GeheimnisZustand::Wartet;
            return Antwort::Leer(204);
        }
        if (a.Methode == "GET" && Endet(a.Pfad, "/paket")) {
            const auto p = pakete_.find(id);
            if (p == pakete_.end()) return Antwort::Leer(404);
            return Bytes(std::string(p->second.begin(), p->second.end()));
        }
        if (a.Methode == "POST" && Endet(a.Pfad, "/meldung")) {
            const auto meldung = ModellJson::Lies<modell::GeheimnisMeldung>(a.Inhalt);
            // State, hash and reason are taken over as reported, without a check of the state
            // before.
            it->Zustand = meldung.Zustand;
            it->Sha256 = meldung.Sha256;
            it->Grund = meldung.Grund;
            // The service drops a package once it was fetched or refused.
            pakete_.erase(id);
            return Antwort::Leer(204);
        }
        return Antwort::Leer(405);
    });

    dienst_.AntworteMit("GET", "/api/ablage/weitergaben", [this](const Anfrage& a) {
        const auto von = a.Parameter("von");
        const auto an = a.Parameter("an");
        std::lock_guard sperre(sperre_);
        std::vector<modell::Weitergabe> liste;
        for (const auto& w : weitergaben_)
            if (Passt(von, w.Von) && Passt(an, w.An)) liste.push_back(w);
        return Antwort::Json(ModellJson::Schreibe(liste));
    });
    dienst_.AntworteMit("*", "/api/ablage/weitergaben/*", [this](const Anfrage& a) {
        // The number is parsed before the lock is taken; a segment that does not start with a
        // number makes stoll throw.
        const auto nr = std::stoll(Segment(a.Pfad, "/api/ablage/weitergaben/"));
        std::lock_guard sperre(sperre_);
        auto it = std::find_if(weitergaben_.begin(), weitergaben_.end(), [&](const auto& w) { return w.Nr == nr; });
        if (it == weitergaben_.end()) return Antwort::Leer(404);
        if (a.Methode == "PUT" && Endet(a.Pfad, "/datei")) {
            // Unlike a secret's package, a file is accepted in any state, and a repeated upload
            // replaces the former one.
            dateien_[nr] = a.Inhalt;
            it->Zustand = modell::WeitergabeZustand::Bereit;
            return Antwort::Leer(204);
        }
        if (a.Methode == "GET" && Endet(a.Pfad, "/datei")) {
            // Content set by VerfaelscheDatei takes precedence, even if no file was uploaded, and
            // it survives the report, which erases only `dateien_`.
            const auto falsch = falsch_.find(nr);
            if (falsch != falsch_.end()) return Bytes(falsch->second);
            const auto d = dateien_.find(nr);
            if (d == dateien_.end()) return Antwort::Leer(404);
            return Bytes(d->second);
        }
        if (a.Methode == "POST" && Endet(a.Pfad, "/meldung")) {
            const auto meldung = ModellJson::Lies<modell::WeitergabeMeldung>(a.Inhalt);
            it->Zustand = meldung.Zustand;
            it->Grund = meldung.Grund;
            dateien_.erase(nr);
            return Antwort::Leer(204);
        }
        return Antwort::Leer(405);
    });

    dienst_.AntworteMit("*", "/api/ablage", [this](const Anfrage& a) {
        std::lock_guard sperre(sperre_);
        const auto projekt = a.Parameter("projekt");
        if (a.Methode == "PUT") {
            const auto m = ModellJson::Lies<modell::Ablagemeldung>(a.Inhalt);
            // Project, key, file and machine together identify an entry. Reporting the same file
            // again with a new hash therefore leaves one entry, moved to the end.
            std::erase_if(register_, [&](const auto& e) {
                return e.Projekt == projekt.value_or("") && e.Schluessel == m.Schluessel && e.Datei == m.Datei &&
                       e.Rechner == m.Rechner;
            });
            register_.push_back(modell::Ablageeintrag{.Projekt = projekt.value_or(""),
                                                      .Schluessel = m.Schluessel,
                                                      .Datei = m.Datei,
                                                      .Rechner = m.Rechner,
                                                      .Groesse = m.Groesse,
                                                      .Sha256 = m.Sha256});
            return Antwort::Leer(204);
        }
        const auto schluessel = a.Parameter("schluessel");
        const auto rechner = a.Parameter("rechner");
        if (a.Methode == "GET") {
            std::vector<modell::Ablageeintrag> liste;
            for (const auto& e : register_)
                if (Passt(projekt, e.Projekt) && Passt(schluessel, e.Schluessel) && Passt(rechner, e.Rechner))
                    liste.push_back(e);
            return Antwort::Json(ModellJson::Schreibe(liste));
        }
        if (a.Methode == "DELETE") {
            const auto datei = a.Parameter("datei");
            const auto vorher = register_.size();
            // Absent parameters match everything here too: with only `projekt` given, all entries
            // of that project go, and with none the register is emptied.
            std::erase_if(register_, [&](const auto& e) {
                return Passt(projekt, e.Projekt) && Passt(schluessel, e.Schluessel) && Passt(rechner, e.Rechner) &&
                       Passt(datei, e.Datei);
            });
            // The comparison of sizes tells whether anything matched; deleting the same entry
            // twice gives 204, then 404.
            return Antwort::Leer(register_.size() < vorher ? 204 : 404);
        }
        return Antwort::Leer(405);
    });

    dienst_.AntworteMit("POST", "/api/nachrichten", [this](const Anfrage& a) {
        const auto wert = plattform::Json::Lies(a.Inhalt);
        std::lock_guard sperre(sperre_);
        nachrichten_.push_back({wert.value("projekt", ""), wert.value("von", ""), wert.value("an", ""),
                                wert.value("text", "")});
        // The number in the answer is fixed and does not count the messages.
        return Antwort::Json(R"({"nr":1})");
    });
}

std::string Vermittlung::Anfordern(modell::Geheimnis geheimnis) {
    std::lock_guard sperre(sperre_);
    // 32 hex digits and the terminating zero. The counter is padded, so a value of 1 becomes 31
    // zeros and a 1.
    char id[33];
    std::snprintf(id, sizeof id, "%032x", naechsteId_++);
    geheimnis.Id = id;
    // Id and state given by the caller are overwritten; the other fields are kept.
    geheimnis.Zustand = modell::GeheimnisZustand::Angefordert;
    geheimnisse_.push_back(geheimnis);
    return geheimnis.Id;
}

std::string Vermittlung::Liefern(modell::Geheimnis geheimnis, std::vector<std::uint8_t> paket) {
    // Anfordern takes the lock itself, so it must have returned before the lock below is taken. In
    // between, a request can already see the secret as Angefordert.
    const auto id = Anfordern(std::move(geheimnis));
    std::lock_guard sperre(sperre_);
    pakete_[id] = std::move(paket);
    // Sets the same state as an upload would, but leaves the size as the caller gave it.
    for (auto& g : geheimnisse_)
        if (g.Id == id) g.Zustand = modell::GeheimnisZustand::Wartet;
    return id;
}

std::int64_t Vermittlung::Weitergeben(modell::Weitergabe weitergabe) {
    std::lock_guard sperre(sperre_);
    // The number is assigned here, whatever the caller set. No file exists yet, so a GET of it
    // gives 404 until one is uploaded.
    weitergabe.Nr = naechsteNr_++;
    weitergabe.Zustand = modell::WeitergabeZustand::Angefordert;
    weitergaben_.push_back(weitergabe);
    return weitergabe.Nr;
}

void Vermittlung::SchluesselDazu(modell::RechnerSchluessel schluessel) {
    std::lock_guard sperre(sperre_);
    // Appends without looking for the same machine, unlike the PUT handler, so a second call for
    // it leaves two entries.
    schluessel_.push_back(std::move(schluessel));
}

void Vermittlung::Registriere(modell::Ablageeintrag eintrag) {
    std::lock_guard sperre(sperre_);
    register_.push_back(std::move(eintrag));
}

void Vermittlung::VerfaelscheDatei(std::int64_t nr, std::string inhalt) {
    std::lock_guard sperre(sperre_);
    // Changes only what a download delivers; the hand-over must still exist, or the request ends
    // in 404 before this is consulted.
    falsch_[nr] = std::move(inhalt);
}

// Returns a copy, a snapshot that later requests do not change; ask again to see a new state.
std::optional<modell::Geheimnis> Vermittlung::Geheimnis(const std::string& id) const {
    std::lock_guard sperre(sperre_);
    for (const auto& g : geheimnisse_)
        if (g.Id == id) return g;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Vermittlung::Paket(const std::string& id) const {
    std::lock_guard sperre(sperre_);
    const auto it = pakete_.find(id);
    // Empty both before the upload and after the report, which erases the package.
    if (it == pakete_.end()) return std::nullopt;
    return it->second;
}

std::optional<modell::Weitergabe> Vermittlung::Weitergabe(std::int64_t nr) const {
    std::lock_guard sperre(sperre_);
    for (const auto& w : weitergaben_)
        if (w.Nr == nr) return w;
    return std::nullopt;
}

std::vector<modell::Ablageeintrag> Vermittlung::Register() const {
    std::lock_guard sperre(sperre_);
    // The copy is made while the lock is held, so the caller can go through it while requests are
    // still running.
    return register_;
}

std::vector<Vermittlung::Nachricht> Vermittlung::Nachrichten() const {
    std::lock_guard sperre(sperre_);
    return nachrichten_;
}

}  // namespace orvane::attrappen
