/*
 * Detects a sleep from the distance between ticks, blocks new orders for a while and reports the
 * wake to the service. Tick decides under mutex_ whether a wake is due, AufwachenAsync filters
 * repeats and sets the time from which NimmtAuftraege is true again, and MeldenAsync sends the
 * report on the caller's thread. The state shared by these calls is guarded by mutex_, which is
 * released before anything is sent.
 */
#include "helfer/Schlafwaechter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <new>
#include <stop_token>
#include <thread>

#include "plattform/Fehler.h"

namespace orvane::helfer {

using plattform::Dauer;
using namespace std::chrono_literals;

Schlafwaechter::Schlafwaechter(std::shared_ptr<kunde::IDienst> dienst, std::string rechner, plattform::Uhr* uhr,
                               Fehlerzeile fehler)
    : dienst_(std::move(dienst)),
      rechner_(std::move(rechner)),
      uhr_(uhr ? *uhr : plattform::Uhr::System()),
      fehler_(fehler ? std::move(fehler) : Fehlerausgabe::Standard()) {}

void Schlafwaechter::Tick() {
    auto jetzt = uhr_.Durchgehend();
    std::optional<Dauer> luecke;
    bool ueberfaellig = false;
    bool schlief = false;
    {
        std::lock_guard sperre(mutex_);
        // The first tick has no predecessor and so finds no gap; a distance of exactly 60 seconds
        // is not one either.
        if (letzterTick_ && jetzt - *letzterTick_ > std::chrono::seconds(LueckeSekunden))
            luecke = Dauer(jetzt - *letzterTick_);
        ueberfaellig = schlaeft_ && !luecke && jetzt > eingeschlafen_ + 3min;
        schlief = schlaeft_;
        letzterTick_ = jetzt;
    }
    // Called outside the block above because AufwachenAsync locks the same non-recursive mutex.
    // The gap counts as known sleeping time only if the asleep flag was not set.
    if (luecke) AufwachenAsync(!schlief, *luecke);
    else if (ueberfaellig) AufwachenAsync(false, {});
}

bool Schlafwaechter::NimmtAuftraege() const {
    auto jetzt = uhr_.Durchgehend();
    std::lock_guard sperre(mutex_);
    return !schlaeft_ && jetzt >= auftraegeAb_;
}

bool Schlafwaechter::Schlaeft() const {
    std::lock_guard sperre(mutex_);
    return schlaeft_;
}

void Schlafwaechter::AufwachenAsync(bool bekannt, Dauer geschlafen) {
    auto jetzt = uhr_.Durchgehend();
    {
        std::lock_guard sperre(mutex_);
        // After a wake handled at second 1000, orders resume at 1090; another at 1040 returns here
        // and leaves 1090 in place. A set asleep flag bypasses this limit.
        if (!schlaeft_ && jetzt < letztesAufwachen_ + std::chrono::seconds(MeldeabstandSekunden)) return;
        schlaeft_ = false;
        auftraegeAb_ = jetzt + std::chrono::seconds(SperreSekunden);
        letztesAufwachen_ = jetzt;
        letzterTick_ = jetzt;
    }
    std::optional<std::int32_t> sekunden;
    if (bekannt) {
        // A tick is 100 nanoseconds, so 759,000,000 ticks become 75 whole seconds. The clamp keeps
        // the value within the 32-bit field.
        auto ganz = geschlafen.AlleTicks() / 10'000'000;
        sekunden = static_cast<std::int32_t>(std::clamp<std::int64_t>(ganz, 0, HoechstensSekunden));
    }
    MeldenAsync({.Rechner = rechner_, .Schlaeft = false, .GeschlafenSekunden = sekunden});
}

void Schlafwaechter::MeldenAsync(const modell::Schlafmeldung& meldung) {
    try {
        // The report gets 20 seconds; the stop source is fired by a waiter beside it.
        std::stop_source frist;
        // Declared after `frist`, so it is destroyed first: its destructor requests a stop and
        // joins, which ends the wait early once the report is through.
        std::jthread wecker([&frist](std::stop_token ende) {
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock sperre(m);
            // The condition is never true, so the wait returns false for a timeout and for a stop
            // alike; the next check tells them apart.
            if (!cv.wait_for(sperre, ende, std::chrono::seconds(MeldezeitSekunden), [] { return false; }))
                if (!ende.stop_requested()) frist.request_stop();
        });
        dienst_->SchlafAsync(meldung, frist.get_token());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        fehler_(std::string("Schlaf melden: ") + e.what());
    }
}

void Schlafmelder::Starten(const Schlafwaechter* waechter) {
    if (!waechter) throw plattform::ArgumentFehler("Das Argument waechter fehlt.");
}

}  // namespace orvane::helfer
