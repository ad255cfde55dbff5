#pragma once

// The pick-up of order outputs. A computer that placed build orders elsewhere gets their results
// back by itself: every fifth tick `AbholenAsync` asks the central service for the orders this
// computer placed, and for every one that has ended downloads its result files into the right
// place (the repository, the worktree the order was placed from, or a foreign build's target
// folder), checks each against the digest the order lists, and deletes it at the service. A
// "zweig-senden" order carries a git bundle instead, which becomes the local branch of its name.
//
// A download goes into "<target>.teil" and replaces the target only once its digest matches the
// order's, so a corrupt download never touches the old file. A result that failed its digest
// three times, or whose target was refused, is not tried again while the helper runs (the attempt
// counts live in memory only).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "kunde/DienstKunde.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/Bauvorschrift.h"

namespace orvane::helfer {

class Bauabholer {
public:
    static constexpr std::int32_t HoechstensVersuche = 3;

    using RepoSuche = std::function<std::optional<std::string>(std::string_view projekt)>;
    // Repository folder → its worktree folders; may raise.
    using WorktreeListe = std::function<std::vector<std::string>(const std::string& repo)>;
    // The target folder remembered for a foreign build's order number, or none.
    using FremdZiel = std::function<std::optional<std::string>(std::int64_t nr)>;

    // A missing lister lists with git.
    Bauabholer(std::shared_ptr<kunde::DienstKunde> dienst, kunde::HelferEinstellungen einstellungen, RepoSuche repos,
               WorktreeListe worktrees = {}, Fehlerzeile fehler = {});

    // The folder of the helper's settings; it holds the remembered foreign-build targets.
    void SetzeEinstellungsordner(std::filesystem::path ordner) { einstellungsordner_ = std::move(ordner); }
    const std::optional<std::filesystem::path>& Einstellungsordner() const { return einstellungsordner_; }
    // How a foreign build's remembered target is read and forgotten; none: no target remembered.
    void SetzeFremdziele(FremdZiel lies, std::function<void(std::int64_t nr)> vergiss);

    // One pass: the number of results placed plus bundles applied. An order list that cannot be
    // read raises.
    std::int32_t AbholenAsync(std::stop_token stop);
    bool ZweigEinspielenAsync(const modell::Bauauftrag& auftrag, const std::string& repo,
                              const modell::BauErgebnis& buendel, std::stop_token stop);
    // The folder that takes ordinary results: the order's folder when it is a worktree of the
    // repository, else the repository.
    std::string ArbeitsrepoAsync(const std::string& repo, const std::optional<std::string>& ordner);
    // Whether both name the same folder (letter case as the path's file system treats it).
    static bool Gleich(std::string_view a, std::string_view b);
    // The rule of that name in the folder's rules file, or none.
    static std::optional<modell::Bauvorschrift> Vorschrift(const std::filesystem::path& ordner, std::string_view name);
    // Where a result goes below `basis`: refuses a name that leaves the folder or enters a ".git"
    // folder (any letter case) as outside the repository, then applies the rules' checks.
    static std::filesystem::path Zieldatei(const std::filesystem::path& basis, const std::optional<std::string>& ziel,
                                           const std::string& name);

    std::int32_t Versuche(std::string_view name, std::int64_t nr) const;

private:
    void Fehlermeldung(std::string_view meldung) const;
    std::int32_t& Zaehler(std::string_view name, std::int64_t nr) { return versuche_[{std::string(name), nr}]; }

    std::shared_ptr<kunde::DienstKunde> dienst_;
    kunde::HelferEinstellungen einstellungen_;
    RepoSuche repos_;
    WorktreeListe worktrees_;
    Fehlerzeile fehler_;
    std::optional<std::filesystem::path> einstellungsordner_;
    FremdZiel fremdZiel_;
    std::function<void(std::int64_t)> fremdVergessen_;
    std::map<std::pair<std::string, std::int64_t>, std::int32_t> versuche_;
};

}  // namespace orvane::helfer
