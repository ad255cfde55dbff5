/*
 * Polls a process by id and start time: Start looks it up, both Lebt forms build on it, and
 * BeobachteAsync repeats the check until the process is gone or the wait ends.
 */
#include "helfer/Waechteraufsicht.h"

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"

namespace orvane::helfer {

std::optional<std::chrono::system_clock::time_point> Waechteraufsicht::Start(std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    try {
        auto eintrag = plattform::ProzessListe::NachId(pid);
        // A zombie (Z) or dead (X) entry still has its id in the process list but has exited.
        if (!eintrag || eintrag->Zustand == 'Z' || eintrag->Zustand == 'X') return std::nullopt;
        return eintrag->Start;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Waechteraufsicht::Lebt(std::int32_t pid) { return Start(pid).has_value(); }

bool Waechteraufsicht::Lebt(std::int32_t pid, std::chrono::system_clock::time_point start) {
    auto jetzt = Start(pid);
    return jetzt && *jetzt == start;
}

void Waechteraufsicht::BeobachteAsync(const Lebensdauer* lebensdauer, std::int32_t pid,
                                      std::optional<std::chrono::milliseconds> abstand, plattform::Uhr* uhr,
                                      Fehlerzeile fehler) {
    if (!lebensdauer) throw plattform::ArgumentFehler("Das Argument lebensdauer fehlt.");
    auto& takt = uhr ? *uhr : plattform::Uhr::System();
    // Empty when the watchdog is already gone; the first check after one interval then reports it
    // and asks the host to stop.
    const auto start = Start(pid);
    while (takt.Warte(abstand.value_or(Standardabstand), lebensdauer->Halt)) {
        if (start && Lebt(pid, *start)) continue;
        (fehler ? fehler : Fehlerausgabe::Standard())(Meldung);
        if (lebensdauer->Beenden) lebensdauer->Beenden();
        return;
    }
}

}  // namespace orvane::helfer
