// The ticket-pool, error-report, quota and distributor tools of the roadmap class. The service
// reasons about seats, quotas and limits; these tools build the requests and show its texts.

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "kunde/DienstKunde.h"
#include "kunde/Dienstfehler.h"
#include "kunde/JsonWege.h"
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "mcp/werkzeuge/WunschWerkzeuge.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/arbeit/TicketEingang.h"
#include "modell/arbeit/ZerlegAnfrage.h"
#include "modell/austausch/MeldungAntwortEingang.h"
#include "modell/austausch/MeldungFuerKi.h"
#include "modell/mcp/Auftraege.h"
#include "modell/ressourcen/KontingentAuskunft.h"
#include "modell/ressourcen/KontingentStand.h"
#include "modell/ressourcen/Kontingente.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "plattform/Zeit.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;
namespace fs = std::filesystem;

namespace {

// Encodes a value for the query part of a path; the id inside a path itself goes through
// DienstKunde::Segment instead.
std::string D(std::string_view wert) { return kunde::DienstKunde::Daten(wert); }

// Turns a failed answer into an HttpFehler that carries the service's text and the status.
// KennzahlenAsync and RegelnAsync go on to read the body after the call, which [[noreturn]] makes
// plain to the compiler.
[[noreturn]] void Abgelehnt(const plattform::HttpAntwort& antwort) {
    throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
}

// A text of the report on one line, so that the listing keeps its line count and its warning.
std::string Einzeilig(std::string_view text) {
    std::string aus(text);
    // Replaces byte by byte, so the length stays the same and "\r\n" becomes two spaces. UTF-8
    // text is not harmed, because bytes of a multi-byte character are never equal to a line break.
    for (auto& c : aus)
        if (c == '\n' || c == '\r') c = ' ';
    return aus;
}

}  // namespace

// ---- Tickets ----

std::string RoadmapWerkzeuge::TicketNeuAsync(const JsonWert& a, std::stop_token stop) const {
    // Creates a ticket in one request and sets its urgency in a second one if needed. A refusal by
    // the service comes back as the tool's answer, not as an exception.
    const auto projekt = Projekt(stop);
    // Texts the service expects go out as empty strings when absent, while Aufwand, Fertig, Bezug
    // and Kennung stay unset, so the service can tell a missing value from an empty one. Vorrang
    // stays false here; the urgency follows below.
    const modell::TicketEingang eingang{.Projekt = projekt,
                                        .Bereich = T(a, "bereich").value_or(""),
                                        .Etappe = T(a, "etappe").value_or(""),
                                        .Titel = T(a, "titel").value_or(""),
                                        .Art = T(a, "art").value_or(""),
                                        .Aufwand = T(a, "aufwand"),
                                        .Beschreibung = T(a, "beschreibung").value_or(""),
                                        .Dateien = modell::AufgabenZusatz::BrauchtAus(T(a, "dateien")),
                                        .Braucht = modell::AufgabenZusatz::BrauchtAus(T(a, "braucht")),
                                        .Fertig = T(a, "fertig"),
                                        .Bezug = T(a, "bezug"),
                                        .Vorrang = false,
                                        .Kennung = T(a, "kennung")};
    const auto antwort = PosteDatensatz("api/tickets", modell::ModellJson::Schreibe(eingang), stop);
    if (!antwort.Erfolg()) return Antworttext(antwort.Inhalt);
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    // The id is taken from the answer, not from the argument, because the argument may be empty
    // and the service then assigns one. Without a usable id neither the confirmation nor the
    // urgency request could name the ticket.
    if (!wert.is_object() || !wert.contains("kennung") || !wert["kennung"].is_string())
        throw plattform::UngueltigeDaten("Die Antwort des Steuerhof-Dienstes nennt keine Ticket-Kennung.");
    const auto kennung = wert["kennung"].get<std::string>();
    const auto dringlichkeit = T(a, "dringlichkeit");
    const auto stufe = dringlichkeit ? modell::Dringlichkeiten::Aus(*dringlichkeit) : std::nullopt;
    // An empty stufe or Normal needs no second request, so the answer ends here.
    if (!stufe || *stufe == modell::Dringlichkeitsstufe::Normal) return "Ticket " + kennung + " angelegt.";
    // This has to come after the creation: the request names the ticket by the id the service has
    // just returned. Its text is appended to the confirmation.
    return "Ticket " + kennung + " angelegt. " +
           WunschWerkzeuge::SetzenAsync(Kunde().Aufrufclient(), projekt, kennung, *dringlichkeit, "ticket_neu", stop);
}

// Asks the service to split a stage into tickets. Both names are trimmed, and a missing one is
// sent as an empty string.
std::string RoadmapWerkzeuge::ZerlegenAsync(const Text_t& bereich, const Text_t& etappe, bool direkt,
                                            std::stop_token stop) const {
    const modell::ZerlegAnfrage anfrage{.Projekt = Projekt(stop),
                                        .Bereich = std::string(Text::Getrimmt(bereich.value_or(""))),
                                        .Etappe = std::string(Text::Getrimmt(etappe.value_or(""))),
                                        .Direkt = direkt};
    const auto antwort = PosteDatensatz("api/zerlegen", modell::ModellJson::Schreibe(anfrage), stop);
    const auto text = std::string(Text::Getrimmt(antwort.Inhalt));
    // A successful answer may be a JSON string or plain text. The leading quote decides whether
    // parsing is tried at all; a failure, or text that does not parse, goes through Antworttext.
    if (antwort.Erfolg() && text.starts_with('"')) {
        try {
            const auto wert = plattform::Json::Lies(text);
            if (wert.is_null()) return {};
            if (wert.is_string()) return wert.get<std::string>();
        } catch (const plattform::JsonFehler&) {
            // Not a JSON string after all: shown as text below.
        }
    }
    return Antworttext(text);
}

// Returns the ticket's text as the service wrote it, without parsing, since the endpoint delivers
// finished text.
std::string RoadmapWerkzeuge::TicketStandAsync(const Text_t& aufgabeArg, std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    const auto aufgabe = aufgabeArg.value_or("");
    const auto antwort =
        Kunde().Aufrufclient().Hole("api/tickets/text?projekt=" + D(projekt) + "&kennung=" + D(aufgabe), stop);
    if (antwort.Erfolg()) return antwort.Inhalt;
    return aufgabe + " ist kein Ticket.";
}

// ---- Error reports ----

std::string RoadmapWerkzeuge::Dateiname(std::string_view name) {
    // Makes a single plain file name out of a name that may hold folders or special characters.
    // For example "..\x\Bericht März.txt" is cut to "Bericht März.txt" and ends as
    // "Bericht_M_rz.txt". Backslashes become slashes first, so that both kinds of separator are
    // cut on every platform.
    std::string pfad(name);
    for (auto& c : pfad)
        if (c == '\\') c = '/';
    // Keeps what follows the last slash. A name that ends in a slash leaves nothing and becomes
    // "anhang" at the end.
    const auto schnitt = pfad.rfind('/');
    if (schnitt != std::string::npos) pfad.erase(0, schnitt + 1);
    std::string aus;
    std::size_t pos = 0;
    while (pos < pfad.size()) {
        const auto anfang = pos;
        Text::NaechstesZeichen(pfad, pos);
        const unsigned char c = static_cast<unsigned char>(pfad[anfang]);
        // Only characters of one byte can be kept; a longer one such as "ä" turns into one
        // underscore, not one per byte. The unsigned char matters because std::isalnum is
        // undefined for negative values.
        const bool erlaubt = pos == anfang + 1 && (std::isalnum(c) || c == '-' || c == '.' || c == '_');
        aus.push_back(erlaubt ? static_cast<char>(c) : '_');
        // Guarantees progress: if the decoder did not move, the loop steps on by one byte instead
        // of running forever.
        if (pos <= anfang) pos = anfang + 1;
    }
    // Leading dots go, so neither ".." nor a hidden file can result: ".profil" becomes "profil",
    // and "..." becomes empty and then "anhang".
    const auto erstes = aus.find_first_not_of('.');
    aus = erstes == std::string::npos ? std::string() : aus.substr(erstes);
    return aus.empty() ? "anhang" : aus;
}

// Loads the attachments of a report into a folder and lists the paths. The steps are: read the
// report, choose the numbers, prepare the folder, download one by one, then build a listing that
// ends with the warning.
std::string RoadmapWerkzeuge::MeldungAnhangAsync(const Text_t& aufgabeArg, const Text_t& nummer, const Text_t& ziel,
                                                 std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    const auto kennung = std::string(Text::Getrimmt(aufgabeArg.value_or("")));
    const auto basis = "api/meldungen/aufgabe/" + kunde::DienstKunde::Segment(kennung);
    const auto antwort = Kunde().Aufrufclient().Hole(basis + "?projekt=" + D(projekt), stop);
    // Must come before the general failure check, which would otherwise answer a 404 with the bare
    // status.
    if (antwort.Status == 404)
        return "Zu " + kennung + " gibt es keine freigegebene Meldung (oder der Steuerhof-Dienst ist älter).";
    if (!antwort.Erfolg()) return "Nicht geladen (" + std::to_string(antwort.Status) + ").";
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    // A JSON null counts as no report and leads to the same answer as a report without
    // attachments.
    const auto meldung =
        wert.is_null() ? std::nullopt : std::optional(modell::ModellJson::LiesWert<modell::MeldungFuerKi>(wert));
    if (!meldung || !meldung->Anhaenge || meldung->Anhaenge->empty())
        return "Die Meldung zu " + kennung + " hat keine Anhänge.";
    const auto& anhaenge = *meldung->Anhaenge;

    std::vector<std::size_t> nummern;
    if (!Text::IstNullOderLeer(nummer)) {
        // The list is known not to be empty here, so size minus one cannot wrap around. With three
        // attachments 0 to 2 are accepted; the number is an index into the list and is sent to the
        // service unchanged.
        const auto n = GanzzahlIn(*nummer, 0, static_cast<std::int64_t>(anhaenge.size()) - 1);
        if (!n) return "nummer: 0 bis " + std::to_string(anhaenge.size() - 1) + ".";
        nummern.push_back(static_cast<std::size_t>(*n));
    } else {
        for (std::size_t i = 0; i < anhaenge.size(); ++i) nummern.push_back(i);
    }

    fs::path ordner;
    if (Text::IstNullOderLeer(ziel)) {
        // Below this user's own folder, so that nobody else can plant a link on the way.
        ordner = EigenerTempordner() / "orvane-meldungen" / Dateiname(kennung);
        // The parent comes first because create_directory makes one level only. Each level is
        // tested for a link before it is created or used. A folder that already exists is no
        // error, so repeated calls for the same report work.
        for (const auto& stufe : {ordner.parent_path(), ordner}) {
            std::error_code fehler;
            if (fs::is_symlink(stufe, fehler))
                throw plattform::EinAusgabeFehler("Der Ordner " + stufe.string() + " ist eine Verknüpfung.");
            fs::create_directory(stufe, fehler);
            if (fehler) throw plattform::EinAusgabeFehler("Der Ordner " + stufe.string() + " ließ sich nicht anlegen.");
        }
    } else {
        // A relative target is resolved against the process's current folder, so the answer can
        // name full paths. Missing levels are created, and a failure throws.
        ordner = fs::absolute(std::string(Text::Getrimmt(*ziel)));
        fs::create_directories(ordner);
    }

    std::vector<std::string> zeilen;
    for (const auto n : nummern) {
        const auto& anhang = anhaenge[n];
        const auto datei = ordner / Dateiname(anhang.Name);
        // A partial file left by an earlier run may belong to another attachment of this name.
        std::error_code fehler;
        // The error code is ignored on purpose: usually there is no such file, and that must not
        // stop the download.
        fs::remove(fs::path(datei.string() + ".teil"), fehler);
        // A failed download yields a line with its status and the loop goes on, so one bad
        // attachment does not cost the others.
        const auto geladen = Kunde().Aufrufclient().LadeHerunter(
            basis + "/anhang?projekt=" + D(projekt) + "&nummer=" + std::to_string(n), datei, {}, stop);
        if (geladen.Erfolg()) {
            zeilen.push_back("- " + datei.string() + " (" + std::to_string(anhang.Bytes) + " Bytes)");
        } else {
            // The raw name is shown here, so it needs Einzeilig; the path in the success line has
            // already been through Dateiname.
            zeilen.push_back("- " + Einzeilig(anhang.Name) + ": nicht geladen (" + std::to_string(geladen.Status) + ")");
        }
    }
    // The warning always ends the answer: attachment lines give way to it.
    if (zeilen.size() > Anhangzeilen) {
        // Counted before the resize, and one line is reserved for the summary. With a limit of 10
        // and 12 lines, 12 - 9 = 3 are reported as further, and nine lines plus the summary
        // remain.
        const auto weitere = zeilen.size() - (Anhangzeilen - 1);
        zeilen.resize(Anhangzeilen - 1);
        zeilen.push_back("- … und " + std::to_string(weitere) + " weitere Anhänge in " + ordner.string());
    }
    // Product, version and machine come from the report as well, so they are flattened like the
    // names; a line break in them could otherwise imitate lines of the answer.
    std::string aus = "Meldung Nr. " + std::to_string(meldung->Nr) + " (" + Einzeilig(meldung->Produkt) + " " +
                      Einzeilig(meldung->Fassung) + ", Rechner " + Einzeilig(meldung->Rechner) + ") – Anhänge in " +
                      ordner.string() + ":\n";
    for (const auto& z : zeilen) aus += z + "\n";
    return aus + std::string(Warnung);
}

std::string RoadmapWerkzeuge::MeldungAntwortenAsync(const Text_t& aufgabe, const Text_t& text,
                                                    std::stop_token stop) const {
    // Project and session come from one call; the session goes along with the machine name to
    // identify the sender of the reply.
    const auto [projekt, sitzung] = OrtAsync(stop);
    const auto eingang = modell::MeldungAntwortEingang::Fuer(projekt, aufgabe.value_or(""), text.value_or(""),
                                                            sitzung, Ort().Rechner);
    const auto antwort = PosteDatensatz("api/meldungen/antwort", modell::ModellJson::Schreibe(eingang), stop);
    const auto inhalt = Antworttext(antwort.Inhalt);
    // A 404 gets its own text before the general failure branch, so the body is not shown for it.
    if (antwort.Status == 404) return "meldung_antworten: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).";
    if (!antwort.Erfolg()) return "Nicht gesendet: " + inhalt;
    return inhalt;
}

// ---- Quotas, key figures, distributor ----

std::string RoadmapWerkzeuge::KontingentAsync(std::stop_token stop) const {
    const auto wert = HoleJsonAsync("api/kontingente", stop);
    // A JSON null is read as an empty list, so it gives the same answer as having no entries.
    const auto liste =
        wert.is_null() ? std::vector<modell::KontingentStand>{}
                       : modell::ModellJson::LiesWert<std::vector<modell::KontingentStand>>(wert);
    if (liste.empty()) return "Keine KI mit Kontingent bekannt.";
    std::string aus;
    for (std::size_t i = 0; i < liste.size(); ++i) aus += (i ? "\n" : "") + modell::Kontingente::Text(liste[i]);
    return aus;
}

// Reports a weekly percentage and a reset time. Both arguments are parsed before anything is sent,
// and an unreadable or missing one throws an ArgumentFehler that names it.
std::string RoadmapWerkzeuge::KontingentMeldenAsync(const Text_t& kiArg, const Text_t& prozentArg,
                                                    const Text_t& ruecksetzungArg, std::stop_token stop) const {
    std::optional<double> prozent;
    if (prozentArg) {
        // Accepts common spellings: " +33,5 % " becomes "+33.5" after the comma, the trailing
        // signs and the blanks are handled, and is read as 33.5 once the plus is gone.
        std::string p = *prozentArg;
        for (auto& c : p)
            if (c == ',') c = '.';
        while (!p.empty() && (p.back() == '%' || p.back() == ' ' || p.back() == '\t')) p.pop_back();
        auto kern = Text::Getrimmt(p);
        // The plus is dropped only when no minus follows, so "+-5" is not quietly read as -5. kern
        // is a view into p, so p must stay unchanged from here on.
        if (kern.size() > 1 && kern.front() == '+' && kern[1] != '-') kern.remove_prefix(1);
        prozent = Text::LiesKommazahl(kern);
        // Infinity and NaN would pass as numbers, so they are treated like unreadable input.
        if (prozent && !std::isfinite(*prozent)) prozent.reset();
    }
    if (!prozent) throw plattform::ArgumentFehler("prozent_woche: eine Zahl zwischen 0 und 100");
    std::optional<plattform::DatumZeit> ruecksetzung;
    if (ruecksetzungArg) {
        const auto text = std::string(Text::Getrimmt(*ruecksetzungArg));
        // Without an offset the time counts as UTC.
        ruecksetzung = plattform::DatumZeit::VersucheIso(text + "Z");
        // The second attempt is for texts that bring their own offset or Z, which the appended Z
        // spoils in the first.
        if (!ruecksetzung) ruecksetzung = plattform::DatumZeit::VersucheIso(text);
    }
    if (!ruecksetzung)
        throw plattform::ArgumentFehler("ruecksetzung: ein Zeitpunkt nach ISO 8601, z. B. 2026-11-17T21:00+01:00");
    const auto ki = std::string(Text::Getrimmt(kiArg.value_or("")));
    const modell::KontingentAuskunft auskunft{.Ki = ki,
                                              .ProzentWoche = *prozent,
                                              .Ruecksetzung = *ruecksetzung,
                                              .Zeit = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now())};
    const auto antwort = PosteDatensatz("api/kontingente/auskunft", modell::ModellJson::Schreibe(auskunft), stop);
    if (!antwort.Erfolg()) return Antworttext(antwort.Inhalt);
    // "0.#": at most one decimal, rounded half away from zero.
    const double gerundet = std::round(*prozent * 10) / 10;
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.1f", gerundet);
    std::string zahl = puffer;
    // Whole numbers lose their decimal, so "33.0" is shown as "33".
    if (zahl.ends_with(".0")) zahl.resize(zahl.size() - 2);
    // A tiny negative value such as -0.04 rounds to negative zero and would be printed as "-0".
    if (zahl == "-0") zahl = "0";
    return "Eingetragen: " + ki + " Woche " + zahl + " %.";
}

std::string RoadmapWerkzeuge::KennzahlenAsync(const Text_t& tage, std::stop_token stop) const {
    std::string pfad = "api/analyst/kennzahlen";
    if (tage) {
        // A value that is no whole number in range is left out of the request, so the service's
        // default window applies.
        if (const auto n = GanzzahlIn(*tage, INT32_MIN, INT32_MAX)) pfad += "?tage=" + std::to_string(*n);
    }
    const auto antwort = Kunde().Aufrufclient().Hole(pfad, stop);
    if (!antwort.Erfolg()) Abgelehnt(antwort);
    return antwort.Inhalt;
}

std::string RoadmapWerkzeuge::RegelnAsync(std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole("api/analyst/regeln", stop);
    // Throws on failure as KennzahlenAsync does, whereas DiagnoseAsync below puts the status into
    // its answer.
    if (!antwort.Erfolg()) Abgelehnt(antwort);
    return antwort.Inhalt;
}

std::string RoadmapWerkzeuge::DiagnoseAsync(const std::string& pfad, std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(pfad, stop);
    if (antwort.Erfolg()) return antwort.Inhalt;
    // Only a 404 without a body gets this explanation. If the service sent a text with the 404,
    // that text is more precise and is shown by the last line.
    if (antwort.Status == 404 && antwort.Inhalt.empty())
        return "Nicht gefunden: kein Leserecht am Projekt, oder der Steuerhof-Dienst ist älter als SW.62 (dann die "
               "Tafel: Verwaltung → Verteiler).";
    return "Fehler " + std::to_string(antwort.Status) + ": " + Antworttext(antwort.Inhalt);
}

std::string RoadmapWerkzeuge::WarumNichtAsync(const Text_t& aufgabe, std::stop_token stop) const {
    const auto projekt = Projekt(stop);
    return DiagnoseAsync("api/verteiler/warum?projekt=" + D(projekt) + "&kennung=" +
                             D(Text::Getrimmt(aufgabe.value_or(""))),
                         stop);
}

// Posts a change or a withdrawal to the given path. Callers set one of the two; if both were set,
// the change would win. A 403 is explained here, and other answers are shown through AnalystText
// whatever their status.
std::string RoadmapWerkzeuge::AnalystAsync(const std::string& pfad,
                                           const std::optional<modell::AnalystAenderung>& aenderung,
                                           const std::optional<modell::AnalystRuecknahme>& ruecknahme,
                                           std::stop_token stop) const {
    const auto json = aenderung ? modell::ModellJson::Schreibe(*aenderung)
                                : modell::ModellJson::Schreibe(ruecknahme.value_or(modell::AnalystRuecknahme{}));
    const auto antwort = PosteDatensatz(pfad, json, stop);
    if (antwort.Status == 403) return "Dafür braucht der Schlüssel das Recht steuern.";
    return AnalystText(antwort.Inhalt);
}

std::string RoadmapWerkzeuge::AnalystText(std::string_view inhalt) {
    // The length check comes first because a lone quote is both front and back, and cutting both
    // ends off it would make the length below wrap around.
    if (inhalt.size() < 2 || inhalt.front() != '"' || inhalt.back() != '"') return std::string(inhalt);
    try {
        // Parsing resolves escapes, so "\n" inside the string becomes a real line break.
        const auto wert = plattform::Json::Lies(inhalt);
        if (wert.is_string()) return wert.get<std::string>();
    } catch (const plattform::JsonFehler&) {
        // Quotes around text that is no JSON string: the text between them as it stands.
    }
    // For example "a"b" in quotes is no valid JSON, and a"b is returned.
    return std::string(inhalt.substr(1, inhalt.size() - 2));
}

}  // namespace orvane::mcp
