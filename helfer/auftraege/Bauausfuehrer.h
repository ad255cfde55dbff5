#pragma once

// The order executor of the helper. The tick loop calls its fetch round `AbholenAsync` every third
// tick while the computer takes orders; a round asks the central service for this computer's
// orders and carries them out one after another, each by the kind its rule name names. One order
// runs at a time: the one-order lock is held for the whole round, and a round that finds it held
// fetches nothing.
//
// The executor is also the common home of what the order handlers share: the service clients, the
// settings, the step runner, the repository lookups and locks, and the durations. Its operations
// are spread over one source file per concern:
//
//   Bauausfuehrer.cpp              construction, fetch round and dispatch
//   BauausfuehrerRepo.cpp          git, origin reads, build rules, worktrees, state resolution
//   BauausfuehrerWache.cpp         the abort watch and the interim transcript report
//   BauausfuehrerErgebnisse.cpp    collecting, renaming and uploading results
//   BauausfuehrerPruefen.cpp       finishing a test order from its TRX results
//   BauausfuehrerRegellauf.cpp     the rule-based build run
//   BauausfuehrerAngebot.cpp       the offer and branch reports
//   ki/BauausfuehrerKi*.cpp        AI orders, the AI call and order images
//   ki/BauausfuehrerFaehigkeit.cpp capability questions and the tool round
//   ki/BauausfuehrerZweigSenden.cpp branch sending, branch bundles and small git helpers
//   ki/BauausfuehrerReview.cpp     reviews, security reviews and the main-branch lock
//   ki/BauausfuehrerZweigreview.cpp branch reviews; ki/BauausfuehrerTestschleuse.cpp their test gate
//   ki/BauausfuehrerFassung.cpp    the release run of a rule with `Fassung`
//   ki/BauausfuehrerRoadmap.cpp    the roadmap follow-up after a release and after a branch review
//   fremdbau/BauausfuehrerFremd*.cpp, BauausfuehrerContainer.cpp, BauausfuehrerMacos.cpp
//                                  foreign builds: order, offer, roads, own rules, clean-up
//
// Clean-up orders go to the clean-up executor when the host set one. Order kinds whose handlers
// are not part of this helper yet, and clean-up without one, are
// answered as a computer answers a kind it does not take: one report `Fehlgeschlagen` with
// "[Steuerhof] <computer> nimmt keine … an.".
//
// Lock order: the one-order lock (whole fetch round), then one repository's lock (only while a
// worktree is created or removed), then a transcript's lock (one line or one read).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "helfer/Fehlerzeile.h"
#include "helfer/auftraege/BauStarter.h"
#include "helfer/auftraege/Einzelsperre.h"
#include "helfer/auftraege/Mitschrift.h"
#include "helfer/auftraege/Reiniger.h"
#include "helfer/fremdbau/Abschottung.h"
#include "helfer/ki/KiAufrufErgebnis.h"
#include "kunde/DienstKunde.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/Bauvorschrift.h"
#include "modell/bau/FremdbauEingabe.h"
#include "modell/arbeit/RoadmapFassungsEingabe.h"
#include "modell/bau/KiEingabe.h"
#include "modell/bau/ZweigreviewAuftrag.h"
#include "modell/ressourcen/Werkzeugkatalog.h"
#include "plattform/Fehler.h"
#include "plattform/Uhr.h"
#include "plattform/macos/SandboxExec.h"

namespace orvane::kunde {
class Fremdquelle;
}

namespace orvane::helfer {

class AdminEinrichtung;
class Anschluesse;
class KiWerkzeuge;
struct KiErgebnis;
class Paketlader;
class Werkzeugpfleger;
struct Werkzeugbedarf;

// The executor's durations; tests shorten them.
struct BauFristen {
    // Least time between two fetches from origin for origin reads of one repository.
    std::chrono::milliseconds OriginFrist = std::chrono::seconds(300);
    // Time limit of tool care's tool report.
    std::chrono::milliseconds WerkzeugmeldungFrist = std::chrono::seconds(120);
    // Poll interval of the abort watch.
    std::chrono::milliseconds WacheTakt = std::chrono::seconds(15);
    // Interval of the interim transcript report.
    std::chrono::milliseconds ZwischenstandTakt = std::chrono::seconds(60);
    // Longest wait for the main-branch lock, and the interval between two requests for it.
    std::chrono::milliseconds ReviewSperreWarten = std::chrono::seconds(1200);
    std::chrono::milliseconds ReviewSperreTakt = std::chrono::seconds(30);
    // How long the upload and final report of a run may still take once the helper stops.
    std::chrono::milliseconds Nachfrist = std::chrono::seconds(60);
    // Time limit of a capability question.
    std::chrono::milliseconds Faehigkeit = std::chrono::minutes(10);
};

struct BauausfuehrerOptionen {
    BauFristen Fristen{};
    // The clock of the watch's and the interim report's waits and of the origin-read times; none:
    // the system clock.
    plattform::Uhr* Uhr = nullptr;
    // Where messages for standard error go; none: standard error.
    Fehlerzeile Fehler{};
};

// The results found for a rule, and the files it could neither use nor rename.
struct Gesammelt {
    std::vector<std::string> Namen{};
    std::vector<std::string> Uebergangen{};
};

class Bauausfuehrer {
public:
    // Project name → local repository folder, or none.
    using RepoSuche = std::function<std::optional<std::string>(std::string_view projekt)>;
    // The folders of all known repositories that exist.
    using RepoListe = std::function<std::vector<std::string>()>;
    // (project, folder) pairs whose folder exists.
    using RepoPaare = std::function<std::vector<std::pair<std::string, std::string>>()>;

    static constexpr std::string_view Vorsatz = "[Steuerhof] ";
    static constexpr std::string_view Worktreevorsatz = "steuerhof-bau";

    // `dienst` serves hand-over downloads, `baukunde` order lists, single orders, state reports and
    // uploads; the host passes the same client twice. `projekte` may be empty.
    Bauausfuehrer(std::shared_ptr<kunde::DienstKunde> dienst, std::shared_ptr<kunde::DienstKunde> baukunde,
                  std::shared_ptr<const BauStarter> starter, kunde::HelferEinstellungen einstellungen,
                  RepoSuche repoDesProjekts, RepoListe alleRepos, RepoPaare projekte = {},
                  BauausfuehrerOptionen optionen = {});
    ~Bauausfuehrer();
    Bauausfuehrer(const Bauausfuehrer&) = delete;
    Bauausfuehrer& operator=(const Bauausfuehrer&) = delete;

    // ---- Fetch and dispatch ----

    // One fetch round: the number of orders fetched, 0 when the round was skipped because an order
    // runs or nothing waited. Every fetched order ends with a state: an error that escapes its
    // handler (a thread or descriptor limit, a clean-up that throws) is reported for that order
    // as `Fehlgeschlagen` with its cause, unless the order already has a final state, and the
    // rest of the list still runs. Only the round's cancellation ends the round.
    std::int32_t AbholenAsync(std::stop_token stop);
    // Carries out one order by its kind.
    void AusfuehrenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // Later calls raise ObjektEntsorgt. Idempotent.
    void Dispose();
    // An order runs (the one-order lock is held).
    bool Beschaeftigt() const { return auftragssperre_.Gehalten(); }
    Einzelsperre& Auftragssperre() { return auftragssperre_; }

    const BauFristen& Fristen() const { return optionen_.Fristen; }
    const kunde::HelferEinstellungen& Einstellungen() const { return einstellungen_; }

    // ---- Repository access and worktrees ----

    // git -C <ordner> <argumente> in the folder; a non-zero exit code raises UngueltigeOperation
    // with the text of `GitGescheitert`.
    void GitAsync(const std::filesystem::path& ordner, std::stop_token stop, std::vector<std::string> argumente) const;
    // The text of a failed git step: "git <wort> endete mit <code>", then git's last lines of
    // standard error (at most `GitMeldungHoechstens` characters), or "." when it said nothing.
    static constexpr std::size_t GitMeldungHoechstens = 600;
    static std::string GitGescheitert(std::string_view wort, int code, std::string_view fehler);
    // A file of origin's HEAD without touching the working folder, fetching at most once per
    // `OriginFrist` unless forced; with `lokal` the working folder's file when origin has none.
    std::optional<std::string> AusOriginAsync(const std::filesystem::path& repo, std::string_view pfad,
                                              std::stop_token stop, bool lokal, bool erzwingen);
    // The paths in origin's HEAD named `name` (at most 50), outside build and package folders.
    std::vector<std::string> DateienAusOriginAsync(const std::filesystem::path& repo, std::string_view name,
                                                   std::stop_token stop) const;
    // The rules on origin, else those of the working folder.
    std::vector<modell::Bauvorschrift> VorschriftenAusOriginAsync(const std::filesystem::path& repo,
                                                                  std::stop_token stop, bool erzwingen);
    // The rules file of a folder; none there, or a file the reader refuses: no rules.
    static std::vector<modell::Bauvorschrift> Vorschriften(const std::filesystem::path& ordner,
                                                           const Fehlerzeile& fehler = {});
    // The repository lock of a folder (one per full path, letter case ignored).
    Einzelsperre& Sperre(const std::filesystem::path& ordner);
    // A detached worktree of the order's state (or bundle) in `ordner`, under the repository lock.
    void WorktreeAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner,
                       const modell::Bauauftrag& auftrag, std::stop_token stop);
    void WorktreeOhneSperreAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner,
                                 const modell::Bauauftrag& auftrag, std::stop_token stop);
    // The full commit hash of a branch, tag or commit.
    std::string StandAufloesenAsync(const std::filesystem::path& repo, std::string_view stand,
                                    std::stop_token stop) const;
    // Removes a worktree; waits for the repository lock without cancellation. Failures of git and
    // of the file system are ignored; a missing git program passes through.
    void AufraeumenAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner);
    void AufraeumenOhneSperreAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner) const;
    // The folder in which tool care checks the repository: a sparse worktree of origin's HEAD with
    // the folders the catalogue's checks name, kept between calls; the repository itself when the
    // checks name none or the folder cannot be prepared (with a message); none without repository.
    std::optional<std::filesystem::path> PruefOrdnerAsync(const modell::Werkzeugkatalog& katalog,
                                                          const std::optional<std::filesystem::path>& repo,
                                                          std::stop_token stop);
    // The check folder of a repository in the account's own temporary folder.
    static std::filesystem::path Pruefordner(const std::filesystem::path& repo);
    // The program to start for a rule step's first word.
    std::string ProgrammAsync(std::string_view programm, const std::filesystem::path& ordner,
                              std::stop_token stop) const;

    // 40 hexadecimal digits.
    static bool VollerHash(std::string_view text);
    // 4 to 39 hexadecimal digits.
    static bool KurzerHash(std::string_view text);
    // Whether the path or a folder between it and the root (not the root itself) is a link.
    static bool HatVerweis(const std::filesystem::path& wurzel, const std::filesystem::path& pfad);
    // Whether the folder lies in a temporary AI-run folder ("steuerhof-ki…" in the account's own
    // temporary folder).
    static bool IstLaufordner(std::string_view ordner);

    // ---- Abort watch and interim transcript ----

    // Polls the order every `WacheTakt`; true when it found it aborted and requested `quelle`,
    // false when `stop` came first.
    bool WacheAsync(std::int64_t nr, std::stop_source quelle, std::stop_token stop) const;
    // Every `ZwischenstandTakt`, when new lines arrived: `Laeuft` with the header and the transcript.
    void ZwischenstandAsync(std::int64_t nr, const std::string& kopf, const Mitschrift& mitschrift,
                            std::stop_token stop) const;

    // ---- Results ----

    // The result files below `ordner` that the patterns match, sorted ordinally; invalid names are
    // renamed once or skipped. With `flach` (the rule has a `Ziel`) two results of one file name
    // raise UngueltigeDaten.
    static Gesammelt Sammeln(const std::filesystem::path& ordner, const modell::Liste<std::string>& muster, bool flach);
    // Moves a file with an invalid result name to a clean one; its new name, or none.
    static std::optional<std::string> Umbenannt(const std::filesystem::path& ordner,
                                                const std::filesystem::path& datei);
    // Uploads the results one by one with up to three attempts each; raises UngueltigeOperation
    // naming the files that did not get through.
    void HochladenAsync(std::int64_t nr, const std::filesystem::path& ordner, const std::vector<std::string>& namen,
                        std::stop_token stop);
    // Collects and uploads the results of a failed build; a sentence for the final report.
    std::string TrotzdemHochladenAsync(std::int64_t nr, const std::filesystem::path& ordner,
                                       const modell::Bauvorschrift& regel, std::stop_token stop);
    // The sentence on skipped files, empty when there are none.
    static std::string Uebergangen(const std::vector<std::string>& uebergangen);

    // ---- Test results ----

    // Collects the results, evaluates the TRX files among them, uploads them all and reports the
    // final state with the counts.
    void PruefenAbschliessenAsync(const modell::Bauauftrag& auftrag, const modell::Bauvorschrift& regel,
                                  const std::filesystem::path& ordner, std::int32_t code, std::string_view protokoll,
                                  std::stop_token stop);

    // ---- Rule-based build run ----

    // The folder of the order's worktree in the account's own temporary folder.
    static std::filesystem::path Worktreeordner(std::int64_t nr);
    // The transcript limit for a header: 7999 minus its length, at least 1000.
    static std::size_t Mitschriftgrenze(std::string_view kopf);
    // Whether this computer may run `regel`. Only `geprueft` (the rule as read from origin) may
    // grant permission through `FreigabeWie`; the branch being built never does.
    void PruefeZulassung(const modell::Bauvorschrift& regel, const modell::Bauvorschrift& geprueft) const;
    // Brings this computer's tools in line with the rules; without tool care: none.
    std::optional<std::string> WerkzeugeAngleichenAsync(std::stop_token stop);

    // ---- Offer and branch reports ----

    // Reports the offer (the rules this computer may run from every known repository, and the
    // order kinds it takes), then the branches of the known projects. Reports that do not arrive
    // are repeated by the next tick that reports.
    void AngebotMeldenAsync(std::stop_token stop, bool erzwingen);
    // True when the service asked for a fresh offer and it was reported.
    bool AngebotAuffrischenAsync(std::stop_token stop);
    // The origin branches of each project's repository (the first pair of a project counts).
    void ZweigeMeldenAsync(const std::vector<std::pair<std::string, std::string>>& paare, std::stop_token stop);
    // The processor architecture of a machine name as the offer spells it: "X64", "Arm64", "X86",
    // or the name itself for others.
    static std::string Architektur(std::string_view maschine);
    // This computer's.
    static std::string Architektur();

    // The clean-up executor; without one clean-up orders are refused.
    void SetzeReiniger(std::shared_ptr<Reiniger> reiniger) { reiniger_ = std::move(reiniger); }
    Reiniger* Reinigung() const { return reiniger_.get(); }

    // ---- AI runs and capability questions (helfer/ki/) ----

    // The model endpoints; none: no capability questions.
    void SetzeAnschluesse(std::shared_ptr<Anschluesse> anschluesse) { anschluesse_ = std::move(anschluesse); }
    const std::shared_ptr<Anschluesse>& Endpunkte() const { return anschluesse_; }
    // The AI tools; none: AI orders are refused.
    void SetzeKiWerkzeuge(std::shared_ptr<KiWerkzeuge> werkzeuge) { kiWerkzeuge_ = std::move(werkzeuge); }
    const std::shared_ptr<KiWerkzeuge>& Ki() const { return kiWerkzeuge_; }
    // Carries out an AI order ("ki-<tool>"); every outcome is reported to the service.
    void KiLaufAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // One AI call under the order's abort watch, with its usage reported.
    KiAufrufErgebnis KiAufrufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                   std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                   const std::filesystem::path& ordner, std::stop_token stop);
    // The same with the answer written into `antwortdatei`; the result then holds no answer.
    KiAufrufErgebnis KiAufrufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                   std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                   const std::filesystem::path& ordner, const std::filesystem::path& antwortdatei,
                                   std::stop_token stop);
    // Downloads the order's images into ".steuerhof-bilder" of the folder; the input with their
    // paths appended to the order text, or unchanged when none was stored.
    modell::KiEingabe BilderHolenAsync(const modell::Bauauftrag& auftrag, const modell::KiEingabe& eingabe,
                                       const std::filesystem::path& ordner, std::stop_token stop);
    // Asks a model endpoint the order's question ("faehigkeit-<name>").
    void FaehigkeitAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // The tool round: under the one-order lock (skipped while an order runs) alignment and tool
    // report. Without tool care it refreshes the AI offer within `WerkzeugmeldungFrist` and
    // reports the offer when it changed.
    void WerkzeugRundeAsync(std::stop_token stop);
    // The answer as a summary shows it: its first 2,000 characters and " …" when longer.
    static std::string Zusammenfassung(std::string_view antwort);
    // The same for an answer in a file, of which only the beginning is read.
    static std::string ZusammenfassungAus(const std::filesystem::path& antwortdatei);
    // "Keine Antwort innert <minutes> Minuten."
    static std::string KeineAntwort(std::chrono::milliseconds frist);

    // ---- Branch sending and shared git helpers (helfer/ki/BauausfuehrerZweigSenden.cpp) ----

    // Packs a local branch's own commits into "zweig.bundle" and uploads it ("zweig-senden").
    void ZweigSendenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // The first known repository of the project that has the local branch, or none.
    std::optional<std::filesystem::path> RepoMitZweigAsync(std::string_view projekt, std::string_view zweig,
                                                           std::stop_token stop) const;
    // A warning line when the worktree that has the branch checked out holds uncommitted changes.
    static std::string UngesichertAsync(const std::filesystem::path& repo, std::string_view zweig, std::stop_token stop);
    // Fetches the branch from a hand-over's bundle into its review reference; the reference's hash
    // or none.
    std::optional<std::string> ZweigAusBuendelAsync(const std::filesystem::path& repo, std::int64_t uebergabe,
                                                    std::string_view zweig, std::stop_token stop) const;
    // The hash of the local branch, else of origin's, else none.
    static std::optional<std::string> ZweigSpitzeAsync(const std::filesystem::path& repo, std::string_view zweig,
                                                       std::stop_token stop);
    // The full hash of a revision; UngueltigeOperation otherwise.
    static std::string RevAsync(const std::filesystem::path& ordner, std::string_view revision, std::stop_token stop);
    // The tree hash of the folder's index.
    static std::string BaumAsync(const std::filesystem::path& ordner, std::stop_token stop);
    // Trimmed, non-empty lines.
    static std::vector<std::string> Zeilen(std::string_view text);
    // The last `n` lines of the trimmed text, trimmed.
    static std::string Letzte(std::string_view text, std::size_t n);

    // ---- Reviews (helfer/ki/BauausfuehrerReview.cpp, BauausfuehrerZweigreview.cpp) ----

    // Reviews a worker's change set and brings it onto main. Raises UngueltigeOperation before any
    // report when the input has no review part.
    void ReviewLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge, std::string_view werkzeug,
                         const modell::KiEingabe& eingabe, std::stop_token stop);
    // Lets an analyst read an area and reports its redacted findings; pushes nothing.
    void SecurityLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge, std::string_view werkzeug,
                           const modell::KiEingabe& eingabe, std::stop_token stop);
    // Reviews a whole branch and squashes it onto main when the reviewer is content.
    void ZweigreviewLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge, std::string_view werkzeug,
                              const modell::KiEingabe& eingabe, std::stop_token stop);
    // Sends a branch back with findings, or because of conflicts; both end the order `Fertig`.
    void MaengelAsync(const modell::Bauauftrag& auftrag, const std::vector<std::string>& befunde, std::stop_token stop,
                      const std::optional<std::string>& text = std::nullopt);
    void KonfliktAsync(const modell::Bauauftrag& auftrag, const std::vector<std::string>& befunde,
                       std::string_view text, std::stop_token stop);
    // Whether the file still holds a "<<<<<<< " or ">>>>>>> " line; an unreadable file does.
    static bool HatKonfliktmarken(const std::filesystem::path& datei);
    // Takes the service's main-branch lock for the project, asking at once and then every
    // `ReviewSperreTakt` until `ReviewSperreWarten` has passed; then UngueltigeOperation
    // "main blieb gesperrt (<holder>)" + `schluss`.
    void MainSperreAsync(std::string_view projekt, std::string_view halter, std::string_view schluss,
                         std::stop_token stop);

    // ---- Release run and roadmap follow-up (helfer/ki/BauausfuehrerFassung.cpp, BauausfuehrerRoadmap.cpp) ----

    // Drives a release rule's script through "stand", "setzen", "pruefen" and "ausliefern" and
    // reports the final state itself; a cancellation is raised again after the reservation is
    // withdrawn.
    void FassungslaufAsync(const modell::Bauauftrag& auftrag, const modell::Bauvorschrift& regel,
                           const std::filesystem::path& repo, const std::filesystem::path& worktree,
                           std::stop_token stop);
    // The subject lines since the product's last release tag (or of the last 20 commits).
    static std::vector<std::string> AenderungenSeitAsync(const std::filesystem::path& worktree,
                                                         std::string_view produkt, std::stop_token stop);
    // Rewrites "fertig (nächste Fassung)" to the release number in main's roadmap ("roadmap-fassung").
    void RoadmapFassungAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // Marks the reviewed task "fertig (nächste Fassung)" in the first roadmap of the worktree that
    // lists it; the changed roadmap's relative path, or none.
    static std::optional<std::string> RoadmapNachtragenAsync(const std::filesystem::path& worktree,
                                                             const modell::ZweigreviewAuftrag& teil,
                                                             const std::vector<std::string>& geaendert,
                                                             std::stop_token stop);
    // The full hash of a release's commit in the repository (its `Commit`, else its tag), or none.
    static std::optional<std::string> FassungsstandAsync(const std::filesystem::path& repo,
                                                         const modell::RoadmapFassungsEingabe& eingabe,
                                                         std::stop_token stop);

    // ---- Tool care (helfer/werkzeugpflege/BauausfuehrerWerkzeug*.cpp) ----

    // The tool care core; none: tool orders fail, rounds and reports do nothing.
    void SetzeWerkzeugpfleger(std::shared_ptr<Werkzeugpfleger> pfleger) { pfleger_ = std::move(pfleger); }
    const std::shared_ptr<Werkzeugpfleger>& Pfleger() const { return pfleger_; }
    // The admin set-up; none: the admin orders fail.
    void SetzeAdminEinrichtung(std::shared_ptr<AdminEinrichtung> einrichtung) { admin_ = std::move(einrichtung); }
    // Carries out one tool-care order; every outcome except an abort at the service is reported.
    void WerkzeugAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // The tool report: catalogue, requirements, state, AI programs and hardware, sent to the service.
    void WerkzeugeMeldenAsync(std::stop_token stop);
    // The signed catalogue of the first repository whose origin has one that verifies, extended by
    // the device catalogue; an empty one when none does.
    modell::Werkzeugkatalog KatalogAsync(std::stop_token stop);
    modell::Werkzeugkatalog MitGeraetenAsync(const modell::Werkzeugkatalog& katalog, std::stop_token stop);
    // The tool versions the known repositories ask for.
    std::vector<Werkzeugbedarf> BedarfAsync(std::stop_token stop);
    // The key that verifies catalogue signatures (Base64 DER); the product's by default.
    void SetzeKatalogschluessel(std::string schluessel) { katalogschluessel_ = std::move(schluessel); }
    static std::string Produktschluessel();

    // Runs `arbeit` with a token cancelled by `stop` or after `frist`, and stops waiting at that
    // point even when the work does not react. A limit that runs out (or any cancellation while
    // `stop` is intact) writes "… nicht fertig innert <s> s – übersprungen." and gives the default
    // value; the abandoned work is kept until `VerlasseneAbwarten`, so it cannot overlap the next
    // order.
    template <class Arbeit>
    auto BegrenztAsync(std::string_view name, std::chrono::milliseconds frist, Arbeit arbeit, std::stop_token stop)
        -> decltype(arbeit(std::stop_token{}));
    // Waits until work abandoned by `BegrenztAsync` has ended.
    void VerlasseneAbwarten();

    // ---- Package mirror of foreign builds (helfer/fremdbau/BauausfuehrerSpiegeln.cpp) ----

    // Runs "dotnet --list-runtimes" in the isolated environment within the limit: (exit code, output).
    using Laufzeitabfrage =
        std::function<std::pair<std::int32_t, std::string>(std::chrono::milliseconds zeitlimit, std::stop_token stop)>;
    // The loader of the package mirror; none: foreign builds get no mirror.
    void SetzePaketlader(std::shared_ptr<Paketlader> lader) { paketlader_ = std::move(lader); }
    // Reads the source's lock files, loads their packages into <arbeitsordner>/spiegel and
    // prepares the build for them: (prepared kinds of "nuget", "npm", "crates", error text).
    std::pair<std::set<std::string>, std::optional<std::string>> SpiegelnAsync(
        std::string_view art, const modell::FremdbauEingabe& eingabe, const std::filesystem::path& arbeitsordner,
        const std::filesystem::path& quelle, std::string_view wo, const Laufzeitabfrage& laufzeiten,
        std::string_view spiegelImBau, std::chrono::steady_clock::time_point frist, Mitschrift& mitschrift,
        std::stop_token stop);
    // The project folder inside a source: the source itself without project, the project's folder
    // when it names a file, else the project path.
    static std::filesystem::path Projektordner(const std::filesystem::path& quelle,
                                               const std::optional<std::string>& projekt);
    // The nearest `name` from `start` upwards, never above `wurzel`.
    static std::optional<std::filesystem::path> Sperrdatei(const std::filesystem::path& wurzel,
                                                           const std::filesystem::path& start, std::string_view name);

    // ---- Foreign builds (helfer/fremdbau/BauausfuehrerFremd*.cpp) ----

    // Program name → the file to start, or the bare name when none is found.
    using Programmfinder = std::function<std::string(std::string_view programm)>;
    // Ends the processes left in a macOS sandbox folder: (ended, still alive).
    using Sandboxraeumer =
        std::function<std::pair<std::int32_t, std::int32_t>(std::string_view sandbox, std::stop_token stop)>;
    using Zeitpunkt = std::chrono::steady_clock::time_point;
    // The transcript of a foreign build: unbounded in practice, sent whole with the final report.
    static constexpr std::size_t Fremdgrenze = std::size_t{1} << 40;

    // The drop-store client; without one no foreign builds are offered or taken.
    void SetzeFremdquelle(std::shared_ptr<kunde::Fremdquelle> quelle) { fremdquelle_ = std::move(quelle); }
    const std::shared_ptr<kunde::Fremdquelle>& Fremdquelle() const { return fremdquelle_; }
    // Seams of the foreign builds (tests replace them): the program finder (default: the search
    // path, else the bare name), this computer's system name, whether the macOS sandbox can be used
    // (default: only on macOS) and the sandbox's process clean-up.
    void SetzeProgrammfinder(Programmfinder finder) { finder_ = std::move(finder); }
    std::string Finde(std::string_view programm) const;
    void SetzeSystem(std::string system) { system_ = std::move(system); }
    std::string System() const;
    void SetzeMacosVerfuegbar(std::function<bool()> verfuegbar) { macosVerfuegbar_ = std::move(verfuegbar); }
    void SetzeSandboxraeumer(Sandboxraeumer raeumer) { sandboxraeumer_ = std::move(raeumer); }
    // The sandbox tool (tests start a stand-in of the same call form).
    void SetzeSandboxProgramm(std::string programm) { sandboxProgramm_ = std::move(programm); }

    // Carries out one foreign build ("fremdbau-<art>"); every outcome is reported to the service.
    void FremdbauAsync(const modell::Bauauftrag& auftrag, std::string_view art, std::stop_token stop);

    // The service's isolation answer for this computer; an unanswered question changes nothing.
    void IsolationLesenAsync(std::stop_token stop);
    bool BautIsoliert() const;
    bool MacosIsoliert() const;
    std::vector<std::string> FremdbauAngebot() const;
    // Found on the search path, or a file of that name in the working folder.
    bool Gibt(std::string_view programm) const;
    std::string SchluesselZeile(const std::optional<std::string>& bemerkung, const modell::FremdbauEingabe& e) const;
    std::string OrvaneSignieren() const;
    // The text without trailing white space; longer than `n` characters: "…" and its last `n`.
    static std::string Kurz(std::string_view text, std::size_t n);
    // The transcript tail of a step: source lines left out, the last 3000 characters.
    static std::string Schrittende(std::string_view text);

    // Every step of an external source in a fresh container without network.
    std::optional<std::string> IsoliertAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                             const std::filesystem::path& arbeitsordner,
                                             const std::filesystem::path& quelle, std::string_view name, Zeitpunkt frist,
                                             Mitschrift& mitschrift, std::stop_token stop);
    // Every step directly on this computer in the isolated environment.
    std::optional<std::string> SchritteAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                             const std::filesystem::path& quelle, const std::filesystem::path& aus,
                                             const std::filesystem::path& bau, std::string_view name, Zeitpunkt frist,
                                             const Abschottung* abschottung, Mitschrift& mitschrift,
                                             std::stop_token stop);
    // Removes a container left by an aborted step; failures are swallowed.
    void ContainerWegAsync(const std::string& docker, std::string_view name) const;
    // One docker run of a container named `name`, removed unless the run ended by itself.
    Prozessausgabe ImContainerAsync(const std::string& docker, const std::vector<std::string>& argumente,
                                    const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                    std::string_view name, std::stop_token stop) const;
    // The names of the containers docker still knows of the order's `name` (itself or "<name>-…");
    // UngueltigeOperation when docker cannot tell.
    std::vector<std::string> ContainerDesAuftrags(const std::string& docker, std::string_view name) const;

    // Every step under the macOS sandbox with a profile of the order's own.
    std::optional<std::string> MacosAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                          const std::filesystem::path& arbeitsordner,
                                          const std::filesystem::path& quelle, const std::filesystem::path& aus,
                                          const std::filesystem::path& bau, std::string_view name, Zeitpunkt frist,
                                          const Abschottung* abschottung, Mitschrift& mitschrift, std::stop_token stop);
    // The folders the sandbox may read (profile form), for the programs the steps start.
    static std::vector<std::string> Lesepfade(const std::vector<std::string>& programme,
                                              const Abschottung::Karte& umgebung,
                                              const std::filesystem::path& arbeitsordner,
                                              const std::optional<std::filesystem::path>& heim,
                                              const std::optional<std::filesystem::path>& temp,
                                              const std::optional<std::filesystem::path>& einstellungen);
    // "/"-separated, without ":" and trailing "/", with one leading "/".
    static std::string ProfilPfad(const std::filesystem::path& pfad);
    // `a` equals `b` or lies below it.
    static bool Innen(std::string_view a, std::string_view b);
    // The relative path of the first link below the folder that points outside it, or none.
    static std::optional<std::string> VerweisNachAussen(const std::filesystem::path& ordner);

    // Builds with one of the source's own rules.
    std::optional<std::string> VorschriftAusQuelleAsync(const modell::FremdbauEingabe& e,
                                                        const std::filesystem::path& quelle,
                                                        const std::filesystem::path& aus, Zeitpunkt frist,
                                                        const Abschottung* abschottung, Mitschrift& mitschrift,
                                                        std::stop_token stop);

    // The work folder of an order: <temp>/steuerhof-fremdbau/<nr>.
    static std::filesystem::path FremdOrdner(std::int64_t nr);
    // The package folder beside a work folder ("<nr>-paket"): the helper's alone, never mounted
    // into a build, so nothing the build plants there steers what is packed or uploaded.
    static std::filesystem::path FremdPaketordner(const std::filesystem::path& arbeitsordner);
    // Creates the work folders' root for the helper alone (0700); a link or a folder of another
    // user there is refused with UngueltigeOperation.
    static void FremdWurzelAnlegen();
    // Removes the order's work and package folders, its sealed source, the containers of its
    // `container` name (given when its build ran containers) and (kind "docker") its image; the
    // transcript line (with line break) that names what is left.
    std::string FremdAufraeumenAsync(std::string_view projekt, const std::filesystem::path& arbeitsordner,
                                     const std::optional<std::string>& abbild, const std::optional<std::string>& quelle,
                                     const std::optional<std::string>& container = std::nullopt);
    // Removes the work folders an earlier run left behind below `temp` (the account's own
    // temporary folder when not given); their number.
    static std::int32_t FremdresteWegraeumen(const Fehlerzeile& fehler = {},
                                             const std::optional<std::filesystem::path>& temp = std::nullopt);
    // Between two failed attempts of the clean-up (tests shorten it).
    std::chrono::milliseconds FremdAufraeumTakt = std::chrono::seconds(2);

private:
    // One AI call (`aufruf` with the watch's token) under the order's abort watch.
    KiAufrufErgebnis KiAufruf(const modell::Bauauftrag& auftrag,
                              const std::function<KiErgebnis(std::stop_token)>& aufruf, std::stop_token stop);
    // A stop source that `frist` cancels, measured by the executor's clock.
    struct Grenze;
    std::shared_ptr<Grenze> GrenzeFuer(std::stop_token stop, std::chrono::milliseconds frist);
    static std::stop_token GrenzToken(const Grenze& grenze);
    void Verlassen(std::future<void> lauf);
    // `arbeit` on a thread of its own; one that cannot start (a limit on processes or threads)
    // raises UngueltigeOperation "<was> lässt sich nicht starten: …", which fails the order.
    template <class Arbeit>
    static auto Nebenher(std::string_view was, Arbeit arbeit);
    // Whether the source's project has a "package-lock.json".
    static bool MitSperrdatei(const std::filesystem::path& quelle, const modell::FremdbauEingabe& e);
    // The release run after the container steps; its failures only go into the transcript.
    void Freigeben(const std::string& docker, const std::string& abbild, const std::string& werk,
                   std::string_view name, Mitschrift& mitschrift) const;
    void KiRundeAsync(std::stop_token stop);
    void Uebersprungen(std::string_view name, std::chrono::milliseconds frist) const;
    void WerkzeugArbeitAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    std::optional<std::filesystem::path> ErstesRepo() const;

    void RegellaufAsync(const modell::Bauauftrag& auftrag, std::stop_token stop);
    // The test gate of a branch review: its notes when every command passed; none when it sent
    // the branch back. `mainOrdner` is set once the main-comparison worktree exists.
    std::optional<std::vector<std::string>> TestschleuseAsync(const std::filesystem::path& worktree,
                                                               const std::filesystem::path& repo,
                                                               const modell::Bauauftrag& auftrag,
                                                               const modell::ZweigreviewAuftrag& teil,
                                                               std::string_view beschreibung,
                                                               const std::vector<std::string>& commitdateien,
                                                               std::optional<std::filesystem::path>& mainOrdner,
                                                               std::stop_token stop);
    // The refusal of an order kind this helper does not take.
    void Ablehnen(const modell::Bauauftrag& auftrag, std::string_view art, std::stop_token stop);
    void Melde(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& text,
               std::optional<std::int32_t> minuten, std::stop_token stop) const;
    void Fehlermeldung(std::string_view meldung) const;
    void PruefeOffen() const;
    // An error escaped the handler of a fetched order: said on standard error, and reported for
    // the order unless it already has a final state.
    void Entglitten(const modell::Bauauftrag& auftrag, const std::exception_ptr& fehler);

    std::shared_ptr<kunde::DienstKunde> dienst_;
    std::shared_ptr<kunde::DienstKunde> baukunde_;
    std::shared_ptr<const BauStarter> starter_;
    kunde::HelferEinstellungen einstellungen_;
    RepoSuche repoDesProjekts_;
    RepoListe alleRepos_;
    RepoPaare projekte_;
    BauausfuehrerOptionen optionen_;
    std::shared_ptr<Reiniger> reiniger_;
    plattform::Uhr& uhr_;
    std::atomic<bool> entsorgt_{false};
    std::shared_ptr<Paketlader> paketlader_;
    std::shared_ptr<Anschluesse> anschluesse_;
    std::shared_ptr<KiWerkzeuge> kiWerkzeuge_;
    std::shared_ptr<Werkzeugpfleger> pfleger_;
    std::shared_ptr<AdminEinrichtung> admin_;
    std::shared_ptr<kunde::Fremdquelle> fremdquelle_;
    Programmfinder finder_;
    std::string system_;
    std::function<bool()> macosVerfuegbar_;
    Sandboxraeumer sandboxraeumer_;
    std::string sandboxProgramm_{plattform::macos::SandboxExec::Programm};
    // The service's isolation answer: the flags first, then the read mark (release/acquire).
    std::atomic<bool> isolationBekannt_{false};
    std::atomic<bool> isolationWert_{false};
    std::atomic<bool> isolationGelesen_{false};
    std::string katalogschluessel_ = Produktschluessel();
    std::mutex verlassenMutex_;
    std::vector<std::future<void>> verlassen_;

    Einzelsperre auftragssperre_;
    // Orders of the running fetch round that got a final state through `Melde`.
    mutable std::mutex endstandMutex_;
    mutable std::set<std::int64_t> beendet_;
    // Full path in upper case → the repository's lock; entries live as long as the executor.
    std::mutex sperrenMutex_;
    std::map<std::string, std::unique_ptr<Einzelsperre>> sperren_;
    // Repository folder as passed → time of the last fetch for origin reads.
    std::mutex originMutex_;
    std::map<std::string, std::chrono::steady_clock::time_point> originZeiten_;
};

template <class Arbeit>
auto Bauausfuehrer::Nebenher(std::string_view was, Arbeit arbeit) {
    try {
        return std::async(std::launch::async, std::move(arbeit));
    } catch (const std::system_error& fehler) {
        throw plattform::UngueltigeOperation(std::string(was) + " lässt sich nicht starten: " + fehler.what());
    }
}

template <class Arbeit>
auto Bauausfuehrer::BegrenztAsync(std::string_view name, std::chrono::milliseconds frist, Arbeit arbeit,
                                  std::stop_token stop) -> decltype(arbeit(std::stop_token{})) {
    using Ergebnis = decltype(arbeit(std::stop_token{}));
    struct Stand {
        std::mutex mutex;
        std::condition_variable_any fertig;
        bool ende = false;
        Ergebnis wert{};
        std::exception_ptr fehler;
    };
    auto grenze = GrenzeFuer(stop, frist);
    auto token = GrenzToken(*grenze);
    auto stand = std::make_shared<Stand>();
    auto lauf = Nebenher(name, [stand, token, arbeit = std::move(arbeit)]() mutable {
        Ergebnis wert{};
        std::exception_ptr fehler;
        try {
            wert = arbeit(token);
        } catch (...) {
            fehler = std::current_exception();
        }
        std::lock_guard sperre(stand->mutex);
        stand->wert = std::move(wert);
        stand->fehler = fehler;
        stand->ende = true;
        stand->fertig.notify_all();
    });
    bool ende;
    {
        std::unique_lock sperre(stand->mutex);
        ende = stand->fertig.wait(sperre, token, [&] { return stand->ende; });
    }
    // A work that ends only because the limit cancelled it counts as not finished in time.
    if (!ende || token.stop_requested()) {
        Verlassen(std::move(lauf));
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        Uebersprungen(name, frist);
        return Ergebnis{};
    }
    lauf.get();
    if (stand->fehler) {
        try {
            std::rethrow_exception(stand->fehler);
        } catch (const plattform::AbbruchFehler&) {
            if (stop.stop_requested()) throw;
            Uebersprungen(name, frist);
            return Ergebnis{};
        }
    }
    return std::move(stand->wert);
}

}  // namespace orvane::helfer
