#pragma once

// The helper's one main loop. Every period (two seconds) it runs one tick, which drives the
// helper's periodic rounds after a fixed schedule: each round has a tick modulus and an offset, and
// either runs inside the tick (awaited) or beside the loop on the thread pool. A round beside has
// a slot of its own and starts again only when its previous run has finished, so that long work
// (build orders, tool care, couriers) never holds up the event send of every tick.
//
// The schedule is the table `Fahrplan` below; the rounds are functions handed in by the component
// graph, one per kind of round. A kind whose component does not exist has no function and its
// step never runs. Adding a component means giving its round in one place of the graph.
//
// The counter n starts at 0 and advances once per tick, in the middle of it: the rounds of the
// first part see n before, those of the second part n after the increment. A failure inside a
// tick is reported as one line and skips the rest of that tick (a failure before the increment
// leaves n where it was); a cancellation is never reported.
//
// Once per tick the loop decides whether this computer takes new orders: the sleep watch (none
// counts as awake and long enough awake) says so, and the watchdog's drain mark is not recent.
// Only the rounds marked for it (chat commands, build orders, the chat-run fetch) obey the gate.
//
// `Schritt` runs one tick, so that tests drive the loop tick by tick; `Laufe` waits on the
// injected clock between ticks.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "helfer/Fehlerzeile.h"
#include "plattform/Pool.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

// The kinds of round in schedule order.
enum class Rundenart : std::uint8_t {
    Wachhalten,          // keep-awake tick
    Schlafwache,         // sleep-watch tick
    Wachabfrage,         // keep-awake query of the service
    Erreichbarkeit,      // reachability probe of the service
    Ereignisse,          // send the buffered agent events
    Nachrichten,         // fetch new messages for the known sessions
    Befehle,             // fetch and start chat commands
    AngebotMelden,       // report this computer's offer
    AngebotAuffrischen,  // renew the offer when the service asks for it
    Sitzungen,           // report the running chat sessions
    Bauauftraege,        // fetch and run build orders
    Zweige,              // fetch branch bundles of orders
    Werkzeuge,           // tool-care round
    SchluesselMelden,    // report the computer's public key
    Geheimnisse,         // secret-courier round
    Ablage,              // file-courier round
    Cowork,              // conversation report
    Verbrauch,           // usage report
    Chatplaetze,         // chat-slot round
};
inline constexpr std::size_t AnzahlRundenarten = static_cast<std::size_t>(Rundenart::Chatplaetze) + 1;

enum class Rundenmodus {
    Synchron,  // runs inside the tick; part of the tick itself
    Warten,    // awaited inside the tick
    Neben,     // started beside the loop in its slot when the slot is free, never awaited
};

// One step of the schedule: the round runs when n mod `Modul` equals `Rest`.
struct Fahrplaneintrag {
    Rundenart Art;
    std::string_view Name;
    std::int32_t Modul;
    std::int32_t Rest;
    // Seen after the counter's increment.
    bool NachZaehlen;
    // Only while this computer takes orders.
    bool NurMitAuftraegen;
    Rundenmodus Modus;
};

// With the period of two seconds: mod 3 every 6 s, mod 5 every 10 s, mod 15 every 30 s, mod 30
// every minute, mod 150 every 5 minutes, mod 900 every 30 minutes.
inline constexpr std::array<Fahrplaneintrag, AnzahlRundenarten> Fahrplan{{
    {Rundenart::Wachhalten, "Wachhalten", 1, 0, false, false, Rundenmodus::Synchron},
    {Rundenart::Schlafwache, "Schlafwache", 1, 0, false, false, Rundenmodus::Neben},
    {Rundenart::Wachabfrage, "Wachabfrage", 30, 7, false, false, Rundenmodus::Neben},
    {Rundenart::Erreichbarkeit, "Erreichbarkeit", 30, 0, false, false, Rundenmodus::Warten},
    {Rundenart::Ereignisse, "Ereignisse", 1, 0, false, false, Rundenmodus::Warten},
    {Rundenart::Nachrichten, "Nachrichten", 5, 0, true, false, Rundenmodus::Warten},
    {Rundenart::Befehle, "Befehle", 3, 0, true, true, Rundenmodus::Warten},
    {Rundenart::AngebotMelden, "AngebotMelden", 150, 1, true, false, Rundenmodus::Warten},
    {Rundenart::AngebotAuffrischen, "AngebotAuffrischen", 5, 3, true, false, Rundenmodus::Neben},
    {Rundenart::Sitzungen, "Sitzungen", 3, 1, true, false, Rundenmodus::Warten},
    {Rundenart::Bauauftraege, "Bauauftraege", 3, 0, true, true, Rundenmodus::Neben},
    {Rundenart::Zweige, "Zweige", 5, 0, true, false, Rundenmodus::Neben},
    {Rundenart::Werkzeuge, "Werkzeuge", 900, 5, true, false, Rundenmodus::Neben},
    {Rundenart::SchluesselMelden, "SchluesselMelden", 150, 1, true, false, Rundenmodus::Warten},
    {Rundenart::Geheimnisse, "Geheimnisse", 5, 2, true, false, Rundenmodus::Neben},
    {Rundenart::Ablage, "Ablage", 5, 3, true, false, Rundenmodus::Neben},
    {Rundenart::Cowork, "Cowork", 15, 4, true, false, Rundenmodus::Warten},
    {Rundenart::Verbrauch, "Verbrauch", 30, 6, true, false, Rundenmodus::Neben},
    // The fetch of chat runs inside this round obeys the gate; the round itself always runs.
    {Rundenart::Chatplaetze, "Chatplaetze", 3, 2, true, false, Rundenmodus::Neben},
}};

// What a round learns of the tick that started it.
struct Taktlage {
    // The counter as this step sees it.
    std::int32_t N = 0;
    // The order gate of this tick.
    bool NimmtAuftraege = false;
    // For the chat-slot round: this is a full round that also fetches the slot assignments
    // (n mod 15 = 2).
    bool Voll = false;
};

// A round. It may raise; the tick or the side-task wrapper reports the failure.
using Runde = std::function<void(const Taktlage& lage, std::stop_token halt)>;

enum class Taktfolge { Weiter, Ende };

struct TaktOptionen {
    std::chrono::milliseconds Periode{2000};
    // The clock for the order gate and the waits between ticks; none: the system clock.
    plattform::Uhr* Uhr = nullptr;
    // The watchdog's drain-mark file, when the helper was given one.
    std::optional<std::string> Auslauf{};
    // Where failures go; none: standard error.
    Fehlerzeile Fehler{};
    // Where side rounds run; none: the shared pool.
    plattform::Pool* Pool = nullptr;
};

class Takt {
public:
    // The rounds of the components that exist.
    struct Runden {
        std::array<Runde, AnzahlRundenarten> Nach{};
        // The sleep watch's answer whether this computer takes orders now; none: no sleep watch,
        // which counts as awake.
        std::function<bool()> Wach{};
        // Called once when the loop ends (the keep-awake component releases its lock there).
        std::function<void()> BeimEnde{};

        Runden& Setze(Rundenart art, Runde runde) {
            Nach[static_cast<std::size_t>(art)] = std::move(runde);
            return *this;
        }
        const Runde& Von(Rundenart art) const { return Nach[static_cast<std::size_t>(art)]; }
    };

    explicit Takt(Runden runden, TaktOptionen optionen = {});
    // Waits for side rounds that still run: they use components that end with their owner. They
    // see the stop of the halt token they were started with.
    ~Takt();
    Takt(const Takt&) = delete;
    Takt& operator=(const Takt&) = delete;

    // The loop: probes the service once, then runs a tick every period until `halt` is requested
    // or a tick ends the loop. A tick that lasts longer than the period delays the next one;
    // missed ticks are not made up.
    void Laufe(std::stop_token halt);

    // Runs one tick. `Ende` when a cancellation reached it.
    Taktfolge Schritt(std::stop_token halt = {});

    // The order gate as it is now.
    bool NimmtAuftraege() const;

    std::int32_t Zaehler() const { return zaehler_.load(); }
    // Waits until no side round runs (for tests and the owner's shutdown).
    void WarteAufNebenrunden();

private:
    // Runs the step inside the tick or starts it beside; a failure of an awaited step raises.
    void Fuehre(const Fahrplaneintrag& eintrag, const Taktlage& lage, std::stop_token halt);
    void StarteNeben(Rundenart art, const Taktlage& lage, std::stop_token halt, bool melden);
    bool SlotFrei(Rundenart art) const;
    // Reports a failure unless it is a cancellation; true when it was one.
    // `runde`: the round that was running; named in front of an error that does not say itself
    // what was being done (a thread that cannot start, a descriptor limit, memory).
    static bool Melde(const std::exception_ptr& fehler, const Fehlerzeile& ausgabe, std::string_view runde = {});

    Runden runden_;
    TaktOptionen optionen_;
    plattform::Uhr& uhr_;
    plattform::Pool& pool_;
    std::atomic<std::int32_t> zaehler_{0};
    std::array<std::future<void>, AnzahlRundenarten> slots_{};
};

}  // namespace orvane::helfer
