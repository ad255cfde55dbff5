/*
 * Recognises a fresh push from the reflog of the remote-tracking branch and spreads the news
 * through the service. IstPush is a cheap test on a tool call's JSON, while PruefeAsync does the
 * real check with git and then sends the message, the changed areas and the roadmap files, in that
 * order. DateienAsync supplies the changed paths that Bereiche and Roadmaps condense. The state
 * that changes between calls is gemeldet_, the last reported commit per project, guarded by
 * mutex_.
 */
#include "helfer/StandHinweis.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "kunde/GitInfo.h"
#include "modell/bau/Sicherheit.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {
bool NurZiffern(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digit check comes first so that signs and blanks are refused, whatever LiesGanzzahl would
// accept.
std::optional<std::int64_t> LiesUnsigniert(std::string_view text) {
    if (!NurZiffern(text)) return std::nullopt;
    return Text::LiesGanzzahl(text);
}

std::vector<std::string> Teile(std::string_view text, char trenner) {
    std::vector<std::string> teile;
    for (auto teil : Text::Teile(text, trenner)) teile.emplace_back(teil);
    return teile;
}
}  // namespace

StandHinweis::StandHinweis(std::shared_ptr<kunde::DienstKunde> kunde, std::string rechner, GitAbfrage zeile,
                           GitAbfrage text)
    : kunde_(std::move(kunde)), rechner_(std::move(rechner)), zeile_(std::move(zeile)), text_(std::move(text)) {
    if (!zeile_)
        zeile_ = [](const std::string& ordner, const std::vector<std::string>& argumente) {
            return kunde::GitInfo::GitAsync(ordner, argumente);
        };
    if (!text_)
        text_ = [](const std::string& ordner, const std::vector<std::string>& argumente) {
            return kunde::GitInfo::GitTextAsync(ordner, std::chrono::seconds(10), argumente);
        };
}

bool StandHinweis::IstPush(const plattform::JsonWert& payload) {
    if (!payload.is_object()) return false;
    auto werkzeug = payload.find("tool_name");
    if (werkzeug == payload.end() || !werkzeug->is_string()) return false;
    const auto& name = werkzeug->get_ref<const std::string&>();
    if (name != "Bash" && name != "PowerShell") return false;
    auto eingabe = payload.find("tool_input");
    if (eingabe == payload.end() || !eingabe->is_object()) return false;
    auto befehl = eingabe->find("command");
    if (befehl == eingabe->end() || !befehl->is_string()) return false;
    // Both words must stand in the same simple command: "git -C x push" matches, "git status &&
    // echo push" does not, because the gap may not contain a newline, ";", "|" or "&". "git stash
    // push" matches too; the reflog check in PruefeAsync rules such cases out.
    static const plattform::Regex muster(R"(\bgit\b[^\n;|&]*\bpush\b)");
    return muster.Suche(befehl->get_ref<const std::string&>()).has_value();
}

std::optional<std::string> StandHinweis::PruefeAsync(const std::string& projekt, const std::string& ordner,
                                                     const std::string& sitzung, const plattform::DatumZeit& jetzt,
                                                     std::stop_token stop) {
    auto remote = zeile_(ordner, {"symbolic-ref", "--short", "refs/remotes/origin/HEAD"});
    // Without a recorded default branch for origin, origin/main is assumed. The name keeps its
    // "origin/" prefix, which the ref paths below rely on.
    const std::string remoteZweig = remote && !remote->empty() ? *remote : "origin/main";
    // Asks for the newest reflog entry as commit, selector and message, separated by tabs. With
    // unix dates the selector carries the time of the entry, as in "origin/main@{1700000000}".
    auto eintrag = zeile_(ordner, {"reflog", "show", "-n1", "--date=unix", "--format=%H%x09%gd%x09%gs",
                                   "refs/remotes/" + remoteZweig});
    if (!eintrag) return std::nullopt;
    auto teile = Teile(*eintrag, '\t');
    // Git writes "update by push" when a push from this repository moved the ref; a fetch leaves
    // another message, so commits that were merely fetched are not announced.
    if (teile.size() != 3 || teile[2] != "update by push") return std::nullopt;
    auto klammer = teile[1].find('{');
    if (klammer == std::string::npos) return std::nullopt;
    // From "origin/main@{1700000000}" this leaves "1700000000" once the closing brace is dropped.
    auto zeit = teile[1].substr(klammer + 1);
    while (!zeit.empty() && zeit.back() == '}') zeit.pop_back();
    auto sekunden = LiesUnsigniert(zeit);
    // An entry exactly 300 seconds old still counts, and so does one dated later than `jetzt`, as
    // the difference is then negative.
    if (!sekunden || jetzt.UnixSekunden() - *sekunden > FrischSekunden) return std::nullopt;
    const auto commit = teile[0];
    {
        // Check and entry happen under one lock, so of several chats noticing the same push only
        // one goes on. The entry is made before anything is sent: if a later call throws, this
        // commit is not tried again unless another one was reported in between.
        std::lock_guard sperre(mutex_);
        auto it = gemeldet_.find(projekt);
        if (it != gemeldet_.end() && it->second == commit) return std::nullopt;
        gemeldet_[projekt] = commit;
    }
    const auto betreff = zeile_(ordner, {"log", "-1", "--format=%s", commit}).value_or("");
    auto zweig = remoteZweig;
    // "origin/" has 7 characters; the size test keeps the branch name from becoming empty.
    // "origin/main" becomes "main".
    if (zweig.size() > 7 && zweig.starts_with("origin/")) zweig = zweig.substr(7);
    const auto chat = sitzung.substr(0, 8);
    const auto dateien = DateienAsync(ordner, remoteZweig, commit);
    const auto bereiche = Bereiche(dateien);
    const auto text = "Neuer Stand auf " + zweig + ": " + commit.substr(0, 9) + " „" + betreff +
                      "“ (gepusht von Chat " + chat + " auf " + rechner_ + (bereiche ? "; geändert: " + *bereiche : "") +
                      "). Bitte nachführen, bevor du weiter committest oder mergst: git fetch, dann den eigenen "
                      "Zweig auf origin/" +
                      zweig + " bringen.";
    kunde_->NachrichtSendenAsync(projekt, chat, "alle", text, stop);
    // Without a file list the chat message still goes out, just without areas; this report and the
    // roadmaps are left out.
    if (dateien && !dateien->empty()) {
        auto aenderungen = modell::Sicherheit::Bereiche(*dateien);
        if (!aenderungen.empty())
            kunde_->AenderungenMeldenAsync(
                projekt, modell::Aenderungsmeldung{.Commit = commit, .Bereiche = modell::ListeVon(std::move(aenderungen))},
                stop);
    }
    auto roadmaps = Roadmaps(dateien);
    if (roadmaps.size() > RoadmapsHoechstens) roadmaps.resize(RoadmapsHoechstens);
    for (const auto& bereich : roadmaps) {
        // Reads the file as it is in the pushed commit, not in the working folder, which may
        // already differ. If the push deleted it, git has nothing to show and the area is skipped.
        auto inhalt = text_(ordner, {"show", commit + ":" + bereich + "/docs/roadmap.md"});
        if (inhalt && !inhalt->empty()) kunde_->RoadmapEinlesenAsync(projekt, bereich, *inhalt, stop);
    }
    return text;
}

std::optional<std::vector<std::string>> StandHinweis::DateienAsync(const std::string& ordner,
                                                                   const std::string& remoteZweig,
                                                                   const std::string& commit) {
    // "@{1}" is the value the remote-tracking ref had before its latest change, so the diff covers
    // the whole push and not just its last commit.
    auto vorher = zeile_(ordner, {"rev-parse", "--verify", "-q", "refs/remotes/" + remoteZweig + "@{1}"});
    if (Text::IstNullOderLeer(vorher)) return std::nullopt;
    // With -z the names are separated by NUL and not quoted, so umlauts arrive unchanged. It also
    // puts the list on one line, which matters because zeile_ returns only the first.
    auto liste = zeile_(ordner, {"diff", "--name-only", "-z", std::string(Text::Getrimmt(*vorher)), commit});
    if (Text::IstNullOderLeer(liste)) return std::nullopt;
    std::vector<std::string> pfade;
    for (auto teil : Text::Teile(*liste, '\0')) {
        auto getrimmt = Text::Getrimmt(teil);
        if (!getrimmt.empty()) pfade.emplace_back(getrimmt);
    }
    return pfade;
}

std::vector<std::string> StandHinweis::Roadmaps(const std::optional<std::vector<std::string>>& pfade) {
    std::vector<std::string> bereiche;
    if (!pfade) return bereiche;
    for (const auto& pfad : *pfade) {
        auto teile = Teile(pfad, '/');
        // Exactly three parts are needed: "web/docs/roadmap.md" gives "web", while
        // "docs/roadmap.md" and "a/web/docs/roadmap.md" give nothing. The find keeps each area
        // once, in order of appearance.
        if (teile.size() == 3 && teile[1] == "docs" && teile[2] == "roadmap.md" &&
            std::find(bereiche.begin(), bereiche.end(), teile[0]) == bereiche.end())
            bereiche.push_back(teile[0]);
    }
    return bereiche;
}

// Names the top-level folders, sorted and without duplicates, with files outside any folder under
// "Wurzel". Only a missing list gives none; an empty one gives an empty text.
std::optional<std::string> StandHinweis::Bereiche(const std::optional<std::vector<std::string>>& pfade) {
    if (!pfade) return std::nullopt;
    std::set<std::string> bereiche;
    for (const auto& pfad : *pfade) {
        auto schraeg = pfad.find('/');
        bereiche.insert(schraeg == std::string::npos ? "Wurzel" : pfad.substr(0, schraeg));
    }
    std::string aus;
    std::size_t n = 0;
    for (const auto& bereich : bereiche) {
        if (n == 6) break;
        if (n++) aus += ", ";
        aus += bereich;
    }
    // With eight areas, six are named and " (+2)" follows.
    if (bereiche.size() > 6) aus += " (+" + std::to_string(bereiche.size() - 6) + ")";
    return aus;
}

}  // namespace orvane::helfer
