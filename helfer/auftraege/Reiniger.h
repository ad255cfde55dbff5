#pragma once

// The clean-up executor. A clean-up order ("reinigen") names up to a hundred worktrees, branches,
// folders and files to remove on this computer. Acceptance only checks the input, writes the
// order's state file, reports it running and starts a background run; the executor is free
// again at once. A run works on the targets in passes, waits between passes while files are in
// use (60 s, 5 min, 30 min, then hourly), gives up 24 hours after acceptance, and reports the
// targets' lines after every pass. Its state file lets a restarted helper resume it
// (`Wiederaufnehmen`); a helper stop ends the runs and keeps their files.
//
// Every target is checked conservatively before anything goes (ReinigerDurchgang.cpp): nothing an
// active chat owns, nothing inside a main check-out, no check-out, nothing outside the allowed
// roots unless marked with ".steuerhof-reinigen", no worktree with uncommitted changes or with
// commits that are on no remote, no branch whose work is not in origin/main or on the remote.
// Deleting never follows a link (ReinigerLoeschen.cpp), and no process is ever ended.
//
// Each run has a thread of its own, since a waiting run sleeps for up to an hour; at most one run
// per order number exists in one helper.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/auftraege/Reinigungsstand.h"
#include "kunde/DienstKunde.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/ReinigungsEingabe.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

struct ReinigerOptionen {
    // The clock of the schedule and the waits; none: the system clock.
    plattform::Uhr* Uhr = nullptr;
    // How often a waiting run asks whether its order ended.
    std::chrono::milliseconds Schritt = std::chrono::seconds(60);
    // The wait after an attempt, or none to give up; none: `Reinigung::Abstand`.
    std::function<std::optional<plattform::Dauer>(std::int32_t versuch, plattform::Dauer seit)> Abstand{};
    // The holders of locked paths; none: `Sperrer::WerAsync`.
    std::function<std::vector<std::string>(const std::vector<std::string>& pfade)> Halter{};
    // Where lines for standard error go; none: standard error.
    Fehlerzeile Fehler{};
};

class Reiniger {
public:
    using RepoSuche = std::function<std::optional<std::string>(std::string_view projekt)>;
    using RepoListe = std::function<std::vector<std::string>()>;

    static constexpr std::int32_t ZeitlimitMinuten = 1470;
    static constexpr std::string_view Angehalten = "✗ angehalten: ";
    static constexpr std::string_view Erledigt = "✓ ";
    static constexpr std::string_view Gesperrtvorsatz = "… gesperrt: ";

    // The outcome of one target in one pass: done (with an optional note), refused, or locked.
    struct Ergebnis {
        std::optional<std::string> Text{};
        std::optional<std::string> Halt{};
        std::vector<std::string> Gesperrt{};

        static Ergebnis Fertig(std::string notiz = {}) { return {.Text = std::move(notiz)}; }
        static Ergebnis Nein(std::string grund) { return {.Halt = std::move(grund)}; }
    };

    // `checkouts` lists the known repository folders; `wurzeln` are the settings' extra roots.
    Reiniger(std::shared_ptr<kunde::DienstKunde> dienst, std::string rechner, RepoSuche repoDesProjekts,
             RepoListe checkouts, modell::Liste<std::string> wurzeln, std::filesystem::path zustandsordner,
             ReinigerOptionen optionen = {});
    // Ends the runs (their state files stay) and waits for them.
    ~Reiniger();
    Reiniger(const Reiniger&) = delete;
    Reiniger& operator=(const Reiniger&) = delete;

    // ---- Acceptance, runs and state files ----

    // Checks the input, writes the state file, reports `Laeuft` and starts the run. An order that
    // already runs here is left to its run. Failures of the service calls pass to the caller.
    void AnnehmenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // Starts a run for every readable state file.
    void Wiederaufnehmen();
    // Starts the order's run unless one exists; false when one existed.
    bool Starte(Reinigungsstand stand);
    bool Laeuft(std::int64_t nr) const;
    // Waits until `bis`; true when the order ended meanwhile. A stop raises AbbruchFehler.
    bool WartenAsync(std::int64_t nr, plattform::DatumZeit bis, std::stop_token stop);
    // Requests every run to stop and waits for them; their state files stay. Idempotent.
    void Beende();
    // Waits until no run is left (tests).
    void WarteAufLaeufe();

    // The targets' lines, an open one as "… offen: <name>" (or "Ziel <n>" without input).
    static std::string Bericht(const Reinigungsstand& stand, const std::optional<modell::ReinigungsEingabe>& eingabe);
    static std::string Name(const modell::Reinigungsziel& ziel);
    // "\nGesperrt: " with the first five paths and " und <n> weitere" beyond them.
    static std::string GesperrtTeil(const std::vector<std::string>& pfade);

    std::filesystem::path Datei(std::int64_t nr) const;
    void Speichern(const Reinigungsstand& stand) const;
    void Entfernen(std::int64_t nr) const;

    // ---- One pass ----

    // Handles every open or locked target; the lines, checked worktrees and branches of `stand`
    // are replaced by the updated ones. The locked paths in the order met.
    std::vector<std::string> DurchgangAsync(Reinigungsstand& stand, const modell::ReinigungsEingabe& eingabe,
                                            std::stop_token stop);

    // The roots below which targets may go: the parents of the check-outs, the own temporary folder
    // and the configured roots. For folder and file targets a parent counts only when it is
    // neither the home folder nor above it and has at least two segments.
    std::vector<std::string> Wurzeln(const std::vector<std::string>& checkouts, bool fuerOrdner) const;
    // The main check-outs of the known repository folders.
    std::vector<std::string> Checkouts() const;
    // The main check-out of a folder (itself when it holds a ".git" folder), or none.
    static std::optional<std::string> Haupt(const std::optional<std::string>& ordner);
    // The main check-out a worktree's ".git" file points into, or none.
    static std::optional<std::string> RepoAusGitdatei(const std::filesystem::path& gitdatei);
    // Whether the path lies inside a main check-out, outside its ".claude/worktrees" folder.
    static bool ImCheckout(std::string_view pfad, const std::vector<std::string>& checkouts);
    // Branch → worktree folder from "git worktree list --porcelain".
    static std::map<std::string, std::string> Worktrees(std::string_view porcelain);
    // The first line of the trimmed text.
    static std::string Erste(std::string_view text);
    // The path with its folders resolved and its last segment kept as it stands, so that checks
    // see where a target really lies while a link as the target is still seen as a link.
    static std::filesystem::path Aufgeloest(std::string_view pfad);

    Ergebnis OrdnerZiel(const std::filesystem::path& pfad, const std::vector<std::string>& wurzeln,
                        const std::vector<std::string>& checkouts) const;
    Ergebnis DateiZiel(const std::filesystem::path& pfad, const std::vector<std::string>& wurzeln,
                       const std::vector<std::string>& checkouts) const;

    // ---- Deleting ----

    // Deletes the tree without following links; the paths that could not go (in use, refused).
    static std::vector<std::string> Loesche(const std::filesystem::path& ordner);
    static void LoescheOrdner(const std::filesystem::path& ordner, std::vector<std::string>& gesperrt);
    static void LoescheDatei(const std::filesystem::path& datei, std::vector<std::string>& gesperrt);
    // Whether a process works in the folder or holds a file below it, or the folder cannot be
    // renamed away and back.
    static bool InBenutzung(const std::filesystem::path& ordner);

private:
    struct Lauf;
    struct Pass;

    void LaufAsync(Reinigungsstand stand, std::stop_token stop);
    void Melde(std::int64_t nr, modell::BauZustand zustand, const std::string& text,
               std::optional<std::int32_t> minuten, std::stop_token stop) const;
    void Fehlermeldung(std::string_view meldung) const;
    void RaeumeBeendete();

    Ergebnis WorktreeAsync(Pass& pass, std::size_t i, const modell::Reinigungsziel& ziel);
    Ergebnis ZweigZielAsync(Pass& pass, const modell::Reinigungsziel& ziel);
    std::optional<std::string> ZweigPruefenAsync(Pass& pass, const std::string& repo, const std::string& zweig,
                                                 bool nurInMain);
    std::optional<std::string> KopfNichtGepushtAsync(Pass& pass, const std::string& worktree, const std::string& repo);
    static void Holen(Pass& pass, const std::string& repo);
    static std::string ZweigLoeschenAsync(const std::string& repo, const std::string& zweig);
    static bool GibtEsAsync(const std::string& repo, const std::string& ref);
    static bool InMainAsync(const std::string& repo, const std::string& ref);
    static Prozessausgabe Git(const std::string& ordner, std::vector<std::string> argumente, bool beide = false);

    std::shared_ptr<kunde::DienstKunde> dienst_;
    std::string rechner_;
    RepoSuche repoDesProjekts_;
    RepoListe checkouts_;
    modell::Liste<std::string> wurzeln_;
    std::filesystem::path zustandsordner_;
    ReinigerOptionen optionen_;
    plattform::Uhr& uhr_;

    std::stop_source ende_;
    mutable std::mutex laeufeMutex_;
    std::map<std::int64_t, std::thread> laeufe_;
    // Threads of ended runs, joined by the next start or the end.
    std::list<std::thread> beendet_;
};

}  // namespace orvane::helfer
