// The offline journal of roadmap changes: `.steuerhof/journal.jsonl` in the working copy, one
// compact JSON object per line, "art" first:
//
//     {"art":"neu","bereich":"UI","etappe":"L5","aufgabe":"L5.3","titel":"Knopf"}
//     {"art":"setzen","aufgabe":"27.4","stand":"Fertig"}
//
// Entries are appended while the service is missing and handed in, in file order, by the next
// roadmap call that reaches it. After each entry handed in the file is rewritten with the lines
// still to go (replaced through a temporary neighbour), so a replay that breaks off part-way
// sends nothing twice; the file is gone once the last entry is in. A line that cannot be read
// (no JSON object, an unknown state) is skipped and counted instead of blocking every later
// call. An entry is appended whole or not at all (a failed append is cut back) and flushed
// before it is acknowledged; a last line that a crash left without its line feed is ended before
// the next entry, so it costs only itself.

#include <filesystem>
#include <map>

#include "kunde/JsonWege.h"
#include "kunde/DienstKunde.h"
#include "kunde/SteuerhofFehltException.h"
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "modell/mcp/Auftraege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

namespace orvane::mcp {

using plattform::JsonWert;
namespace fs = std::filesystem;

namespace {

RoadmapWerkzeuge::Text_t Zeichenkette(const JsonWert& objekt, const char* name) {
    const auto stelle = objekt.find(name);
    if (stelle == objekt.end() || !stelle->is_string()) return std::nullopt;
    return stelle->get<std::string>();
}

// The state by its member name (exact spelling) or its number.
std::optional<modell::AufgabenStand> Stand(const JsonWert& objekt) {
    const auto stelle = objekt.find("stand");
    if (stelle == objekt.end()) return std::nullopt;
    std::optional<std::int64_t> zahl;
    if (stelle->is_number_integer()) zahl = stelle->get<std::int64_t>();
    if (stelle->is_string()) {
        const auto name = stelle->get<std::string>();
        for (const auto s : {modell::AufgabenStand::Offen, modell::AufgabenStand::InArbeit,
                             modell::AufgabenStand::Fertig, modell::AufgabenStand::Blockiert}) {
            if (modell::WertName(s) == name) return s;
        }
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '3') zahl = name[0] - '0';
    }
    if (!zahl || *zahl < 0 || *zahl > 3) return std::nullopt;
    return static_cast<modell::AufgabenStand>(*zahl);
}

}  // namespace

std::optional<RoadmapWerkzeuge::Journaleintrag> RoadmapWerkzeuge::Journalzeile(std::string_view zeile) {
    JsonWert objekt;
    try {
        objekt = plattform::Json::Lies(zeile);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
    if (!objekt.is_object()) return std::nullopt;
    Journaleintrag eintrag{.Art = Zeichenkette(objekt, "art").value_or(""),
                           .Bereich = Zeichenkette(objekt, "bereich"),
                           .Etappe = Zeichenkette(objekt, "etappe"),
                           .Aufgabe = Zeichenkette(objekt, "aufgabe"),
                           .Titel = Zeichenkette(objekt, "titel"),
                           .Stand = std::nullopt};
    if (!eintrag.Aufgabe) return std::nullopt;
    if (eintrag.Art == "neu") {
        // An area that could leave the repository is no entry this tool wrote.
        try {
            Bereich(eintrag.Bereich);
        } catch (const plattform::ArgumentFehler&) {
            return std::nullopt;
        }
    } else {
        eintrag.Stand = Stand(objekt);
        if (!eintrag.Stand) return std::nullopt;
    }
    return eintrag;
}

std::string RoadmapWerkzeuge::JournalAsync(std::stop_token stop) const {
    return (fs::path(Wurzel(stop)) / ".steuerhof" / "journal.jsonl").string();
}

std::string RoadmapWerkzeuge::VermerkeAsync(const JsonWert& eintrag, std::stop_token stop) const {
    const fs::path pfad = JournalAsync(stop);
    std::error_code fehler;
    fs::create_directories(pfad.parent_path(), fehler);
    if (fehler)
        throw plattform::EinAusgabeFehler("Der Ordner „" + pfad.parent_path().string() +
                                          "“ für das Journal lässt sich nicht anlegen: " + fehler.message() + ".");
    // The whole line or nothing, flushed before the agent is told that it is noted.
    plattform::Datei::HaengeZeileAn(pfad, plattform::Json::Schreibe(eintrag));
    return std::string(Vermerkt);
}

void RoadmapWerkzeuge::JournalSchreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
    if (zeilen.empty()) {
        std::error_code fehler;
        fs::remove(pfad, fehler);
        if (fehler) throw plattform::EinAusgabeFehler("Das Journal " + pfad + " ließ sich nicht löschen.");
        return;
    }
    std::string text;
    for (const auto& z : zeilen) text += z + "\n";
    plattform::Datei::Ersetze(pfad, text);
}

std::string RoadmapWerkzeuge::NachreichenAsync(const std::string& projekt, std::stop_token stop) const {
    try {
        Kunde();
    } catch (const kunde::SteuerhofFehltException&) {
        return {};
    }
    const auto pfad = JournalAsync(stop);
    std::error_code fehler;
    if (!fs::is_regular_file(pfad, fehler)) return {};

    std::vector<std::string> zeilen;
    {
        const auto text = plattform::Datei::LiesText(pfad);
        std::size_t anfang = 0;
        while (anfang < text.size()) {
            auto ende = text.find('\n', anfang);
            if (ende == std::string::npos) ende = text.size();
            auto zeile = text.substr(anfang, ende - anfang);
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            zeilen.push_back(std::move(zeile));
            anfang = ende + 1;
        }
    }

    std::vector<std::string> widersprueche;
    std::size_t unlesbar = 0;
    // States this replay has set: the service showing one of them is no contradiction.
    std::map<std::string, modell::AufgabenStand> gesetzt;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto& zeile = zeilen[i];
        if (!zeile.empty()) {
            const auto eintrag = Journalzeile(zeile);
            if (!eintrag) {
                ++unlesbar;
            } else if (eintrag->Art == "neu") {
                const auto [text, eingetragen] = NeuImDienstAsync(projekt, eintrag->Bereich, eintrag->Etappe,
                                                                  eintrag->Aufgabe, eintrag->Titel, false, stop);
                if (!eingetragen)
                    widersprueche.push_back(*eintrag->Aufgabe + ": Journal neu „" + eintrag->Titel.value_or("") +
                                            "“ – " + text);
            } else {
                const auto& kennung = *eintrag->Aufgabe;
                const auto stand = *eintrag->Stand;
                std::optional<modell::AufgabenStand> imDienst;
                for (const auto& a : AufgabenAsync("api/aufgaben?projekt=" + kunde::DienstKunde::Daten(projekt), stop)) {
                    if (a.Kennung != kennung) continue;
                    imDienst = a.Stand;
                    break;
                }
                const auto frueher = gesetzt.find(kennung);
                const bool selbst = frueher != gesetzt.end() && imDienst == frueher->second;
                if (imDienst && *imDienst != modell::AufgabenStand::Offen && *imDienst != stand && !selbst) {
                    widersprueche.push_back(kennung + ": Journal " + modell::RoadmapSchreiber::Wort(stand) +
                                            ", Steuerhof " + modell::RoadmapSchreiber::Wort(*imDienst));
                } else {
                    SetzeImDienstAsync(projekt, kennung, stand, stop);
                    gesetzt[kennung] = stand;
                }
            }
        }
        JournalSchreiben(pfad, std::vector<std::string>(zeilen.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                        zeilen.end()));
    }
    if (zeilen.empty()) JournalSchreiben(pfad, {});

    if (!widersprueche.empty()) {
        std::string text = "Journal ohne Steuerhof widerspricht dem Stand – bitte entscheiden: ";
        for (std::size_t i = 0; i < widersprueche.size(); ++i) text += (i ? "; " : "") + widersprueche[i];
        JsonWert nachricht = {{"projekt", projekt}, {"von", Ort().Rechner}, {"an", "alle"}, {"text", text}};
        try {
            kunde::JsonWege::PostJsonAsync(Kunde().Aufrufclient(), "api/nachrichten", nachricht, stop);
        } catch (const plattform::HttpFehler&) {
            // The entries are in; the notice is a courtesy.
        } catch (const plattform::AbbruchFehler&) {
        }
    }
    std::string aus = "Journal nachgereicht (" + std::to_string(zeilen.size()) + " Einträge";
    if (!widersprueche.empty()) aus += ", " + std::to_string(widersprueche.size()) + " Widersprüche an alle gemeldet";
    if (unlesbar > 0) aus += ", " + std::to_string(unlesbar) + " unlesbar übersprungen";
    return aus + ").\n";
}

}  // namespace orvane::mcp
