/*
 * Reads the time from a replaceable clock in a process-wide atomic pointer. Heute goes through
 * Jetzt and falls back to the C library's local time when that throws.
 */
#include "ui/controls/Kalenderdienst.h"

#include <atomic>
#include <ctime>

#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {

std::atomic<std::shared_ptr<plattform::Uhr>>& uhr() {
    static std::atomic<std::shared_ptr<plattform::Uhr>> u;
    return u;
}

Datum heuteVomSystem() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm teile{};
    if (localtime_r(&jetzt, &teile) == nullptr) return Datum::AusTicks(0, Datumsart::Lokal);
    return Datum::Aus(teile.tm_year + 1900, teile.tm_mon + 1, teile.tm_mday, 0, 0, 0, Datumsart::Lokal);
}

}  // namespace

plattform::DatumZeit Kalenderdienst::Jetzt() {
    // The loaded copy keeps the clock alive during the call, even if SetzeUhr swaps it meanwhile.
    const auto u = uhr().load();
    return u ? u->Jetzt() : plattform::Uhr::System().Jetzt();
}

Datum Kalenderdienst::Heute() {
    try {
        const plattform::DatumZeit lokal = Jetzt().Lokal();
        // An offset of 120 minutes adds 7200 seconds, so 23:00 UTC already yields the next day's
        // date.
        const std::int64_t ticks = lokal.UtcTicks() + std::int64_t{lokal.VersatzMinuten()} * 60 * Datum::TicksProSekunde;
        return Datum::AusTicks(ticks, Datumsart::Lokal).DatumsTeil();
    } catch (...) {
        Anwendung::Melde(std::current_exception());
    }
    return heuteVomSystem();
}

void Kalenderdienst::SetzeUhr(std::shared_ptr<plattform::Uhr> u) { uhr().store(std::move(u)); }

}  // namespace orvane::ui
