#pragma once

// The helper does not outlive its watchdog: started with `--waechter <pid>` it checks every two
// seconds whether that process still lives and, once it is gone, writes one line and asks the
// host to stop, which ends the helper in order with status 0.
//
// A process is told from a later one that got the same id by its start time: the start time seen
// when the watch begins is kept, and a process of that id with another start time counts as gone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "helfer/Fehlerzeile.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

// The host's side of the watch: its stopping signal and its stop request.
struct Lebensdauer {
    std::stop_token Halt{};
    std::function<void()> Beenden{};
};

class Waechteraufsicht {
public:
    static constexpr std::chrono::milliseconds Standardabstand{2000};
    static constexpr std::string_view Meldung = "der Wächter läuft nicht mehr – Ende.";

    // Runs until the watchdog is gone (then stops the host) or the host stops. A null lifetime
    // is an ArgumentFehler. `uhr` none: the system clock; `fehler` none: standard error.
    static void BeobachteAsync(const Lebensdauer* lebensdauer, std::int32_t pid,
                               std::optional<std::chrono::milliseconds> abstand = std::nullopt,
                               plattform::Uhr* uhr = nullptr, Fehlerzeile fehler = {});

    // The process exists and has not exited.
    static bool Lebt(std::int32_t pid);
    // The same, and it is the process that had this start time.
    static bool Lebt(std::int32_t pid, std::chrono::system_clock::time_point start);
    // The start time of a living process.
    static std::optional<std::chrono::system_clock::time_point> Start(std::int32_t pid);
};

}  // namespace orvane::helfer
