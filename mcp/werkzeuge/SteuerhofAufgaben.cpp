// Situation, next task, taking a task and the task lookups of the coordination tools.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "kunde/JsonWege.h"
#include "kunde/Dienstfehler.h"
#include "kunde/Titelkennung.h"
#include "mcp/werkzeuge/SchonErledigt.h"
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"
#include "modell/arbeit/AufgabenUebergabe.h"
#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/arbeit/Auftragsbeitrag.h"
#include "modell/arbeit/Auftragsbilder.h"
#include "modell/mcp/Auftraege.h"
#include "modell/mcp/Kennungen.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using kunde::DienstKunde;
using plattform::JsonWert;
using plattform::Text;

namespace {

// Text values pass through here before they go behind a `=` in a request path. A new query
// parameter of type text should do the same; only picture numbers go in as plain digits.
std::string D(std::string_view wert) { return DienstKunde::Daten(wert); }

bool HatLeerraum(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // NaechstesZeichen moves `pos` on by itself. The loop has no other step and ends because
        // of that.
        if (Text::IstLeerraum(Text::NaechstesZeichen(text, pos))) return true;
    }
    return false;
}

// The member as plain text: a string without quotes, another value as JSON, nothing when absent.
std::string Glied(const JsonWert& objekt, const char* name) {
    if (!objekt.is_object()) return {};
    const auto stelle = objekt.find(name);
    // JSON null counts as absent, so the sentence built in Belegt gets an empty place and not the
    // word null. A number such as 7 comes back as "7".
    if (stelle == objekt.end() || stelle->is_null()) return {};
    return stelle->is_string() ? stelle->get<std::string>() : stelle->dump();
}


}  // namespace

// ---- Situation and next task ----

std::string SteuerhofWerkzeuge::LageAsync(std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    // Without a known session the parameter is still sent, with an empty value. NaechsteAsync
    // differs here and leaves the parameter out.
    const auto antwort = Kunde().Aufrufclient().Hole(
        "api/lage?projekt=" + D(projekt) + "&sitzung=" + D(sitzung.value_or("")), stop);
    // Must stand before the general failure check: a 404 becomes an ordinary answer that names the
    // project, while every other failure is thrown as HttpFehler.
    if (antwort.Status == 404) return "Kein Recht am Projekt " + projekt + ".";
    // A failure body is no board: the refusal text answers instead.
    if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
    return antwort.Inhalt;
}

// Begins with a line break so that it can be appended to any answer, and gives nothing for an
// empty list, so callers append it unconditionally. Two entries "6s.1 (x)" and "6s.2 (y)" end up
// as "6s.1 (x); 6s.2 (y)." behind the heading.
std::string SteuerhofWerkzeuge::Uebersprungen(const std::vector<std::string>& liste) {
    if (liste.empty()) return {};
    std::string aus = "\nÜbersprungen, schon auf main erledigt (im Steuerhof als fertig nachgetragen): ";
    for (std::size_t i = 0; i < liste.size(); ++i) aus += (i ? "; " : "") + liste[i];
    return aus + ".";
}

// Asks the service for a free task and checks it against the working tree before offering it. A
// task that is surely done is posted as finished and the loop asks again. It ends with a task,
// with the sentence that none is free, with "Keine Antwort." for a null body, or with a thrown
// failure. Tasks passed over on the way are listed in the first two of these answers.
std::string SteuerhofWerkzeuge::NaechsteAsync(const Text_t& bereich, std::stop_token stop) const {
    const auto [projekt, sitzung] = OrtAsync(stop);
    std::vector<std::string> uebersprungen;
    int gezaehlt = 0;
    while (true) {
        auto pfad = "api/aufgaben/naechste?projekt=" + D(projekt);
        if (bereich) pfad += "&bereich=" + D(*bereich);
        if (sitzung) pfad += "&sitzung=" + D(*sitzung);
        const auto antwort = Kunde().Aufrufclient().Hole(pfad, stop);
        // 204 is a success status without a body, so it has to be handled before the success check
        // and the parsing below.
        if (antwort.Status == 204) {
            return "Keine freie Aufgabe eingetragen" + (bereich ? " im Bereich " + *bereich + "." : std::string(".")) +
                   Uebersprungen(uebersprungen);
        }
        // A failure body is no task: the refusal text answers instead.
        if (!antwort.Erfolg()) throw plattform::HttpFehler(kunde::Dienstfehler::TextAsync(antwort), antwort.Status);
        const auto wert = plattform::Json::Lies(antwort.Inhalt);
        if (wert.is_null()) return "Keine Antwort.";
        const auto aufgabe = modell::ModellJson::LiesWert<modell::Aufgabe>(wert);

        const auto befund = SchonErledigt::PruefeAsync(WurzelAsync(stop), &aufgabe, aufgabe.Kennung, stop);
        // The order of the conditions matters, because the last one writes to the service. It runs
        // only for a sure finding and while fewer than Ueberspringen tasks were passed over. If
        // the limit is reached or the post fails, the task is not skipped but shown with the
        // warning below; without this, a task the service keeps offering could hold the loop
        // forever.
        if (befund.Erledigt && befund.Sicher && gezaehlt < Ueberspringen && AlsFertigVermerkenAsync(aufgabe, stop)) {
            uebersprungen.push_back(aufgabe.Kennung + " (" + befund.Beleg.value_or("") + ")");
            ++gezaehlt;
            continue;
        }
        const auto zusatz = ZusatzAsync(projekt, aufgabe.Kennung, stop);
        // `false` keeps this a mere look: the order's text is shown, but no picture files are
        // written before the chat takes the task.
        const auto auftrag = AuftragAsync(projekt, aufgabe.Kennung, stop, false);
        const auto uebergabe = UebergabeTextAsync(projekt, aufgabe.Kennung, stop);
        auto aus = aufgabe.Kennung + " (" + aufgabe.Bereich + ", " + aufgabe.Etappe + "): " + aufgabe.Titel;
        if (aufgabe.Verweis) aus += "\nVerweis: " + *aufgabe.Verweis;
        // Pointers avoid copying the three texts. Empty ones are left out so that they add no
        // blank line.
        for (const auto* teil : {&zusatz, &auftrag, &uebergabe}) {
            if (!teil->empty()) aus += "\n" + *teil;
        }
        // Reached for unsure findings and also for sure ones that could not be passed over; both
        // are left to the chat to judge.
        if (befund.Erledigt) {
            aus += "\nACHTUNG: vielleicht schon erledigt – " + befund.Beleg.value_or("") +
                   ". Erst nachsehen, dann übernehmen.";
        }
        return aus + Uebersprungen(uebersprungen);
    }
}

// ---- Taking a task ----

std::string SteuerhofWerkzeuge::UebernehmenAsync(const Text_t& aufgabe, bool trotzdem, std::stop_token stop) const {
    // Taking runs in a fixed order: resolve the reference, look for signs that the work is done,
    // claim the task at the service, and only then gather extra text, pictures and questions. A
    // refused claim therefore leaves no files behind.
    const auto [projekt, sitzung] = OrtAsync(stop);
    if (!sitzung) return std::string(OhneSitzung);
    const std::string verweis = aufgabe.value_or("");
    const auto aufgaben = AufgabenAsync(projekt, stop);
    // The caller may pass more than a bare identifier. If nothing in the project's list matches,
    // the text is used as it came and the service decides about it.
    const auto gefunden = modell::Kennungen::Aufloesen(verweis, aufgaben);
    const auto kennung = gefunden ? gefunden->Kennung : verweis;

    // `trotzdem` skips this whole check and is also sent along in the request, so it applies to
    // finished work as well as to a task held by another chat.
    if (!trotzdem) {
        std::optional<std::string> beleg;
        // The state in the task list settles the matter alone; the check of the working tree is
        // then not needed.
        if (gefunden && gefunden->Stand == modell::AufgabenStand::Fertig) {
            beleg = "im Steuerhof schon fertig";
        } else {
            const auto befund =
                SchonErledigt::PruefeAsync(WurzelAsync(stop), gefunden ? &*gefunden : nullptr, kennung, stop);
            if (befund.Erledigt) {
                beleg = befund.Beleg;
                // Only an open task with a sure finding is marked as finished here; one in another
                // state stays as it is. The result of the post is not used, since the chat gets
                // the same refusal either way.
                if (befund.Sicher && gefunden && gefunden->Stand == modell::AufgabenStand::Offen) {
                    AlsFertigVermerkenAsync(*gefunden, stop);
                }
            }
        }
        if (beleg) {
            return "SCHON ERLEDIGT? " + kennung + ": " + *beleg +
                   ".\nNicht anfangen: git fetch, den eigenen Zweig auf origin/main bringen und nachsehen. Ist "
                   "wirklich noch etwas offen, mit trotzdem=true übernehmen (oder mit roadmap_neu eine eigene "
                   "Aufgabe für den Rest anlegen).";
        }
    }

    JsonWert anfrage = JsonWert::object();
    anfrage["projekt"] = projekt;
    anfrage["aufgabe"] = kennung;
    anfrage["sitzung"] = *sitzung;
    anfrage["trotzdem"] = trotzdem;
    const auto antwort = Poste("api/aufgaben/uebernehmen", anfrage, stop);
    // Before the general failure line, because the body of a 409 says who holds the task, and
    // Belegt turns that into an answer.
    if (antwort.Status == 409) return Belegt(kennung, antwort.Inhalt);
    // A refusal is returned as text here and not thrown as in LageAsync.
    if (!antwort.Erfolg()) return "Nicht übernommen (" + kunde::Dienstfehler::TextAsync(antwort) + ").";
    // The claim has already succeeded at this point. A body that is no readable object becomes an
    // empty one, so merely the hint is missing.
    const auto ergebnis = kunde::JsonWege::LiesObjektAsync(antwort.Inhalt).value_or(JsonWert::object());

    auto aus = "Übernommen: " + kennung + ".";
    // Taking with "6s.3 Titel" that resolves to "6s.3" tells the chat which identifier to use from
    // now on. The quoted reference is cut to 80 to keep the answer short.
    if (verweis != kennung) {
        aus += " (Kennung aus „" + Text::Gekuerzt(verweis, 80) + "“; bei fertig/melden " + kennung + " nennen.)";
    }
    if (const auto hinweis = Glied(ergebnis, "hinweis"); !hinweis.empty()) aus += "\n" + hinweis;
    // The finder is tested before it is called, as the object can be built without one; the naming
    // hint is then dropped.
    if (sitzungSuche_) {
        const auto chat = sitzungSuche_(*sitzung);
        // The hint comes only for a chat in the app whose name is absent or lacks the session's
        // mark. Case is ignored, so a mark typed in other case counts as present.
        if (chat && chat->InDerApp() &&
            (!chat->Name || !Text::EnthaeltOhneFall(*chat->Name, kunde::Titelkennung::Marke(*sitzung)))) {
            aus += "\n" + kunde::Titelkennung::Anweisung(*sitzung);
        }
    }
    // The braces evaluate the three calls from left to right, all before the first pass of the
    // loop. `true` makes AuftragAsync store the pictures as files.
    for (const auto& teil : {ZusatzAsync(projekt, kennung, stop), AuftragAsync(projekt, kennung, stop, true),
                             UebergabeTextAsync(projekt, kennung, stop)}) {
        if (!teil.empty()) aus += "\n" + teil;
    }
    const auto fragen =
        ListeAsync<modell::Frage>("api/fragen?projekt=" + D(projekt) + "&aufgabe=" + D(kennung), stop);
    if (!fragen.empty()) aus += "\nFragen an Ulbo zu dieser Aufgabe:\n" + FragenText(fragen);
    return aus;
}

std::string SteuerhofWerkzeuge::Belegt(std::string_view kennung, std::string_view inhalt) {
    const auto belegt = kunde::JsonWege::LiesObjektAsync(inhalt).value_or(JsonWert::object());
    // Zeit takes a pointer, so a missing member is passed on as nullptr and the end iterator is
    // never dereferenced.
    const auto seit = belegt.find("seit");
    return "BELEGT: " + std::string(kennung) + " gehört Chat " + Glied(belegt, "kurz") + " (" +
           Glied(belegt, "rechner") + "), Zustand " + Glied(belegt, "zustand") + ", seit " +
           Zeit(seit == belegt.end() ? nullptr : &*seit) +
           ".\nNicht anfangen. Ist er still: noch_dran fragen; erst ohne Antwort mit trotzdem=true übernehmen.";
}

std::string SteuerhofWerkzeuge::AuftragBilderAsync(const Text_t& aufgabe, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const std::string kennung = aufgabe.value_or("");
    // Keeps other identifiers away from the file work below, where the identifier becomes a folder
    // name.
    if (!modell::Auftraege::Ist(kennung)) {
        return kennung + " ist kein Auftrag von Ulbo (A.<nr>); nur Aufträge haben Bilder.";
    }
    const auto bilder = BilderAsync(projekt, kennung, stop);
    if (bilder.empty()) return kennung + " hat keine Bilder.";
    const auto [ordner, pfade] = BilderHolenAsync(projekt, kennung, bilder, stop);
    // The first number counts the files written, the second the pictures listed. With three listed
    // and one that could not be loaded it reads "2 von 3 Bild(ern)".
    auto aus = std::to_string(pfade.size()) + " von " + std::to_string(bilder.size()) + " Bild(ern) in " +
               ordner.value_or("") + " (mit Read ansehen):";
    // The map is ordered by picture number, so the paths appear in that order whatever the
    // service's order was.
    for (const auto& [nr, pfad] : pfade) aus += "\n" + pfad;
    return aus;
}

std::string SteuerhofWerkzeuge::NochDranAsync(const Text_t& chat, std::stop_token stop) const {
    std::string name = chat.value_or("");
    // Both forms of address are accepted: "chat:1234abcd" and "1234abcd" give the same name, which
    // is cut to 8 and gets its prefix back when sent.
    if (name.size() >= 5 && name.starts_with("chat:")) name.erase(0, 5);
    name = std::string(Text::Anfang(name, 8));
    // The deadline is in local time, ten minutes from now: asked at 14:55, the message says 15:05.
    const auto bis = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()).Lokal() +
                     plattform::Dauer(std::chrono::minutes(10));
    char frist[8];
    std::snprintf(frist, sizeof frist, "%02d:%02d", bis.Stunde(), bis.Minute());
    return NachrichtAsync("chat:" + name,
                          "Bist du noch an deiner Aufgabe? Bitte bis " + std::string(frist) +
                              " mit nachricht antworten, sonst übernehme ich sie.",
                          stop);
}

// ---- Task lookups ----

std::string SteuerhofWerkzeuge::KennungAsync(const std::string& projekt, const std::string& aufgabe,
                                             std::stop_token stop) const {
    // Text without white space is taken as an identifier and costs no request. Otherwise the
    // project's tasks are loaded to resolve it; if that finds nothing, the text goes back
    // unchanged.
    if (!HatLeerraum(aufgabe)) return aufgabe;
    const auto gefunden = modell::Kennungen::Aufloesen(aufgabe, AufgabenAsync(projekt, stop));
    return gefunden ? gefunden->Kennung : aufgabe;
}

std::string SteuerhofWerkzeuge::ZusatzAsync(const std::string& projekt, const std::string& kennung,
                                            std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(
        "api/aufgaben/zusatz?projekt=" + D(projekt) + "&aufgabe=" + D(kennung), stop);
    // Extra details are optional for the callers, so a failure gives an empty text and does not
    // spoil the main answer.
    if (antwort.Status != 200) return {};
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    return modell::AufgabenZusatz::Text(modell::ModellJson::LiesWert<modell::AufgabenZusatz>(wert));
}

std::vector<modell::Auftragsbild> SteuerhofWerkzeuge::BilderAsync(const std::string& projekt,
                                                                  const std::string& kennung,
                                                                  std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(
        "api/auftraege/bilder?projekt=" + D(projekt) + "&aufgabe=" + D(kennung), stop);
    // A failed request looks the same as an order without pictures; callers cannot tell the two
    // apart.
    if (!antwort.Erfolg()) return {};
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    return modell::ModellJson::LiesWert<std::vector<modell::Auftragsbild>>(wert);
}

std::string SteuerhofWerkzeuge::AuftragAsync(const std::string& projekt, const std::string& kennung,
                                             std::stop_token stop, bool holen) const {
    if (!modell::Auftraege::Ist(kennung)) return {};
    const auto antwort = Kunde().Aufrufclient().Hole(
        "api/auftraege/beitraege?projekt=" + D(projekt) + "&aufgabe=" + D(kennung), stop);
    if (!antwort.Erfolg()) return {};
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    const auto beitraege = modell::ModellJson::LiesWert<std::vector<modell::Auftragsbeitrag>>(wert);
    if (beitraege.empty()) return {};
    const auto bilder = BilderAsync(projekt, kennung, stop);
    const auto schluss =
        "\nRückfragen mit frage_stellen (aufgabe: " + kennung + "); Ergänzungen kommen als Nachricht.";
    // Without fetching there are no paths to name, hence the nullptr, and the text says which
    // tools get the files.
    if (!holen) {
        auto aus = modell::Auftraege::Text(beitraege, bilder, nullptr);
        if (!bilder.empty()) aus += "\nDie Bilder holt uebernehmen (oder auftrag_bilder) als Dateien.";
        return aus + schluss;
    }
    const auto [ordner, pfade] = BilderHolenAsync(projekt, kennung, bilder, stop);
    const auto text = modell::Auftraege::Text(beitraege, bilder, &pfade);
    // No folder is returned when the order has no pictures. In that case auftrag.md is not written
    // either and the text alone is the answer.
    if (!ordner) return text + schluss;
    // Replaces the copy of an earlier call. The closing advice about questions goes into the
    // answer but not into the file.
    plattform::Datei::Ersetze(std::filesystem::path(*ordner) / "auftrag.md", "# " + kennung + "\n\n" + text + "\n");
    return "Auftrag samt " + std::to_string(bilder.size()) + " Bild(ern) in " + *ordner +
           " (auftrag.md; Bilder mit Read ansehen).\n" + text + schluss;
}

std::string SteuerhofWerkzeuge::Bilderwurzel(std::stop_token stop) const {
    const auto wurzel = WurzelAsync(stop);
    std::error_code fehler;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // directory, and the temporary folder is used.
    if (!wurzel.empty() && std::filesystem::is_directory(wurzel, fehler)) return wurzel;
    return EigenerTempordner().string();
}

std::pair<std::optional<std::string>, std::map<std::int64_t, std::string>> SteuerhofWerkzeuge::BilderHolenAsync(
    const std::string& projekt, const std::string& kennung, const std::vector<modell::Auftragsbild>& bilder,
    std::stop_token stop) const {
    if (bilder.empty()) return {std::nullopt, {}};
    const auto sammel = std::filesystem::path(Bilderwurzel(stop)) / Bilderordner;
    // The operator's pictures: for this account alone, whatever the umask.
    plattform::Zugriffsrechte::LegeOrdnerAn(sammel, plattform::Zugriffsrechte::EigenerOrdner);
    // The root may be a working tree. The pattern "*" makes git ignore everything in this folder,
    // this file included, so the pictures do not show up as changes to commit.
    plattform::Datei::Ersetze(sammel / ".gitignore", "*\n");
    // The identifier names the folder: an order identifier is "A." and digits, nothing else.
    const auto ordner = sammel / kennung;
    plattform::Zugriffsrechte::LegeOrdnerAn(ordner, plattform::Zugriffsrechte::EigenerOrdner);
    std::map<std::int64_t, std::string> pfade;
    for (const auto& bild : bilder) {
        const auto antwort = Kunde().Aufrufclient().Hole(
            "api/auftraege/bilder/" + std::to_string(bild.Nr) + "?projekt=" + D(projekt), stop);
        // One picture that cannot be loaded is left out and the rest go on. The returned map can
        // therefore be smaller than the list.
        if (!antwort.Erfolg()) continue;
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(antwort.Inhalt.data()),
                                                  antwort.Inhalt.size());
        // Content whose type is not recognised from its bytes is not written to disk. `bytes`
        // merely views the answer's body and is valid for this pass alone.
        if (!modell::Auftragsbilder::Typ(bytes)) continue;
        const auto datei = ordner / modell::Auftragsbilder::Dateiname(bild);
        plattform::Datei::Ersetze(datei, bytes);
        pfade[bild.Nr] = datei.string();
    }
    return {ordner.string(), std::move(pfade)};
}

std::string SteuerhofWerkzeuge::UebergabeTextAsync(const std::string& projekt, const std::string& kennung,
                                                   std::stop_token stop) const {
    const auto antwort = Kunde().Aufrufclient().Hole(
        "api/aufgaben/uebergabe?projekt=" + D(projekt) + "&aufgabe=" + D(kennung), stop);
    // A missing handover is the normal case for a fresh task, so any status other than 200 simply
    // adds nothing.
    if (antwort.Status != 200) return {};
    const auto wert = plattform::Json::Lies(antwort.Inhalt);
    if (wert.is_null()) return {};
    const auto u = modell::ModellJson::LiesWert<modell::AufgabenUebergabe>(wert);
    return "Übergabe von Chat " + u.Chat + " (" + ZeitText(u.Zeit) + ") – hier weitermachen:\n" + u.Text;
}

bool SteuerhofWerkzeuge::AlsFertigVermerkenAsync(const modell::Aufgabe& aufgabe, std::stop_token stop) const {
    // Works on a copy, so the caller's task keeps its state. The whole record is posted with the
    // other fields as they were read, and the result tells whether the service accepted it.
    auto fertig = aufgabe;
    fertig.Stand = modell::AufgabenStand::Fertig;
    return PosteDatensatz("api/aufgaben", fertig, stop).Erfolg();
}

}  // namespace orvane::mcp
