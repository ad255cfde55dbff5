/*
 * Fetches commands for this computer from the service and carries them out by running git and the
 * claude program, with at most HoechstensLaufend at work. AbholenAsync queues new commands,
 * StarteWartende gives each a thread, and Durchfuehren prepares, runs and reports it; a session
 * created here that ended well is then offered to the clean-up. The lists, aktiv_ and endet_ are
 * shared by callers and worker threads under mutex_, while reposperren_ keeps git work on one
 * repository apart. Preparation signals failure by throwing, and Durchfuehren turns the known
 * errors into reports.
 */
#include "helfer/Befehlsausfuehrer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "helfer/SitzungsLeser.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Befehl;
using modell::BefehlsArt;
using modell::BefehlsStand;
using plattform::Text;
using plattform::UngueltigeOperation;

namespace {
constexpr std::string_view Hex = "0123456789abcdef";

std::string ZufallsHex() {
    auto bytes = plattform::Zufall::Ziehe(16);
    // The low four bits stay random and the high four become 4, so 0xAB turns into 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF and the digit here is 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string aus;
    for (auto b : bytes) {
        aus += Hex[b >> 4];
        aus += Hex[b & 0x0F];
    }
    return aus;
}

// Cuts the 32 digits at 8, 12, 16 and 20 into the usual 8-4-4-4-12 form.
std::string NeueGuid() {
    auto hex = ZufallsHex();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// substr stops at the end, so an id shorter than eight characters comes back whole.
std::string Kurz(std::string_view id) { return std::string(id.substr(0, 8)); }

std::string Unbekannt(std::string_view id) {
    return "Sitzung " + Kurz(id) + " ist auf diesem Rechner unbekannt.";
}

// Which errors become a "Fehlgeschlagen" report; a cancellation and anything else end unreported.
bool Gemeldet(const std::exception& fehler) {
    return dynamic_cast<const UngueltigeOperation*>(&fehler) || dynamic_cast<const plattform::EinAusgabeFehler*>(&fehler) ||
           dynamic_cast<const plattform::ZugriffVerweigert*>(&fehler) ||
           dynamic_cast<const std::system_error*>(&fehler) || dynamic_cast<const fs::filesystem_error*>(&fehler);
}

std::vector<std::uint8_t> LiesBytes(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) throw plattform::EinAusgabeFehler("Das Bündel " + datei.string() + " ließ sich nicht lesen.");
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void SchreibeBytes(const fs::path& datei, std::span<const std::uint8_t> bytes) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!aus) throw plattform::EinAusgabeFehler("Das Bündel " + datei.string() + " ließ sich nicht schreiben.");
}

// Ties a bundle file to a scope, so it also goes when a step throws. The error code keeps the
// destructor from throwing, and a file that was never created is no error.
struct Weg {
    fs::path Datei;
    ~Weg() {
        std::error_code egal;
        fs::remove(Datei, egal);
    }
};
}  // namespace

Befehlsausfuehrer::Befehlsausfuehrer(std::shared_ptr<kunde::DienstKunde> kunde, kunde::HelferEinstellungen einstellungen,
                                     Ordnersuche sitzungsordner, Ordnersuche projektordner, BefehlsOptionen optionen)
    : kunde_(std::move(kunde)),
      einstellungen_(std::move(einstellungen)),
      sitzungsordner_(std::move(sitzungsordner)),
      projektordner_(std::move(projektordner)),
      optionen_(std::move(optionen)) {
    // Filling the gaps here lets the other methods call Prozess and Uhr without testing them. Temp
    // and Projektordner may stay unset and are tested where they are used.
    if (!optionen_.Prozess) optionen_.Prozess = &ProzessStarter::LaufeAsync;
    if (!optionen_.Uhr) optionen_.Uhr = &plattform::Uhr::System();
}

// The lists are swapped out under the lock but joined after it: a finishing worker takes mutex_
// itself, so joining while holding it would deadlock. endet_ keeps such a worker from starting
// another command.
Befehlsausfuehrer::~Befehlsausfuehrer() {
    std::list<Lauf> laeufe;
    std::deque<Befehl> wartend;
    {
        std::lock_guard sperre(mutex_);
        endet_ = true;
        laeufe.swap(laeufe_);
        wartend.swap(wartend_);
    }
    // All runs are asked to stop before the first join, so they wind down side by side instead of
    // one after another.
    for (auto& lauf : laeufe) lauf.Faden.request_stop();
    // The service handed these out once and will not again: without a report they would stay
    // fetched for good. Side by side, since the watchdog gives a stopping helper only seconds.
    std::vector<std::jthread> meldungen;
    // meldungen is declared last and therefore joined first, then the workers in laeufe. The
    // members they use are still alive, since those go only after this body.
    for (const auto& befehl : wartend)
        meldungen.emplace_back([this, nr = befehl.Nr] { MeldeFehlschlag(nr, std::string(Abgebrochen)); });
    // The jthreads join as the lists go.
}

// Needs mutex_ held. Erasing a Lauf joins its thread, which is harmless under the lock because the
// flag is set as the thread's last act, when it no longer needs mutex_.
void Befehlsausfuehrer::Aufraeumen() {
    laeufe_.remove_if([](const Lauf& lauf) { return lauf.Fertig->load(); });
}

// Counts waiting commands and also runs that are only in their clean-up, so the number can exceed
// aktiv_ even with an empty queue.
std::int32_t Befehlsausfuehrer::Laufend() {
    std::lock_guard sperre(mutex_);
    Aufraeumen();
    return static_cast<std::int32_t>(laeufe_.size() + wartend_.size());
}

// Needs mutex_ held. A finished run no longer counts, so a number the service hands out again
// afterwards is accepted as new.
bool Befehlsausfuehrer::Hier(std::int64_t nr) const {
    return std::any_of(laeufe_.begin(), laeufe_.end(),
                       [&](const Lauf& lauf) { return lauf.Nr == nr && !lauf.Fertig->load(); }) ||
           std::any_of(wartend_.begin(), wartend_.end(), [&](const Befehl& befehl) { return befehl.Nr == nr; });
}

std::int32_t Befehlsausfuehrer::AbholenAsync(std::stop_token stop) {
    // The service is asked before the lock is taken, so a slow answer does not hold up workers
    // that want to give back their place.
    auto befehle = kunde_->BefehleAsync(einstellungen_.RechnerName(), stop);
    std::lock_guard sperre(mutex_);
    Aufraeumen();
    for (const auto& befehl : befehle)
        if (!Hier(befehl.Nr)) wartend_.push_back(befehl);
    StarteWartende();
    // The number the service delivered, including commands that were skipped because they are
    // already here.
    return static_cast<std::int32_t>(befehle.size());
}

// Needs mutex_ held; called after fetching and by each worker that gives back its place. With a
// limit of 2 and three commands waiting, two start now and the third when one of them is done.
void Befehlsausfuehrer::StarteWartende() {
    while (!endet_ && aktiv_ < HoechstensLaufend && !wartend_.empty()) {
        auto befehl = std::move(wartend_.front());
        wartend_.pop_front();
        // The place is taken before the thread exists, so the loop condition already counts it.
        ++aktiv_;
        auto fertig = std::make_shared<std::atomic<bool>>(false);
        // Nr is copied before the command moves into the thread. A list keeps this reference valid
        // while other runs come and go, and the thread holds its own share of the flag.
        auto& lauf = laeufe_.emplace_back(Lauf{.Nr = befehl.Nr, .Fertig = fertig, .Faden = {}});
        lauf.Faden = std::jthread([this, befehl = std::move(befehl), fertig](std::stop_token eigenes) {
            auto sitzung = Durchfuehren(befehl, eigenes);
            {
                // The clean-up's wait holds no place.
                std::lock_guard sperre(mutex_);
                // Returning the place and starting the next command happen under one lock, so the
                // queue moves on without waiting for another fetch.
                --aktiv_;
                StarteWartende();
            }
            if (sitzung) {
                try {
                    AbgeschlossenLoeschenAsync(befehl.Projekt, *sitzung, eigenes);
                } catch (const std::exception&) {
                }
            }
            // Must stay the last statement: from here on Aufraeumen may join this thread while
            // holding mutex_.
            fertig->store(true);
        });
    }
}

void Befehlsausfuehrer::Melde(std::int64_t nr, BefehlsStand stand, const std::optional<std::string>& meldung,
                              std::stop_token stop) {
    kunde_->BefehlsStandAsync(nr, stand, meldung, stop);
}

// Uses a fresh stop token, because the run's own may already be stopped and would cancel this very
// report. Nothing may escape: it also runs as the body of a thread, where an exception would end
// the process.
void Befehlsausfuehrer::MeldeFehlschlag(std::int64_t nr, const std::string& meldung) noexcept {
    try {
        Melde(nr, BefehlsStand::Fehlgeschlagen, meldung, {});
    } catch (const std::exception&) {
        // The report failing as well leaves the command at the service as fetched.
    }
}

// Carries out one command on the caller's thread, outside the queue and its limit, with the same
// clean-up as the queued path.
void Befehlsausfuehrer::AusfuehrenAsync(const Befehl& befehl, std::stop_token stop) {
    auto sitzung = Durchfuehren(befehl, stop);
    if (!sitzung) return;
    // The state is reported already: a failing clean-up only ends the task.
    try {
        AbgeschlossenLoeschenAsync(befehl.Projekt, *sitzung, stop);
    } catch (const std::exception&) {
    }
}

// Returns a session id only when a session created here ended with code 0; failures and other
// kinds of command give nullopt. Exceptions are dealt with inside, so a worker can go on to give
// back its place.
std::optional<std::string> Befehlsausfuehrer::Durchfuehren(const Befehl& befehl, std::stop_token stop) {
    try {
        // Handing over runs the program inside AbgebenAsync, because its output is needed for the
        // note, so it skips the common run below.
        if (befehl.Art == BefehlsArt::Abgeben) {
            AbgebenAsync(befehl, stop);
            Melde(befehl.Nr, BefehlsStand::Erledigt, std::nullopt, stop);
            return std::nullopt;
        }
        auto [ordner, argumente] = befehl.Art == BefehlsArt::Uebernehmen ? UebernehmenVorbereitenAsync(befehl, stop)
                                                                          : VorbereitenAsync(befehl, stop);
        auto ergebnis = optionen_.Prozess(Claude(), argumente, ordner, stop);
        if (ergebnis.Code != 0) {
            Melde(befehl.Nr, BefehlsStand::Fehlgeschlagen, "claude endete mit " + std::to_string(ergebnis.Code), stop);
            return std::nullopt;
        }
        Melde(befehl.Nr, BefehlsStand::Erledigt, std::nullopt, stop);
        // Only these two kinds create their session here. A resumed one existed before the command
        // and is not offered for clean-up.
        if (befehl.Art == BefehlsArt::Starten || befehl.Art == BefehlsArt::Uebernehmen) return NeueSitzung(argumente);
    } catch (const plattform::AbbruchFehler&) {
        // Stopped by the helper: the command is not carried out and the service must learn so.
        if (stop.stop_requested()) MeldeFehlschlag(befehl.Nr, std::string(Abgebrochen));
    } catch (const std::exception& fehler) {
        if (Gemeldet(fehler)) MeldeFehlschlag(befehl.Nr, fehler.what());
    }
    return std::nullopt;
}

std::string Befehlsausfuehrer::Claude() const {
    // An unset and an empty setting both fall back to the plain program name.
    return einstellungen_.Claude && !einstellungen_.Claude->empty() ? *einstellungen_.Claude : "claude";
}

// Only forms a path; the random part keeps parallel runs apart, and the caller puts it into a Weg
// to have the file removed.
fs::path Befehlsausfuehrer::Buendeldatei() const {
    auto ordner = optionen_.Temp ? *optionen_.Temp : plattform::Privattemp::Wurzel();
    return ordner / ("steuerhof-" + ZufallsHex() + ".bundle");
}

Befehlsausfuehrer::Vorbereitung Befehlsausfuehrer::VorbereitenAsync(const Befehl& befehl, std::stop_token stop) {
    switch (befehl.Art) {
        case BefehlsArt::Starten: {
            const auto repo = Repo(befehl.Projekt);
            const auto id = NeueGuid();
            // For an id starting 3f2a9c10 and the task "T 42", the branch becomes
            // claude/3f2a9c10/steuerhof-t-42 and the worktree folder steuerhof-3f2a9c10.
            const auto kurz = Kurz(id);
            const auto arbeit = Arbeit(befehl.Aufgabe);
            const auto zweig = "claude/" + kurz + "/" + arbeit;
            const auto worktree = repo / ".claude" / "worktrees" / ("steuerhof-" + kurz);
            {
                // Held for the fetch and the new worktree, which both write to the repository, and
                // released before the session runs, so a long session does not block others.
                auto halter = reposperren_.Halte(repo, stop);
                GitAsync(repo, {"fetch", "-q", "origin"}, stop);
                // The branch starts at the origin/main just fetched. The "--" keeps the path from
                // being read as an option.
                GitAsync(repo, {"worktree", "add", "-q", "-b", zweig, "--", worktree.string(), "origin/main"}, stop);
            }
            return {worktree,
                    {"-p", "Auftrag vom Steuerhof: " + befehl.Text.value_or(""), "--session-id", id,
                     "--permission-mode", einstellungen_.RechteModus, "--name",
                     "Steuerhof " + befehl.Aufgabe.value_or(arbeit)}};
        }
        case BefehlsArt::Fortsetzen:
        case BefehlsArt::Antworten: {
            if (!befehl.SitzungsId) throw UngueltigeOperation("Sitzung fehlt.");
            // Without a lookup function the session counts as unknown, just as when the lookup
            // finds nothing.
            auto ordner = sitzungsordner_ ? sitzungsordner_(*befehl.SitzungsId) : std::nullopt;
            if (!ordner) throw UngueltigeOperation(Unbekannt(*befehl.SitzungsId));
            const std::string vorsatz = befehl.Art == BefehlsArt::Antworten ? "Antwort von Ulbo über den Steuerhof: "
                                                                             : "Auftrag von Ulbo über den Steuerhof: ";
            return {fs::path(*ordner),
                    {"-p", vorsatz + befehl.Text.value_or(""), "--resume", *befehl.SitzungsId, "--permission-mode",
                     einstellungen_.RechteModus}};
        }
        default:
            throw UngueltigeOperation("Befehl " + modell::WertName(befehl.Art) + " kann dieser Helfer nicht ausführen.");
    }
}

// The order matters: the session first commits and writes its note, and only then is the branch
// bundled, otherwise the bundle would lack the last commit. A failure at any step throws, so
// Durchfuehren does not report Erledigt.
void Befehlsausfuehrer::AbgebenAsync(const Befehl& befehl, std::stop_token stop) {
    if (!befehl.SitzungsId) throw UngueltigeOperation("Sitzung fehlt.");
    if (!befehl.ZielRechner) throw UngueltigeOperation("Zielrechner fehlt.");
    auto ordner = sitzungsordner_ ? sitzungsordner_(*befehl.SitzungsId) : std::nullopt;
    if (!ordner) throw UngueltigeOperation(Unbekannt(*befehl.SitzungsId));
    const auto text = befehl.Text.value_or("");
    // The stock sentence says nothing beyond the prompt itself, so only a different, non-empty
    // text is passed on as a hint.
    const std::string hinweis = !text.empty() && text != "Bitte abgeben." ? " Hinweis von Ulbo: " + text : "";
    const auto aufforderung =
        "Übergabe vom Steuerhof: Deine Arbeit geht an den Rechner " + *befehl.ZielRechner +
        ". Committe jetzt deinen Stand auf deinem Zweig (nur committen, nicht pushen, nichts zusammenführen). "
        "Antworte danach nur mit einer Übergabenotiz in höchstens 20 Zeilen: was fertig ist, was als Nächstes kommt, "
        "offene Fragen und Fallen. Danach nichts mehr ändern." +
        hinweis;
    auto lauf = optionen_.Prozess(Claude(),
                                  {"-p", aufforderung, "--resume", *befehl.SitzungsId, "--permission-mode",
                                   einstellungen_.RechteModus, "--output-format", "json"},
                                  *ordner, stop);
    if (lauf.Code != 0)
        throw UngueltigeOperation("claude endete beim Abgeben mit " + std::to_string(lauf.Code) + ".");
    const auto notiz = Notiz(lauf.Text);
    std::string zweig;
    Weg buendel{Buendeldatei()};
    {
        auto halter = reposperren_.Halte(*ordner, stop);
        // git prints an empty line or nothing when no branch is checked out; after trimming, both
        // are empty and end the hand-over.
        zweig = std::string(Text::Getrimmt(GitAsync(*ordner, {"branch", "--show-current"}, stop)));
        if (zweig.empty()) throw UngueltigeOperation("Kein Zweig ausgecheckt – nichts abzugeben.");
        // "^origin/main" leaves out commits the other side can fetch itself. Git is called instead
        // of GitAsync because a failure is not final here: it also occurs when the branch has
        // nothing beyond origin/main, as git refuses an empty bundle.
        auto erst =
            Git(*ordner, {"-C", *ordner, "bundle", "create", buendel.Datei.string(), zweig, "^origin/main"}, stop);
        // Without origin/main the bundle holds the whole branch.
        if (erst.Code != 0) GitAsync(*ordner, {"bundle", "create", buendel.Datei.string(), zweig}, stop);
    }
    // The size is taken from the disk, so an oversized bundle is refused before it is read into
    // memory. The message rounds down: 10,900,000 bytes read as 10 MB.
    const auto groesse = fs::file_size(buendel.Datei);
    if (groesse > BuendelHoechstens)
        throw UngueltigeOperation("Bündel zu gross (" + std::to_string(groesse / (1024 * 1024)) + " MB).");
    const auto bytes = LiesBytes(buendel.Datei);
    auto annahme = kunde_->UebergabeHochladenAsync(befehl.Projekt, *befehl.ZielRechner, zweig, befehl.Aufgabe, notiz,
                                                   bytes, stop);
    if (!annahme.Angenommen) throw UngueltigeOperation("Der Dienst hat die Übergabe nicht angenommen.");
}

// Checks the number, the package and the branch name before anything in the repository changes,
// then brings in the branch and returns the folder and arguments for a new session.
Befehlsausfuehrer::Vorbereitung Befehlsausfuehrer::UebernehmenVorbereitenAsync(const Befehl& befehl,
                                                                                std::stop_token stop) {
    if (!befehl.Uebergabe) throw UngueltigeOperation("Nummer der Übergabe fehlt.");
    const auto nr = std::to_string(*befehl.Uebergabe);
    auto paket = kunde_->UebergabeHolenAsync(*befehl.Uebergabe, stop);
    if (!paket.Gefunden) throw UngueltigeOperation("Übergabe " + nr + " nicht gefunden.");
    const auto zweig = paket.Zweig.value_or("");
    // The branch comes from another computer: it must not read as an option or a ref path.
    if (!modell::Zweigreviews::GueltigerZweig(zweig))
        throw UngueltigeOperation("Zweig „" + zweig + "“ der Übergabe " + nr + " ist ungültig.");
    const auto repo = Repo(befehl.Projekt);
    const auto id = NeueGuid();
    const auto worktree = repo / ".claude" / "worktrees" / ("steuerhof-" + Kurz(id));
    {
        // Declared before the lock, so on leaving the block the lock is released first and the
        // file removed after it.
        Weg buendel{Buendeldatei()};
        auto halter = reposperren_.Halte(repo, stop);
        // A missing package gives an empty file, which the git fetch from it rejects, so the
        // command ends as failed.
        SchreibeBytes(buendel.Datei, paket.Paket ? std::span<const std::uint8_t>(*paket.Paket)
                                                 : std::span<const std::uint8_t>());
        // Must come before the bundle: one made without the commits of origin/main can only be
        // read where those commits are already present.
        GitAsync(repo, {"fetch", "-q", "origin"}, stop);
        // No "+": an existing local branch only moves forward.
        GitAsync(repo, {"fetch", "-q", buendel.Datei.string(), "refs/heads/" + zweig + ":refs/heads/" + zweig}, stop);
        // No -b, since the fetch above has created or advanced the branch. git refuses a branch
        // that is checked out in another worktree, and the command then fails.
        GitAsync(repo, {"worktree", "add", "-q", "--", worktree.string(), zweig}, stop);
    }
    auto aufforderung = "Übernahme vom Steuerhof: Du setzt eine Arbeit fort, die ein anderer Rechner abgegeben hat (Zweig " +
                        zweig + "). ";
    if (befehl.Aufgabe) aufforderung += "Übernimm zuerst die Aufgabe " + *befehl.Aufgabe + " mit uebernehmen. ";
    aufforderung += "Übergabenotiz: " + paket.Notiz.value_or("");
    return {worktree,
            {"-p", aufforderung, "--session-id", id, "--permission-mode", einstellungen_.RechteModus, "--name",
             "Steuerhof Übernahme " + befehl.Aufgabe.value_or(zweig)}};
}

// Puts "-C" and the folder in front itself, so callers pass the subcommand first and the error
// message can name it.
std::string Befehlsausfuehrer::GitAsync(const fs::path& ordner, const std::vector<std::string>& argumente,
                                        std::stop_token stop) {
    std::vector<std::string> alle{"-C", ordner.string()};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    auto lauf = Git(ordner, alle, stop);
    if (lauf.Code != 0)
        throw UngueltigeOperation("git " + (argumente.empty() ? std::string() : argumente.front()) + " endete mit " +
                                  std::to_string(lauf.Code) + ".");
    return lauf.Text;
}

Prozessausgabe Befehlsausfuehrer::Git(const fs::path& ordner, const std::vector<std::string>& argumente,
                                      std::stop_token stop) {
    // Both ways of calling git pass through here, so this wait precedes each git command.
    Reposperren::WarteAufGit(ordner, *optionen_.Uhr, GitSperrfrist, stop);
    return optionen_.Prozess("git", argumente, ordner, stop);
}

// Takes the "result" string out of a JSON answer; text that is not JSON, or has no such string, is
// used as it stands. The note is then cut to 20 lines and a maximum length.
std::string Befehlsausfuehrer::Notiz(std::string_view text) {
    std::string notiz(Text::Getrimmt(text));
    try {
        auto json = plattform::Json::Lies(notiz);
        if (json.is_object()) {
            auto ergebnis = json.find("result");
            if (ergebnis != json.end() && ergebnis->is_string()) notiz = ergebnis->get<std::string>();
        }
    } catch (const std::exception&) {
    }
    std::string zeilen;
    std::size_t anzahl = 0;
    for (std::size_t i = 0; i < notiz.size() && anzahl < 20;) {
        auto ende = notiz.find_first_of("\r\n", i);
        auto zeile = notiz.substr(i, ende == std::string::npos ? std::string::npos : ende - i);
        // The count is still 0 for the first line, so breaks stand only between lines. Blank lines
        // count towards the 20.
        if (anzahl++) zeilen += '\n';
        zeilen += zeile;
        if (ende == std::string::npos) break;
        // Steps over CR LF as one break: in "a\r\nb" the break is found at 1 and reading goes on
        // at 3, giving "a\nb".
        i = ende + (notiz[ende] == '\r' && ende + 1 < notiz.size() && notiz[ende + 1] == '\n' ? 2 : 1);
    }
    return std::string(Text::Anfang(zeilen, 8000));
}

// Makes a name fit for a branch: each run of other characters becomes one hyphen and those at the
// ends go. "Aufgabe: Nr. 7!" gives steuerhof-aufgabe-nr-7, and no task gives steuerhof-auftrag.
std::string Befehlsausfuehrer::Arbeit(const std::optional<std::string>& aufgabe) {
    const auto klein = Text::Klein(aufgabe.value_or("auftrag"));
    std::string aus;
    for (char c : klein) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            aus += c;
        else if (aus.empty() || aus.back() != '-')
            aus += '-';
    }
    auto anfang = aus.find_first_not_of('-');
    // A task of punctuation only has no character to keep; without this case substr would be
    // called with npos and throw.
    if (anfang == std::string::npos) aus.clear();
    else aus = aus.substr(anfang, aus.find_last_not_of('-') - anfang + 1);
    // Only ASCII is left by now, so cutting at 40 cannot split a character.
    return "steuerhof-" + aus.substr(0, 40);
}

// A path from the settings wins over one found by the lookup; if neither knows the project, the
// error tells the operator how to supply it.
fs::path Befehlsausfuehrer::Repo(const std::string& projekt) const {
    if (einstellungen_.Repos)
        if (auto it = einstellungen_.Repos->find(projekt); it != einstellungen_.Repos->end()) return it->second;
    if (projektordner_)
        if (auto ordner = projektordner_(projekt)) return *ordner;
    throw UngueltigeOperation("Kein lokaler Pfad für " + projekt +
                              ": in steuerhof.json unter \"repos\" eintragen oder einmal einen Chat im Repo starten.");
}

// Reads the id back from the arguments, so the preparation need not return it separately. The
// second test covers an option that stands last without a value.
std::optional<std::string> Befehlsausfuehrer::NeueSitzung(const std::vector<std::string>& argumente) {
    auto it = std::find(argumente.begin(), argumente.end(), "--session-id");
    if (it == argumente.end() || std::next(it) == argumente.end()) return std::nullopt;
    return *std::next(it);
}

void Befehlsausfuehrer::AbgeschlossenLoeschenAsync(const std::string& projekt, const std::string& sitzung,
                                                   std::stop_token stop) {
    // The id becomes part of paths that are deleted recursively, so anything but a GUID ends here;
    // an empty one would otherwise name the project folder itself.
    if (!optionen_.Projektordner || !SitzungsLeser::IstGuid(sitzung)) return;
    auto chat = kunde_->ChatStandAsync(projekt, sitzung, stop);
    // Only an unoccupied chat whose message ends in " fertig" is cleared, with the space: "Aufgabe
    // fertig" passes, "fertig" alone does not.
    if (!chat.Gefunden || chat.Belegt || !chat.Meldung || !chat.Meldung->ends_with(" fertig")) return;
    // A wait that returns false, as on a stop, leaves the files in place.
    if (!optionen_.Uhr->Warte(Aufraeumfrist, stop)) return;
    try {
        std::error_code fehler;
        if (!fs::is_directory(*optionen_.Projektordner, fehler)) return;
        // The folder belonging to the session is not known here, so each subfolder is tried;
        // removing a name that does not exist is no error.
        for (const auto& eintrag : fs::directory_iterator(*optionen_.Projektordner)) {
            if (!eintrag.is_directory()) continue;
            fs::remove(eintrag.path() / (sitzung + ".jsonl"));
            fs::remove_all(eintrag.path() / sitzung);
        }
    } catch (const fs::filesystem_error&) {
        // Clean-up is a courtesy; a file in use stays.
    }
}

}  // namespace orvane::helfer
