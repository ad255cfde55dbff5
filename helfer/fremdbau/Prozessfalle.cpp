/*
 * Kills what a build step leaves running and counts it, through a job object or by tracking
 * process ids. Without a job, the constructor starts a thread that calls Beobachte in a loop and
 * fills bekannt_ under sperre_. AllesBeendenAsync first joins that thread, then alternates between
 * Ziele, which checks the recorded ids against a new snapshot, and SIGKILL until no target is left
 * or the passes run out. Dispose stops the watcher too and closes the job.
 */
#include "helfer/fremdbau/Prozessfalle.h"

#include <charconv>
#include <csignal>
#include <system_error>
#include <unistd.h>

#include "helfer/fremdbau/Gruppenlauf.h"
#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

constexpr auto Takt = std::chrono::milliseconds(200);
constexpr auto Pause = std::chrono::milliseconds(100);
constexpr int Durchgaenge = 10;

// from_chars accepts no leading plus, so one is dropped first. The whole text must be a number in
// range: "412" gives 412, while "412x", an empty text and an overflowing value are refused.
bool alsZahl(std::string_view text, std::int32_t& wert) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc{} && ende == text.data() + text.size();
}

// Runs of blanks count as one separator, so no part is ever empty. The parts point into the text
// behind `zeile` and must not outlive it.
std::vector<std::string_view> teile(std::string_view zeile) {
    std::vector<std::string_view> teile;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t' || zeile[i] == '\r')) ++i;
        std::size_t anfang = i;
        while (i < zeile.size() && zeile[i] != ' ' && zeile[i] != '\t' && zeile[i] != '\r') ++i;
        if (i > anfang) teile.push_back(zeile.substr(anfang, i - anfang));
    }
    return teile;
}

}  // namespace

std::unique_ptr<Prozessfalle> Prozessfalle::UmJob(std::int32_t pid, std::string_view system) {
    if (pid <= 0) throw plattform::ArgumentFehler("Der Prozess fehlt.", "p");
    std::unique_ptr<plattform::windows::JobObjekt> job;
    if (system == "windows") job = plattform::windows::JobObjekt::UmGruppe(pid);
    return std::make_unique<Prozessfalle>(pid, std::move(job));
}

Prozessfalle::Prozessfalle(std::int32_t wurzel, std::unique_ptr<plattform::windows::JobObjekt> job)
    : wurzel_(wurzel), job_(std::move(job)) {
    // The thread starts in the body, after all members are built, because Wache uses the mutexes
    // and the map at once.
    if (!job_) waechter_ = std::jthread([this](std::stop_token stop) { Wache(stop); });
}

Prozessfalle::~Prozessfalle() { Dispose(); }

void Prozessfalle::Dispose() {
    if (waechter_.joinable()) {
        waechter_.request_stop();
        waechter_.join();
    }
    if (job_) job_->Schliesse();
}

void Prozessfalle::Wache(std::stop_token stop) {
    try {
        while (!stop.stop_requested()) {
            Beobachte();
            std::unique_lock lock(wartesperre_);
            // A stop request wakes the wait early, so a join need not sit out the whole interval.
            if (wecker_.wait_for(lock, stop, Takt, [] { return false; })) break;
        }
    } catch (...) {
        // An exception leaving the thread would end the program, so it is kept until
        // AllesBeendenAsync has joined the thread and can raise it.
        wachfehler_ = std::current_exception();
    }
}

void Prozessfalle::Beobachte() {
    Momentaufnahme aufnahme = Aufnehmen();
    std::set<std::int32_t> s;
    {
        std::lock_guard lock(sperre_);
        // Recorded ids are starting points too: if 200 was recorded and its parent has since
        // exited, its new child 300 is still found through 200.
        for (const auto& [id, zeit] : bekannt_) s.insert(id);
    }
    s.insert(wurzel_);
    for (const auto& e : aufnahme)
        if (e.Gruppe == wurzel_) s.insert(e.Pid);
    std::vector<std::int32_t> kandidaten;
    for (std::int32_t id : Nachkommen(aufnahme, s)) kandidaten.push_back(id);
    kandidaten.insert(kandidaten.end(), s.begin(), s.end());
    for (std::int32_t id : kandidaten) {
        if (id == wurzel_) continue;
        {
            std::lock_guard lock(sperre_);
            // The first recorded start time stays, since Ziele compares against it later.
            if (bekannt_.contains(id)) continue;
        }
        if (auto zeit = StartzeitVon(id)) {
            std::lock_guard lock(sperre_);
            bekannt_.emplace(id, *zeit);
        }
    }
}

std::map<std::int32_t, Prozessfalle::Zeitpunkt> Prozessfalle::Bekannte() const {
    std::lock_guard lock(sperre_);
    return bekannt_;
}

std::pair<std::set<std::int32_t>, bool> Prozessfalle::Ziele() {
    Momentaufnahme aufnahme = Aufnehmen();
    std::set<std::int32_t> t;
    for (const auto& e : aufnahme)
        if (e.Gruppe == wurzel_ && e.Pid != wurzel_) t.insert(e.Pid);
    bool gruppe = !t.empty();
    std::map<std::int32_t, Zeitpunkt> bekannt = Bekannte();
    for (const auto& [id, zeit] : bekannt) {
        auto jetzt = StartzeitVon(id);
        if (jetzt && *jetzt == zeit) t.insert(id);
    }
    // The helper and ids 0 and 1 are dropped before the descendants are added as well, so that
    // their children (every orphan, for id 1) never become targets through them.
    const std::int32_t selbst = static_cast<std::int32_t>(::getpid());
    auto tabu = [&](std::int32_t id) { return id == wurzel_ || id == selbst || id < 2; };
    std::erase_if(t, tabu);
    for (std::int32_t id : Nachkommen(aufnahme, t)) t.insert(id);
    std::erase_if(t, tabu);
    return {std::move(t), gruppe};
}

std::int32_t Prozessfalle::AllesBeendenAsync() {
    if (waechter_.joinable()) {
        waechter_.request_stop();
        waechter_.join();
    }
    // The join above makes wachfehler_ readable without a lock. The exchange clears it, so a
    // second call goes on to the killing.
    if (wachfehler_) std::rethrow_exception(std::exchange(wachfehler_, nullptr));
    if (job_) {
        auto aktiv = job_->AktiveProzesse();
        job_->Beende(1);
        return static_cast<std::int32_t>(aktiv.value_or(0));
    }
    std::set<std::int32_t> beendet;
    // Processes can fork between snapshot and signal, so each pass looks again; the pause gives
    // killed ones time to vanish.
    for (int durchgang = 0; durchgang < Durchgaenge; ++durchgang) {
        auto [ziele, gruppe] = Ziele();
        if (ziele.empty()) break;
        // The negated id addresses the whole group, including members forked after the snapshot.
        // For 1 it would be -1, which kill takes as every process it may signal, hence the lower
        // bound.
        if (gruppe && wurzel_ >= 2) Gruppenlauf::Signal(-wurzel_, SIGKILL);
        for (std::int32_t id : ziele) {
            Gruppenlauf::Signal(id, SIGKILL);
            beendet.insert(id);
        }
        std::this_thread::sleep_for(Pause);
    }
    return static_cast<std::int32_t>(beendet.size());
}

Prozessfalle::Momentaufnahme Prozessfalle::AusPs(std::string_view ausgabe) {
    Momentaufnahme ergebnis;
    for (std::string_view zeile : plattform::Text::Teile(ausgabe, '\n')) {
        auto t = teile(zeile);
        if (t.size() < 4 || t[3].front() == 'Z') continue;
        Eintrag e;
        // The line "412 1 400 Ss" gives Pid 412, Eltern 1 and Gruppe 400.
        if (!alsZahl(t[0], e.Pid) || !alsZahl(t[1], e.Eltern) || !alsZahl(t[2], e.Gruppe)) continue;
        ergebnis.push_back(e);
    }
    return ergebnis;
}

Prozessfalle::Momentaufnahme Prozessfalle::Aufnahme() {
    Momentaufnahme ergebnis;
    for (const auto& p : plattform::ProzessListe::Alle()) {
        if (p.Zustand == 'Z') continue;
        ergebnis.push_back({.Pid = p.Pid, .Eltern = p.Eltern, .Gruppe = p.Gruppe});
    }
    return ergebnis;
}

std::optional<Prozessfalle::Zeitpunkt> Prozessfalle::Startzeit(std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    auto p = plattform::ProzessListe::NachId(pid);
    if (!p || p->Zustand == 'Z') return std::nullopt;
    return p->Start;
}

// Walks the parent links with a stack: if 11 is a child of 10 and 12 a child of 11, the root 10
// gives {11, 12}. The check against `ergebnis` stacks each id once, so even a loop in the links
// ends.
std::set<std::int32_t> Prozessfalle::Nachkommen(const Momentaufnahme& aufnahme, const std::set<std::int32_t>& wurzeln) {
    std::multimap<std::int32_t, std::int32_t> kinder;
    for (const auto& e : aufnahme) kinder.emplace(e.Eltern, e.Pid);
    std::vector<std::int32_t> stapel(wurzeln.begin(), wurzeln.end());
    std::set<std::int32_t> ergebnis;
    while (!stapel.empty()) {
        std::int32_t id = stapel.back();
        stapel.pop_back();
        auto [von, bis] = kinder.equal_range(id);
        for (auto it = von; it != bis; ++it) {
            std::int32_t kind = it->second;
            if (kind < 2 || wurzeln.contains(kind) || ergebnis.contains(kind)) continue;
            ergebnis.insert(kind);
            stapel.push_back(kind);
        }
    }
    return ergebnis;
}

}  // namespace orvane::helfer
