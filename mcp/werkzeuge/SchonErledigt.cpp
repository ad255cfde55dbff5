/*
 * Gathers evidence on origin/main for a task: PruefeAsync lets HoleAsync refresh the remote
 * branch, asks InRoadmap about the area's roadmap file and only then AusCommits about recent
 * commit subjects. The order matters because the roadmap gives the certain answer and the log just
 * a hint. InRoadmap and AusCommits work on text handed in and run no git themselves. The one
 * shared state is the process-wide memo of fetch times, reached through Gedaechtnis and guarded by
 * its mutex.
 */
#include "mcp/werkzeuge/SchonErledigt.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "kunde/GitInfo.h"
#include "modell/arbeit/RoadmapLeser.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::Text;

namespace {

struct OhneFall {
    bool operator()(const std::string& a, const std::string& b) const { return Text::VergleicheOhneFall(a, b) < 0; }
};

// Sperre guards both the map and the clock; hold it for every access to either.
struct Abrufe {
    std::mutex Sperre;
    std::map<std::string, std::chrono::steady_clock::time_point, OhneFall> Zuletzt;
    SchonErledigt::Uhrfunktion Uhr;
};

Abrufe& Gedaechtnis() {
    static Abrufe abrufe;
    return abrufe;
}

// Turns "\r\n" and a lone "\r" into "\n" before splitting, so "a\r\nb\rc" gives a, b and c without
// an empty line in between.
std::vector<std::string> Zeilen(std::string_view text) {
    std::string normal;
    normal.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normal.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            normal.push_back(text[i]);
        }
    }
    std::vector<std::string> zeilen;
    for (auto teil : Text::Teile(normal, '\n')) zeilen.emplace_back(teil);
    return zeilen;
}

bool IstBuchstabe(unsigned char c) { return std::isalpha(c) != 0 || c >= 0x80; }


// Bytes from 0x80 on belong to multi-byte UTF-8 characters and count as word characters, so an
// identifier touching an umlaut is not taken as standing alone.
bool IstWortzeichen(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

// The identifier as a whole word: not inside a longer word, not after a point or a hyphen, not
// before a point that a word character follows.
bool Nennt(std::string_view betreff, std::string_view kennung) {
    std::size_t pos = 0;
    while ((pos = betreff.find(kennung, pos)) != std::string_view::npos) {
        const bool linksFrei = pos == 0 || (!IstWortzeichen(betreff[pos - 1]) && betreff[pos - 1] != '.' &&
                                            betreff[pos - 1] != '-');
        const auto nach = pos + kennung.size();
        // For "6s.3" the subject "6s.3.1 gebaut" is no hit, as a 1 follows the point, while "6s.3.
        // gebaut" is one. A hyphen after the identifier does not hinder a hit.
        const bool rechtsFrei =
            nach >= betreff.size() ||
            (!IstWortzeichen(betreff[nach]) &&
             !(betreff[nach] == '.' && nach + 1 < betreff.size() && IstWortzeichen(betreff[nach + 1])));
        if (linksFrei && rechtsFrei) return true;
        ++pos;
    }
    return false;
}

}  // namespace

// HoleAsync calls this clock while holding the mutex, which is not recursive: the function must
// not call back into HoleAsync, SetzeUhr or VergissAbrufe.
void SchonErledigt::SetzeUhr(Uhrfunktion uhr) {
    auto& g = Gedaechtnis();
    const std::lock_guard sperre(g.Sperre);
    g.Uhr = std::move(uhr);
}

void SchonErledigt::VergissAbrufe() {
    auto& g = Gedaechtnis();
    const std::lock_guard sperre(g.Sperre);
    g.Zuletzt.clear();
}

void SchonErledigt::HoleAsync(const std::string& wurzel) {
    auto& g = Gedaechtnis();
    {
        const std::lock_guard sperre(g.Sperre);
        const auto jetzt = g.Uhr ? g.Uhr() : std::chrono::steady_clock::now();
        const auto stelle = g.Zuletzt.find(wurzel);
        // A fetch at second 0 blocks further ones up to second 59; at exactly 60 the next one
        // runs.
        if (stelle != g.Zuletzt.end() && jetzt - stelle->second < Holabstand) return;
        // Recorded before the fetch: a failing fetch is not repeated within the minute either.
        g.Zuletzt[wurzel] = jetzt;
    }
    // Runs outside the lock, so a slow fetch does not hold up other folders. The result is
    // dropped: after a failure the checks read origin/main as it was last known locally.
    kunde::GitInfo::GitTextAsync(wurzel, Holfrist, {"fetch", "-q", "origin", "main"});
}

Erledigtbefund SchonErledigt::PruefeAsync(const std::optional<std::string>& wurzel, const modell::Aufgabe* aufgabe,
                                          std::string_view kennung, std::stop_token stop) {
    std::error_code fehler;
    if (Text::IstNullOderLeer(wurzel) || !std::filesystem::is_directory(*wurzel, fehler)) return {};
    HoleAsync(*wurzel);
    // The fetch does not take the stop token, so a stop requested meanwhile is noticed here, and
    // raised so that it is not mistaken for "nothing found".
    if (stop.stop_requested()) throw plattform::AbbruchFehler("Abgebrochen.");
    if (aufgabe != nullptr) {
        const auto datei = aufgabe->Bereich + "/" + std::string(modell::RoadmapLeser::Datei);
        // Reads the file out of the commit, whatever branch or edits the working copy has.
        const auto text = kunde::GitInfo::GitTextAsync(*wurzel, Lesefrist, {"show", "origin/main:" + datei}, stop);
        if (text && InRoadmap(*text, *aufgabe)) {
            return {true, "laut " + datei + " auf origin/main erledigt", true};
        }
    }
    // -F takes the identifier literally, so its points match only points. --grep also searches
    // message bodies, which is why AusCommits checks the subject again.
    const auto log = kunde::GitInfo::GitTextAsync(
        *wurzel, Lesefrist,
        {"log", "origin/main", "--since=45.days", "--format=%h %s", "-F", "--grep=" + std::string(kennung)}, stop);
    if (log) {
        if (auto zeile = AusCommits(*log, kennung)) {
            return {true, "Commit " + *zeile + " auf origin/main nennt " + std::string(kennung), false};
        }
    }
    return {};
}

bool SchonErledigt::InRoadmap(std::string_view text, const modell::Aufgabe& aufgabe) {
    const auto gelesen = modell::RoadmapLeser::Lies(text, aufgabe.Projekt, aufgabe.Bereich);
    for (const auto& a : *gelesen.Aufgaben) {
        // Once the reader knows the identifier, its state decides, even when it is not done; the
        // table scan below is only for identifiers the reader does not list.
        if (a.Kennung == aufgabe.Kennung) return a.Stand == modell::AufgabenStand::Fertig;
    }
    const auto& kennung = aufgabe.Kennung;
    std::optional<std::string> endung;
    const auto strich = kennung.rfind('-');
    // Rows may carry just the part after the last hyphen: "AB-12" is also found as "12". A hyphen
    // at the very start does not count.
    if (strich != std::string::npos && strich > 0) endung = kennung.substr(strich + 1);
    for (const auto& roh : Zeilen(text)) {
        auto zeile = Text::Getrimmt(roh);
        if (zeile.empty() || zeile.front() != '|') continue;
        while (!zeile.empty() && zeile.front() == '|') zeile.remove_prefix(1);
        while (!zeile.empty() && zeile.back() == '|') zeile.remove_suffix(1);
        std::vector<std::string> zellen;
        for (auto teil : Text::Teile(zeile, '|')) {
            auto zelle = Text::Getrimmt(teil);
            // Strips emphasis and code marks, so "| **12** | Titel | `x` |" yields the cells 12,
            // Titel and x.
            while (!zelle.empty() && (zelle.front() == '*' || zelle.front() == '`' || zelle.front() == ' ')) {
                zelle.remove_prefix(1);
            }
            while (!zelle.empty() && (zelle.back() == '*' || zelle.back() == '`' || zelle.back() == ' ')) {
                zelle.remove_suffix(1);
            }
            zellen.emplace_back(zelle);
        }
        if (zellen.size() < 2) continue;
        if (zellen.front() != kennung && !(endung && zellen.front() == *endung)) continue;
        // The last cell is read as the state. A matching row that is not done does not end the
        // search, as a later row may still be.
        if (modell::RoadmapLeser::Stand(zellen.back()) == modell::AufgabenStand::Fertig) return true;
    }
    return false;
}

std::optional<std::string> SchonErledigt::AusCommits(std::optional<std::string_view> log, std::string_view kennung) {
    if (!log || Text::Laenge(kennung) < 3) return std::nullopt;
    bool buchstabe = false;
    bool ziffer = false;
    for (const char c : kennung) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isdigit(u) != 0) ziffer = true;
        else if (IstBuchstabe(u)) buchstabe = true;
    }
    // Demands a letter and a digit besides three characters, since "fix" or "2024" would turn up
    // in unrelated subjects; "6s.3" passes.
    if (!buchstabe || !ziffer) return std::nullopt;
    for (const auto& roh : Zeilen(*log)) {
        const auto zeile = std::string(Text::Getrimmt(roh));
        const auto blank = zeile.find(' ');
        if (blank == std::string::npos || blank == 0) continue;
        // Searches only behind the first blank, so the commit hash can never count as a mention;
        // the returned line still includes it.
        if (Nennt(std::string_view(zeile).substr(blank + 1), kennung)) return zeile;
    }
    return std::nullopt;
}

}  // namespace orvane::mcp
