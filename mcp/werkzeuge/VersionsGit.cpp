/*
 * Resolves references and answers ancestry questions by running short git commands in the chat's
 * working copy, reading the result from their output or exit status. HolenAsync refreshes the
 * remote-tracking branches, so it has to run before CommitAsync is asked for origin/main and
 * before AufOriginAsync. EnthaeltAsync passes both hashes through CommitAsync first, so git
 * compares only commits that exist here.
 */
#include "mcp/werkzeuge/VersionsGit.h"

#include <chrono>

#include "kunde/GitInfo.h"
#include "modell/arbeit/Versionsregeln.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using kunde::GitInfo;

void VersionsGit::HolenAsync(const std::string& ordner, std::stop_token stop) const {
    GitInfo::GitTextAsync(ordner, std::chrono::seconds(60), {"fetch", "-q", "origin"}, stop);
}

std::optional<std::string> VersionsGit::CommitAsync(const std::string& ordner, const std::string& ref,
                                                    std::stop_token stop) const {
    if (plattform::Text::Getrimmt(ref).empty() || ref.starts_with("-")) return std::nullopt;
    // The suffix ^{commit} makes git follow an annotated tag to the commit behind it, and a tree
    // or blob gives none.
    auto hash = GitInfo::GitAsync(ordner, {"rev-parse", "--verify", "-q", ref + "^{commit}"}, stop);
    if (!hash || hash->size() != 40 || !modell::Versionsregeln::IstCommit(*hash)) return std::nullopt;
    // Lower case lets callers compare hashes as plain strings.
    return plattform::Text::Klein(*hash);
}

std::pair<bool, bool> VersionsGit::EnthaeltAsync(const std::string& ordner, const std::string& aelter,
                                                 const std::string& neuer, std::stop_token stop) const {
    if (!modell::Versionsregeln::IstCommit(aelter) || !modell::Versionsregeln::IstCommit(neuer)) return {false, false};
    const auto a = CommitAsync(ordner, aelter, stop);
    const auto n = CommitAsync(ordner, neuer, stop);
    if (!a || !n) return {false, false};
    const auto ergebnis = GitInfo::GitTextAsync(ordner, std::chrono::seconds(10),
                                                {"merge-base", "--is-ancestor", "--end-of-options", *a, *n}, stop);
    // The exit status carries the answer: no value means not an ancestor, or that git failed. A
    // commit counts as its own ancestor, so equal hashes give true, true.
    return {true, ergebnis.has_value()};
}

bool VersionsGit::AufOriginAsync(const std::string& ordner, const std::string& commit, std::stop_token stop) const {
    if (!modell::Versionsregeln::IstCommit(commit)) return false;
    const auto ausgabe =
        GitInfo::GitTextAsync(ordner, std::chrono::seconds(30), {"branch", "-r", "--contains", commit}, stop);
    return ausgabe && !plattform::Text::Getrimmt(*ausgabe).empty();
}

}  // namespace orvane::mcp
