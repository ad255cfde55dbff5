#pragma once

// The event buffer between the agents' hooks and the central service.
//
// A hook post never waits for the service: the hook handler only adds its event here, and the
// tick loop sends what is buffered every two seconds, one batch per chat folder and agent kind.
// Events the service accepted or refused for good leave the buffer; events whose sending failed
// otherwise stay and go again at the next tick, with the same sequence numbers.
//
// Each entry carries a stamp: the UTC arrival time in ticks of 100 ns, made strictly increasing
// (the larger of last stamp + 1 and the current time), so it identifies the entry inside the
// buffer and travels as the event's sequence number `Folge`.
//
// Bounds and condensing:
//   - At most 20,000 entries; an addition beyond that drops the oldest at once, so a long outage
//     of the service loses the oldest events instead of memory.
//   - Before sending, runs of plain tool events (tool use without data) of one session are
//     condensed to their last one: an entry is left out when it is a plain tool event and the next
//     entry of the same session is one too. An event with data (a long command, a question) or of
//     another kind always goes.
//   - Events of a folder without a project (no repository, no known origin) are dropped unsent.
//
// Folders are grouped ignoring letter case (Windows paths come in any case); a batch names the
// folder as its first event wrote it. Nothing is written to disk: events buffered when the helper
// stops are lost. All list access is under one lock that is never held while git or the service
// is asked.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "helfer/HookZeichen.h"
#include "kunde/DienstKunde.h"
#include "kunde/GitInfo.h"
#include "plattform/Uhr.h"

namespace orvane::helfer {

class Puffer {
public:
    static constexpr std::size_t Hoechstens = 20000;

    struct Eintrag {
        HookZeichen Zeichen;
        std::int64_t Stempel = 0;
    };

    // `uhr` gives the arrival times; none: the system clock.
    Puffer(std::shared_ptr<kunde::DienstKunde> kunde, kunde::GitInfo& git, std::string rechner,
           plattform::Uhr* uhr = nullptr);

    void Nimm(HookZeichen zeichen);
    std::int32_t Offen() const;
    // Sends what is buffered; the number of entries this call removed. A failure raised by git or
    // the client leaves the buffer as it was, also for the groups sent before it.
    std::int32_t SendeAsync(std::stop_token stop = {});

    static std::vector<Eintrag> Verdichte(const std::vector<Eintrag>& eintraege);

private:
    std::shared_ptr<kunde::DienstKunde> kunde_;
    kunde::GitInfo& git_;
    std::string rechner_;
    plattform::Uhr& uhr_;
    mutable std::mutex mutex_;
    std::deque<Eintrag> liste_;
    std::int64_t letzterStempel_ = 0;
};

}  // namespace orvane::helfer
