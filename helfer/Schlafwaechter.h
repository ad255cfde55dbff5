#pragma once

// Notices that the computer was asleep from a gap of more than 60 seconds between two ticks,
// reports the wake with the time slept, and holds back new orders for 90 seconds after it. Two
// wake reports are at least 60 seconds apart; a report may take 20 seconds and its failure is
// only written as a line.
//
// Every span is measured on the clock that keeps counting while the computer sleeps and that
// nobody can set (`Uhr::Durchgehend`): a sleep widens the gap between two ticks by the time asleep,
// while a step of the wall clock, forward or back, changes nothing here.
//
// The asleep flag exists for a notice of the system that it goes to sleep; nothing sets it yet,
// so a wake is only ever learnt from a gap.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "helfer/Fehlerzeile.h"
#include "kunde/IDienst.h"
#include "plattform/Uhr.h"
#include "plattform/Zeit.h"

namespace orvane::helfer {

class Schlafwaechter {
public:
    static constexpr std::int64_t LueckeSekunden = 60;
    static constexpr std::int64_t SperreSekunden = 90;
    static constexpr std::int64_t MeldeabstandSekunden = 60;
    static constexpr std::int64_t MeldezeitSekunden = 20;
    static constexpr std::int32_t HoechstensSekunden = 31'536'000;

    // `uhr` none: the system clock; `fehler` none: standard error.
    Schlafwaechter(std::shared_ptr<kunde::IDienst> dienst, std::string rechner, plattform::Uhr* uhr = nullptr,
                   Fehlerzeile fehler = {});

    // One tick: handles a wake after a gap. Runs beside the loop; never raises.
    void Tick();
    // Not asleep, and the 90 seconds after the last wake are over.
    bool NimmtAuftraege() const;
    bool Schlaeft() const;

    // Handles a wake: unless one was handled less than 60 seconds ago, holds orders back and
    // reports it, with the slept time when it is known.
    void AufwachenAsync(bool bekannt, plattform::Dauer geschlafen);
    void MeldenAsync(const modell::Schlafmeldung& meldung);

private:
    std::shared_ptr<kunde::IDienst> dienst_;
    std::string rechner_;
    plattform::Uhr& uhr_;
    Fehlerzeile fehler_;
    mutable std::mutex mutex_;
    using Zeitpunkt = std::chrono::steady_clock::time_point;
    std::optional<Zeitpunkt> letzterTick_;
    bool schlaeft_ = false;
    Zeitpunkt eingeschlafen_{};
    Zeitpunkt auftraegeAb_ = Zeitpunkt::min();
    Zeitpunkt letztesAufwachen_ = Zeitpunkt::min();
};

// Would connect the system's going-to-sleep notice with the sleep watch; there is none to connect
// yet, so it only checks its argument.
class Schlafmelder {
public:
    static void Starten(const Schlafwaechter* waechter);
};

}  // namespace orvane::helfer
