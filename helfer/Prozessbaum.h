#pragma once

// Whether a Claude Code chat still has agent work running under it: a shell that the agent
// started well after its own start (a command it runs), as opposed to the shells it opens right
// at start-up. Answered from a snapshot of all processes that is taken at most every 30 seconds,
// because the session report asks every 6 seconds.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/Prozess.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class Prozessbaum {
public:
    using Liste = std::shared_ptr<const std::vector<Prozess>>;
    // Takes a fresh snapshot of the machine.
    using Quelle = std::function<std::vector<Prozess>()>;

    static constexpr std::chrono::milliseconds Frische{30'000};
    static constexpr std::chrono::seconds Mindestabstand{90};

    // `quelle` none: `Aufnehmen`; `uhr` none: the system clock (its monotonic reading).
    explicit Prozessbaum(Quelle quelle = {}, plattform::Uhr* uhr = nullptr);

    // The cached snapshot, renewed when it is 30 seconds old. A snapshot that fails to be taken
    // is stored as the empty list, so the next attempt comes 30 seconds later.
    Liste Momentaufnahme();

    // The shared instance of the running helper.
    static Prozessbaum& System();

    // Whether a direct child of `pid` is a shell started at least 90 seconds after it.
    static bool ArbeitLaeuft(std::int32_t pid, const std::vector<Prozess>& momentaufnahme);
    // "\" as "/", the part after the last "/", one leading "-" and a trailing ".exe" (any case,
    // names longer than 3 characters) removed.
    static std::string Name(std::string_view roh);
    static bool IstShell(std::string_view name);

    // The snapshot of this machine from its process list; ages only for "claude" and shells.
    static std::vector<Prozess> Aufnehmen();

private:
    Quelle quelle_;
    plattform::Uhr& uhr_;
    std::mutex mutex_;
    Liste liste_;
    std::chrono::steady_clock::time_point genommen_{};
};

}  // namespace orvane::helfer
