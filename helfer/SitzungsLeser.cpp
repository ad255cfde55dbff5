/*
 * Reads Claude Code's files to list running chats and to find the folder a session worked in. Lies
 * walks the session files, drops those whose process is gone and refines the status with the two
 * injected tests, lebt_ and arbeit_. OrdnerDerSitzung is separate and static: it checks the id
 * with IstGuid, searches the transcripts by file name and lets OrdnerIn pick the folder out of the
 * matching one.
 */
#include "helfer/SitzungsLeser.h"

#include <fstream>
#include <system_error>

#include "helfer/Prozessbaum.h"
#include "kunde/ClaudeSitzungen.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;

namespace {
constexpr int Kopfzeilen = 50;

bool IstHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Empty text yields true, so the caller has to check the length first.
bool NurHex(std::string_view text) {
    for (char c : text)
        if (!IstHex(c)) return false;
    return true;
}

// The folder of the first "cwd" line in the transcript's head that names an existing folder.
std::optional<std::string> OrdnerIn(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw plattform::EinAusgabeFehler("Nicht lesbar: " + datei.string());
    std::string zeile;
    // The limit counts every line read, not just those with a "cwd".
    for (int i = 0; i < Kopfzeilen && std::getline(ein, zeile); ++i) {
        // A cheap text search spares parsing most lines as JSON. It may also hit a nested "cwd" or
        // one inside a string; the lookup at the top level below sorts those out.
        if (zeile.find("\"cwd\"") == std::string::npos) continue;
        try {
            auto wert = plattform::Json::Lies(zeile);
            if (!wert.is_object()) continue;
            auto cwd = wert.find("cwd");
            if (cwd == wert.end() || !cwd->is_string()) continue;
            auto ordner = cwd->get<std::string>();
            std::error_code fehler;
            // A folder that no longer exists is passed over, and a later line may still name one
            // that does. Lines that are not valid JSON are skipped the same way.
            if (!ordner.empty() && fs::is_directory(ordner, fehler)) return ordner;
        } catch (const plattform::JsonFehler&) {
        }
    }
    // Tells a read failure from the normal end of the file, which also stops getline.
    if (ein.bad()) throw plattform::EinAusgabeFehler("Nicht lesbar: " + datei.string());
    return std::nullopt;
}
}  // namespace

SitzungsLeser::SitzungsLeser(std::optional<fs::path> ordner, Test lebt, Test arbeit)
    : ordner_(ordner ? std::move(*ordner) : kunde::ClaudeSitzungen::Standardordner()),
      lebt_(lebt ? std::move(lebt) : Test(&SitzungsLeser::ProzessLebt)),
      arbeit_(arbeit ? std::move(arbeit) : Test([](std::int32_t pid) {
          // The default test asks for the process snapshot on each call, so once for every idle or
          // busy chat.
          return Prozessbaum::ArbeitLaeuft(pid, *Prozessbaum::System().Momentaufnahme());
      })) {}

std::optional<std::vector<modell::LaufendeSitzung>> SitzungsLeser::Lies() const {
    std::error_code fehler;
    if (!fs::is_directory(ordner_, fehler)) return std::nullopt;
    std::vector<modell::LaufendeSitzung> liste;
    fs::directory_iterator it(ordner_, fehler);
    for (; !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
        const auto& pfad = it->path();
        if (pfad.extension() != ".json") continue;
        auto sitzung = kunde::ClaudeSitzungen::Lies(pfad);
        // A session file can outlast its process; such a leftover is not a running chat.
        if (!sitzung || !lebt_(sitzung->Pid)) continue;
        std::string status = sitzung->Status.value_or("unbekannt");
        // Only "idle" and "busy" can turn into "laeuft"; any other status is passed on as it
        // stands, and arbeit_ is not asked for it.
        if ((status == "idle" || status == "busy") && arbeit_(sitzung->Pid)) status = "laeuft";
        std::optional<std::string> titel;
        // A missing or empty name leaves the title unset instead of sending an empty one.
        if (sitzung->Name && !sitzung->Name->empty()) titel = std::string(Text::Anfang(*sitzung->Name, TitelHoechstens));
        liste.push_back({.SitzungsId = sitzung->SitzungsId, .Status = std::move(status), .Titel = std::move(titel)});
    }
    return liste;
}

bool SitzungsLeser::IstGuid(std::string_view text) {
    text = Text::Getrimmt(text);
    // 38 characters are the 36 of the dashed form plus a matching pair of brackets. The 32-digit
    // form in brackets has 34 and is refused below.
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    if (text.size() == 32) return NurHex(text);
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < 36; ++i) {
        // The dashes follow groups of 8, 4, 4 and 4 digits, hence the indexes 8, 13, 18 and 23;
        // every other place must be a hex digit.
        bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        if (strich ? text[i] != '-' : !IstHex(text[i])) return false;
    }
    return true;
}

std::optional<std::string> SitzungsLeser::OrdnerDerSitzung(std::string_view sitzung,
                                                           const std::optional<fs::path>& konfiguration) {
    // Comes before the id is made part of a file name, so text with path separators or wildcards
    // never gets that far.
    if (!IstGuid(sitzung)) return std::nullopt;
    auto projekte = (konfiguration ? *konfiguration : kunde::ClaudeSitzungen::Standardordner().parent_path()) / "projects";
    const std::string name = std::string(sitzung) + ".jsonl";
    try {
        std::error_code fehler;
        if (!fs::is_directory(projekte, fehler)) return std::nullopt;
        // This iterator throws on errors, unlike the one in Lies. The handlers below turn that, or
        // an unreadable transcript, into "no folder" and end the whole search.
        for (fs::recursive_directory_iterator it(projekte), ende; it != ende; ++it) {
            if (it->path().filename() != name || !it->is_regular_file()) continue;
            // A transcript without a usable folder does not end the search; another file of the
            // same name may follow.
            if (auto ordner = OrdnerIn(it->path())) return ordner;
        }
    } catch (const fs::filesystem_error&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    return std::nullopt;
}

bool SitzungsLeser::ProzessLebt(std::int32_t pid) {
    if (pid <= 0) return false;
    try {
        return plattform::ProzessListe::Lebt(pid);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace orvane::helfer
