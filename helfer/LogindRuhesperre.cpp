/*
 * Keeps the machine awake by owning a `systemd-inhibit` child: `Halte` stores the lock object,
 * `Gib` destroys it, and its destructor ends the process. `mutex_` serialises both calls.
 */
#include "helfer/LogindRuhesperre.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Prozess.h"

namespace orvane::helfer {

namespace {

// The lock lives as long as the `systemd-inhibit` child; ending the child drops it.
class InhibitSperre final : public Logind::Sperre {
public:
    explicit InhibitSperre(plattform::Prozess prozess) : prozess_(std::move(prozess)) {}
    // The whole tree is ended because `sleep infinity` runs as a child of `systemd-inhibit` and
    // would not end by itself.
    ~InhibitSperre() override { prozess_.Beende(plattform::Prozess::Umfang::Baum, std::chrono::milliseconds{500}); }

private:
    plattform::Prozess prozess_;
};

class SystemLogind final : public Logind {
public:
    bool Verfuegbar() override {
        // logind's own runtime folder and the program that holds a lock for us.
        std::error_code fehler;
        return std::filesystem::is_directory("/run/systemd/system", fehler) &&
               plattform::Prozess::FindeProgramm("systemd-inhibit").has_value();
    }

    std::unique_ptr<Sperre> Sperren(const std::string& was, const std::string& wer, const std::string& warum,
                                    const std::string& modus) override {
        try {
            auto prozess = plattform::Prozess::Starte(
                {.Programm = "systemd-inhibit",
                 .Argumente = {"--what=" + was, "--who=" + wer, "--why=" + warum, "--mode=" + modus, "sleep",
                               "infinity"},
                 .AufZeile = [](std::string_view, plattform::Kanal) {}});
            // A lock that logind refused ends the child at once.
            if (prozess.Warte(std::chrono::milliseconds{200})) return nullptr;
            // A child still running after 200 ms counts as a lock taken; `Halte` spends that wait
            // holding `mutex_`.
            return std::make_unique<InhibitSperre>(std::move(prozess));
        } catch (const plattform::Fehler&) {
            return nullptr;
        }
    }
};

}  // namespace

std::unique_ptr<Logind> Logind::System() { return std::make_unique<SystemLogind>(); }

// `verfuegbar_` reads the member, not the emptied parameter, which relies on `logind_` being
// declared first. A null `logind` makes `Halte` do nothing.
LogindRuhesperre::LogindRuhesperre(std::unique_ptr<Logind> logind)
    : logind_(std::move(logind)), verfuegbar_(logind_ && logind_->Verfuegbar()) {}

void LogindRuhesperre::Halte() {
    std::lock_guard sperre(mutex_);
    // Locks do not stack: after two `Halte` calls one `Gib` releases.
    if (!verfuegbar_ || sperre_) return;
    // A refused lock leaves `sperre_` null, so the next `Halte` tries again.
    sperre_ = logind_->Sperren(Was, Wer, Warum, Modus);
}

void LogindRuhesperre::Gib() {
    std::lock_guard sperre(mutex_);
    sperre_.reset();
}

std::unique_ptr<Ruhesperre> Ruhesperre::FuerSystem() {
    return std::make_unique<LogindRuhesperre>(Logind::System());
}

}  // namespace orvane::helfer
