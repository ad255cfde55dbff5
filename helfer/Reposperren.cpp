/*
 * Serialises git work per repository within this process and waits for lock files that git itself
 * leaves on disk. Halte enters a key from Schluessel into belegt_ under mutex_ and returns a
 * Halter, whose destructor calls Gib to remove the key and wake the waiters. WarteAufGit is
 * independent of that set: it polls the .git folder until GitGesperrt finds nothing or the time is
 * up.
 */
#include "helfer/Reposperren.h"

#include <system_error>
#include <utility>

#include "helfer/auftraege/Reiniger.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {
constexpr std::chrono::milliseconds Takt{100};

bool IstSperre(const fs::directory_entry& eintrag) {
    std::error_code fehler;
    return eintrag.path().extension() == ".lock" && eintrag.is_regular_file(fehler);
}
}  // namespace

// Nulling the source's pointer leaves exactly one Halter that releases the key; a moved-from one
// does nothing in its destructor. The pointer is not owning, so the Reposperren must outlive its
// holders.
Reposperren::Halter::Halter(Halter&& anderer) noexcept
    : sperren_(std::exchange(anderer.sperren_, nullptr)), schluessel_(std::move(anderer.schluessel_)) {}

Reposperren::Halter::~Halter() {
    if (sperren_) sperren_->Gib(schluessel_);
}

Reposperren::Halter Reposperren::Halte(const fs::path& ordner, std::stop_token stop) {
    auto schluessel = Schluessel(ordner);
    std::unique_lock sperre(mutex_);
    // The wait returns the condition's final value, so false means a stop came while the key was
    // still taken. A free key is granted even if the stop was already requested.
    if (!frei_.wait(sperre, stop, [&] { return !belegt_.contains(schluessel); })) throw plattform::AbbruchFehler();
    belegt_.insert(schluessel);
    return Halter(this, std::move(schluessel));
}

void Reposperren::Gib(const std::string& schluessel) {
    {
        std::lock_guard sperre(mutex_);
        belegt_.erase(schluessel);
    }
    // Waiters may want different keys, so all are woken; waking just one could pick a thread whose
    // key is still taken.
    frei_.notify_all();
}

std::string Reposperren::Schluessel(const fs::path& ordner) {
    if (auto haupt = Reiniger::Haupt(ordner.string())) return *haupt;
    std::error_code fehler;
    auto voll = fs::absolute(ordner, fehler);
    return (fehler ? ordner : voll).lexically_normal().string();
}

bool Reposperren::GitGesperrt(const fs::path& gitordner) {
    std::error_code fehler;
    // A listing error ends the loop without a find, so a missing folder counts as not locked.
    for (fs::directory_iterator it(gitordner, fehler), ende; !fehler && it != ende; it.increment(fehler))
        // The main check-out's index is no step's business here, and a crashed editor often leaves it.
        if (IstSperre(*it) && it->path().filename() != "index.lock") return true;
    for (fs::recursive_directory_iterator it(gitordner / "refs", fehler), ende; !fehler && it != ende;
         it.increment(fehler))
        if (IstSperre(*it)) return true;
    return false;
}

bool Reposperren::WarteAufGit(const fs::path& ordner, plattform::Uhr& uhr, std::chrono::steady_clock::duration frist,
                              std::stop_token stop) {
    const auto gitordner = fs::path(Schluessel(ordner)) / ".git";
    const auto ende = uhr.Monoton() + frist;
    while (GitGesperrt(gitordner)) {
        // The deadline is tested after a look at the files, so even a zero `frist` gets one real
        // check.
        if (uhr.Monoton() >= ende) return false;
        if (!uhr.Warte(Takt, stop)) throw plattform::AbbruchFehler();
    }
    return true;
}

}  // namespace orvane::helfer
