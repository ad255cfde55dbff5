// The offline journal of roadmap changes: `.steuerhof/journal.jsonl` in the working copy, one
// compact JSON object per line, "art" first:
//
//     {"art":"neu","bereich":"UI","etappe":"L5","aufgabe":"L5.3","titel":"Knopf"}
//     {"art":"setzen","aufgabe":"27.4","stand":"Fertig"}
//
// Entries are appended while the service is missing and handed in, in file order, by the next
// roadmap call that reaches it. Appenders lock the file itself (flock) for each line; an entry is
// appended whole or not at all (a failed append is cut back) and flushed before it is
// acknowledged; a last line that a crash left without its line feed is ended before the next
// entry, so it costs only itself.
//
// A replay holds a lock on the journal's folder from start to end, so replays of several MCP
// servers take turns: the second finds only what the first left. It reads the journal under the
// appenders' lock, hands in one entry after the other, and once the service took an entry
// overwrites that line with spaces in place (under the appenders' lock, flushed): a blank line is
// an entry handed in, passed over by every later replay, and blanking needs no free space, so a
// full disk never makes an entry go twice. At the end the handed-in start of the file is taken out
// under the appenders' lock (the lines appended meanwhile stay, the file goes when nothing else is
// left); where that cannot be written the blank lines stay. A line that cannot be read (no JSON
// object, an unknown state) is skipped and counted instead of blocking every later call. An end of
// the server asked for during a replay waits until the entry in hand is handed in and blanked.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "kunde/JsonWege.h"
#include "kunde/DienstKunde.h"
#include "kunde/SteuerhofFehltException.h"
#include "mcp/Beendigung.h"
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "modell/mcp/Auftraege.h"
#include "plattform/Datei.h"
#include "plattform/Dateideskriptor.h"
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

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

// Waits for the lock on `fd`, again after an interrupted call.
void sperre(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// The journal open and locked as its appenders lock it (plattform::Datei::HaengeZeileAn). The lock
// lives on the file itself: one replaced or removed while this waited is opened anew. Nothing is
// held when the file is gone.
class Journalsperre {
public:
    explicit Journalsperre(const fs::path& pfad) {
        for (int versuch = 0; versuch < 100; ++versuch) {
            fd_.Setze(::open(pfad.c_str(), O_RDWR | O_CLOEXEC));
            if (fd_.Fd() < 0) {
                if (errno == ENOENT) return;
                throw plattform::EinAusgabeFehler("Das Journal " + pfad.string() +
                                                  " lässt sich nicht öffnen: " + systemText(errno) + ".");
            }
            sperre(fd_.Fd());
            struct stat offen {}, dort {};
            if (::fstat(fd_.Fd(), &offen) == 0 && ::stat(pfad.c_str(), &dort) == 0 && offen.st_ino == dort.st_ino &&
                offen.st_dev == dort.st_dev)
                return;
        }
        fd_.Schliesse();
    }
    bool Da() const { return fd_.Fd() >= 0; }
    int Fd() const { return fd_.Fd(); }

private:
    plattform::Dateideskriptor fd_;
};

// One line of the journal: where it stands in the file (its line feed left out) and its text.
struct Zeile {
    std::size_t Anfang = 0, Ende = 0, Naechste = 0;
    std::string Text;
};

std::vector<Zeile> zeilenVon(const std::string& text) {
    std::vector<Zeile> zeilen;
    for (std::size_t anfang = 0; anfang < text.size();) {
        auto ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        auto zeile = text.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        zeilen.push_back({anfang, ende, std::min(ende + 1, text.size()), std::move(zeile)});
        anfang = ende + 1;
    }
    return zeilen;
}

// A line a replay blanked: an entry handed in.
bool Abgegeben(std::string_view zeile) {
    return !zeile.empty() && zeile.find_first_not_of(' ') == std::string_view::npos;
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

void RoadmapWerkzeuge::JournalKuerzen(const std::string& pfad, std::size_t abgegeben) {
    Journalsperre sperre(pfad);
    if (!sperre.Da()) return;
    const auto text = plattform::Datei::LiesText(pfad);
    const auto rest = text.substr(std::min(abgegeben, text.size()));
    bool leer = true;
    for (const auto& z : zeilenVon(rest)) leer = leer && (z.Text.empty() || Abgegeben(z.Text));
    try {
        if (leer) {
            if (::unlink(pfad.c_str()) != 0 && errno != ENOENT)
                throw plattform::EinAusgabeFehler("Das Journal " + pfad + " ließ sich nicht löschen.");
        } else if (abgegeben > 0) {
            plattform::Datei::Ersetze(pfad, rest);
        }
    } catch (const plattform::EinAusgabeFehler&) {
        // A full disk or a folder that cannot be written: the lines handed in stay blank, and
        // every later replay passes over them.
    }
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

    // Replays take turns: a second one waits for the first and then finds only what it left.
    plattform::Dateideskriptor ordner(::open(fs::path(pfad).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordner.Fd() < 0)
        throw plattform::EinAusgabeFehler("Das Journal " + pfad + " lässt sich nicht sperren: " + systemText(errno) + ".");
    sperre(ordner.Fd());
    std::string text;
    {
        Journalsperre gesperrt(pfad);
        if (!gesperrt.Da()) return {};
        text = plattform::Datei::LiesText(pfad);
    }
    const auto zeilen = zeilenVon(text);

    // The entry the service took is blanked before the next one goes.
    const auto abhaken = [&pfad](const Zeile& zeile) {
        Journalsperre gesperrt(pfad);
        if (!gesperrt.Da()) return;
        const std::string leer(zeile.Ende - zeile.Anfang, ' ');
        if (::pwrite(gesperrt.Fd(), leer.data(), leer.size(), static_cast<off_t>(zeile.Anfang)) !=
                static_cast<ssize_t>(leer.size()) ||
            ::fsync(gesperrt.Fd()) != 0)
            throw plattform::EinAusgabeFehler("Das Journal " + pfad + " lässt sich nicht nachführen: " +
                                              systemText(errno) + ".");
    };

    std::vector<std::string> widersprueche;
    std::size_t gelesen = 0, unlesbar = 0, abgegebenBis = 0;
    // States this replay has set: the service showing one of them is no contradiction.
    std::map<std::string, modell::AufgabenStand> gesetzt;
    const auto aufgaben = [&] { return AufgabenAsync("api/aufgaben?projekt=" + kunde::DienstKunde::Daten(projekt), stop); };
    try {
        for (const auto& zeile : zeilen) {
            if (Abgegeben(zeile.Text)) {
                abgegebenBis = zeile.Naechste;
                continue;
            }
            // An end of the server asked for stops the replay here, between two entries.
            const Beendigung::Abschnitt abschnitt;
            if (!abschnitt.Begonnen()) break;
            ++gelesen;
            if (!zeile.Text.empty()) {
                const auto eintrag = Journalzeile(zeile.Text);
                if (!eintrag) {
                    ++unlesbar;
                } else if (eintrag->Art == "neu") {
                    // Taken by the service before (a replay cut between the two steps): no
                    // contradiction, nothing sent again.
                    bool schonDa = false;
                    for (const auto& a : aufgaben())
                        schonDa = schonDa || (a.Kennung == *eintrag->Aufgabe && a.Titel == eintrag->Titel.value_or("") &&
                                              a.Bereich == eintrag->Bereich.value_or("") &&
                                              a.Etappe == eintrag->Etappe.value_or(""));
                    if (!schonDa) {
                        const auto [antwort, eingetragen] = NeuImDienstAsync(
                            projekt, eintrag->Bereich, eintrag->Etappe, eintrag->Aufgabe, eintrag->Titel, false, stop);
                        if (!eingetragen)
                            widersprueche.push_back(*eintrag->Aufgabe + ": Journal neu „" +
                                                    eintrag->Titel.value_or("") + "“ – " + antwort);
                    }
                } else {
                    const auto& kennung = *eintrag->Aufgabe;
                    const auto stand = *eintrag->Stand;
                    std::optional<modell::AufgabenStand> imDienst;
                    for (const auto& a : aufgaben()) {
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
                        // A state the service shows already was taken before: not sent again.
                        if (imDienst != stand) SetzeImDienstAsync(projekt, kennung, stand, stop);
                        gesetzt[kennung] = stand;
                    }
                }
                abhaken(zeile);
            }
            abgegebenBis = zeile.Naechste;
        }
    } catch (...) {
        JournalKuerzen(pfad, abgegebenBis);
        throw;
    }
    JournalKuerzen(pfad, abgegebenBis);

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
    std::string aus = "Journal nachgereicht (" + std::to_string(gelesen) + " Einträge";
    if (!widersprueche.empty()) aus += ", " + std::to_string(widersprueche.size()) + " Widersprüche an alle gemeldet";
    if (unlesbar > 0) aus += ", " + std::to_string(unlesbar) + " unlesbar übersprungen";
    return aus + ").\n";
}

}  // namespace orvane::mcp
