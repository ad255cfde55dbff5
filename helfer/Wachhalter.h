#pragma once

// Keeps this computer awake while the central service asks for it. Every minute the service says
// for how many seconds the computer must stay awake; until that deadline has passed the
// keep-awake facility is held on every tick, then released. Every answer replaces the deadline,
// also with an earlier one; no answer leaves it to run out by itself.
//
// The deadline counts on a millisecond clock from the system's start that keeps counting
// through a suspend, so that a sleep does not stretch the time kept awake.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "helfer/Ruhesperre.h"

namespace orvane::helfer {

class Wachhalter {
public:
    // The service's answer: seconds to stay awake, or none.
    using Abfrage = std::function<std::optional<std::int32_t>(std::stop_token)>;
    using Millisekunden = std::function<std::int64_t()>;

    // `uhr` none: `SeitStart`.
    Wachhalter(Abfrage abfrage, std::unique_ptr<Ruhesperre> sperre, Millisekunden uhr = {});
    ~Wachhalter();
    Wachhalter(const Wachhalter&) = delete;
    Wachhalter& operator=(const Wachhalter&) = delete;

    // Asks the service. A failure counts as no answer; a cancellation is passed on.
    void AbfragenAsync(std::stop_token halt);
    // Holds or releases the facility after the deadline.
    void Tick();
    // Ends keeping awake. Idempotent.
    void Dispose();

    // Milliseconds since the system's start, counting through a suspend (`Uhr::Durchgehend`).
    static std::int64_t SeitStart();

private:
    Abfrage abfrage_;
    std::unique_ptr<Ruhesperre> sperre_;
    Millisekunden uhr_;
    std::mutex mutex_;
    std::optional<std::int64_t> frist_;
    bool gehalten_ = false;
};

}  // namespace orvane::helfer
